#pragma once
// The drillville command: options, then a headless or windowed run. Returns the process exit code.

namespace app {

int Main(int argc, char** argv);

} // namespace app
