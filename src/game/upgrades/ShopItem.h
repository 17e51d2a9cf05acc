#pragma once
// ShopItem: one row of the drill shop: the item's level, the buy button with its price, the button that
// gives the next level for a rewarded ad with its price, and (the jackhammer engine's row only) the
// button shown while that item is locked.

#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

struct ShopItem {
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> btnBuyRewarded;
    engine::Ref<engine::Button> btnBlocked; // only on the row of a lockable item
    engine::Ref<engine::Text> priceRewardText;
    int32_t level = 1; // 1 to 35
};

} // namespace game
