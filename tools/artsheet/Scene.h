#pragma once
// A mock of the mine in play, to judge the sprites together: the surface with its headframe, a field of
// mixed and damaged tiles with tunnels, the vehicle in each mode, ore pieces, and a strip of interface.

#include <string>

namespace artsheet {

bool WriteScene(const std::string& path);

} // namespace artsheet
