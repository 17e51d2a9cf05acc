#pragma once
// ShopController: the drill shop of a mine level. It sells four upgrades, each a level from 1 to 35: the
// drill's engine, the hose rope, the cart and the jackhammer's engine. A row offers its buy button when
// the player can pay, else the next level for a rewarded ad; the jackhammer engine's row stays locked
// until the jackhammer is. A purchase stores the level, hands it to what it improves at once (the drill,
// the hose, the cart) and refreshes the shop and the badges. One per mine scene, reachable through
// Instance while it lives.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/Tags.h"
#include "game/upgrades/ShopItem.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

class ShopController : public engine::Component {
public:
    static inline ShopController* Instance = nullptr;
    // The top level of an item: it shows "Max" and is not sold any more.
    static constexpr int32_t kMaxLevel = 35;

    // Set in the scene: row i belongs to listPrefsTags[i].
    std::vector<ShopItem> itemsShop;
    engine::Ref<engine::GameObject> iconInfo; // the badge: some item is affordable

    // The stored keys of the four levels, in row order.
    const std::array<std::string_view, 4> listPrefsTags{Tags::Engine, Tags::Rope, Tags::Car, Tags::DrillHammer};
    int32_t isAvailableDrillHammer = 0; // 1 once the jackhammer is unlocked

    // Buys the next level of row idx; isRewarded: earned by an ad, so it costs nothing.
    void BuyItem(int idx, bool isRewarded);
    // Asks for a rewarded ad and buys row idx for free when it is earned.
    void BuyRewardedItem(int idx);
    // Shows the badge when some row's next level is affordable.
    void CheckAvaibleBuyItem();
    void UpdateUIAllItems();
    void UpdateUIItem(int32_t lvl, int32_t price, engine::Text* lvlText, engine::Button* btn,
                      engine::Text* priceText, engine::Button* btnReward, engine::Text* priceRewardText,
                      engine::Button* btnBlocked, std::string_view tag);
    void UnlockDrillHammer();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Hands a row's new level to the object it improves.
    static void ApplyLevel(int idx, int32_t level);
};

} // namespace game
