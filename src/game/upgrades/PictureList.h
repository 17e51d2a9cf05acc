#pragma once
// The upgrade panels' lists of pictures by level: a level the list does not reach shows its last entry.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The entry at `index`, or the last one when `index` is below 0 or past the end; empty for an empty list.
inline std::string EntryOrLast(const std::vector<std::string>& list, int64_t index) {
    if (list.empty()) return {};
    if (index < 0 || index >= static_cast<int64_t>(list.size())) return list.back();
    return list[static_cast<size_t>(index)];
}

} // namespace game
