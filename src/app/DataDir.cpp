// Finds the default data folder from the environment and makes sure a data folder exists.
#include "app/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::string DefaultDataDir(const char* xdgDataHome, const char* home) {
    // The null test comes before the dereference, and an empty value is skipped like a missing
    // one, so both go on to HOME.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return (fs::path(xdgDataHome) / "drillville").string();
    if (home && *home) return (fs::path(home) / ".local" / "share" / "drillville").string();
    return {};
}

std::string DefaultDataDirFromEnvironment() {
    return DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool EnsureDataDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // An existing folder is no error for create_directories, so it reaches this test and passes.
    // The error_code overload keeps a failed query from throwing: it returns false too, with the
    // same message.
    if (!fs::is_directory(dir, ec)) {
        error = "it is not a folder";
        return false;
    }
    return true;
}

} // namespace app
