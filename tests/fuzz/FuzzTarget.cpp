// The shared part of the fuzz targets: how a broken promise is reported, the silenced log, and (for the
// replay test) the targets by name.
#include "FuzzTarget.h"

#include "engine/core/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace fuzz {

void Fail(const std::string& what) {
#ifdef DRILLVILLE_FUZZ_REPLAY
    throw Failure(what);
#else
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
#endif
}

void SilenceLog() {
    static const bool silenced = engine::Debug::SetLogFile("/dev/null");
    (void)silenced;
}

#ifdef DRILLVILLE_FUZZ_REPLAY
namespace {
std::map<std::string, Entry, std::less<>>& Targets() {
    static std::map<std::string, Entry, std::less<>> targets;
    return targets;
}
} // namespace

Entry FindTarget(std::string_view name) {
    auto it = Targets().find(name);
    return it == Targets().end() ? nullptr : it->second;
}

Registration::Registration(const char* name, Entry entry) {
    Targets()[name] = entry;
}
#endif

} // namespace fuzz
