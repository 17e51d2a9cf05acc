#pragma once
// The saved state of one achievement, an element of the stored "Achievements" list:
// {"value":3,"isClaim":1} for a count of 3, its prize claimed.

#include "engine/store/Json.h"

namespace game {

struct AchievSaveItem {
    int value = 0;
    int isClaim = 0; // 1 once the prize has been claimed
    friend bool operator==(const AchievSaveItem&, const AchievSaveItem&) = default;
};
ENGINE_JSON_RECORD(AchievSaveItem, value, isClaim)

} // namespace game
