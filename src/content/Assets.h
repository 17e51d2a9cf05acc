#pragma once
// Where the game's assets live: $DRILLVILLE_ASSETS when set, else the source tree's assets folder.

#include <string>

namespace content {

std::string AssetsDir();

} // namespace content
