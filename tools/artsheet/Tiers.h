#pragma once
// A close-up of the upgrade tiers: the drill with each shovel tier in all four slots and the jackhammer
// with each bit tier, at the sizes a phone shows them (60 and 120 pixels a unit) and enlarged, over the
// tunnel wall; then the upgrade panels' pictures and icons at the sizes a panel shows them.

#include <string>

namespace artsheet {

bool WriteTiers(const std::string& path);

} // namespace artsheet
