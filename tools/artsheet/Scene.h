#pragma once
// A mock of the mine in play, to judge the sprites together: the surface with its headframe, conveyor,
// wagon and depots, a field of mixed and damaged tiles with tunnels, the vehicle in each mode, ore pieces,
// a strip of interface, and a close-up of the conveyor loading the wagon.

#include <string>

namespace artsheet {

bool WriteScene(const std::string& path);

} // namespace artsheet
