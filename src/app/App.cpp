// The drillville command: parses the options, prints the help or the usage error, else runs the game.
#include "app/App.h"

#include "app/Options.h"
#include "app/Runner.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace app {

int Main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return kExitUsage;
    }
    if (parsed.options->help) {
        std::fputs(HelpText().c_str(), stdout);
        return kExitOk;
    }
    return Run(*parsed.options);
}

} // namespace app
