#pragma once
// One group of achievements: the panel object holding its rows, its achievements in order, and the
// prize paid when all of them have been claimed (money, or dynamite when the money is 0).

#include "engine/core/Ref.h"
#include "game/menus/AchievItem.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct GroupAchievItem {
    engine::Ref<engine::GameObject> groupObj;
    std::vector<AchievItem> listAchiev;
    int prizeMoney = 0;
    int prizeDynamite = 0;
};

} // namespace game
