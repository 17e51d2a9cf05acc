// The assets folder.
#include "content/Assets.h"

#include <cstdlib>

namespace content {

std::string AssetsDir() {
    if (const char* dir = std::getenv("DRILLVILLE_ASSETS"); dir && *dir) return dir;
    return DRILLVILLE_DEFAULT_ASSETS_DIR;
}

} // namespace content
