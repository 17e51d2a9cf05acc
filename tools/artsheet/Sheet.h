#pragma once
// The contact sheet: every sprite in the library, enlarged on a checkerboard with its name.

#include <string>

namespace artsheet {

bool WriteSheet(const std::string& path);

} // namespace artsheet
