// The drill shop: its rows, purchases with money and for rewarded ads, and its badge.
#include "game/upgrades/ShopController.h"

#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BalanceController.h"
#include "game/foundation/KeyDefaults.h"
#include "game/mine/CarController.h"
#include "game/mine/DrillController.h"
#include "game/mine/LoadManager.h"
#include "game/mine/RopeController.h"
#include "game/services/AdsManager.h"
#include "game/services/BrenmoorManager.h"
#include "game/upgrades/DrillPrice.h"

#include <string>

namespace game {

namespace {

// Null is accepted because a row may lack a button: the blocked one belongs to a single row.
void Show(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void Clickable(engine::Button* button, bool clickable) {
    if (button) button->interactable = clickable;
}

} // namespace

void ShopController::Awake() {
    Instance = this;
}

void ShopController::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

// The unlock flag and the stored levels are read before the first redraw, which needs both to
// choose buttons and prices.
void ShopController::Start() {
    isAvailableDrillHammer =
        engine::PlayerPrefs::GetInt(Tags::AvaibleDrillHammer, KeyDefaults::AvaibleDrillHammer);
    // The listeners hold this handle instead of a bare pointer: it tests false once the shop is
    // destroyed, so a late click does nothing.
    engine::Ref<ShopController> self = this;
    for (size_t i = 0; i < itemsShop.size(); ++i) {
        ShopItem& item = itemsShop[i];
        // An item that was never bought starts at level 1. A row beyond the four keys keeps the
        // level set in the scene.
        if (i < listPrefsTags.size()) item.level = engine::PlayerPrefs::GetInt(listPrefsTags[i], 1);
        const int idx = static_cast<int>(i);
        if (item.btnBuy)
            item.btnBuy->onClick.AddListener([self, idx] {
                if (self) self->BuyItem(idx, false);
            });
        if (item.btnBuyRewarded)
            item.btnBuyRewarded->onClick.AddListener([self, idx] {
                if (self) self->BuyRewardedItem(idx);
            });
    }
    UpdateUIAllItems();
    CheckAvaibleBuyItem();
}

void ShopController::UpdateUIAllItems() {
    for (size_t i = 0; i < itemsShop.size(); ++i) {
        ShopItem& item = itemsShop[i];
        // A row below level 1 has no price: the walk stops there.
        if (item.level < 1) break;
        // Such a row has no tag, and without one there is no price table to look in.
        if (i >= listPrefsTags.size()) continue;
        // Level 1 reads index 0. Level 35 reads index 34, the last entry, and UpdateUIItem then
        // replaces that price with "Max".
        const int32_t price = DrillPrice::GetShopPrice(item.level - 1, listPrefsTags[i]);
        UpdateUIItem(item.level, price, item.levelText.Get(), item.btnBuy.Get(), item.priceText.Get(),
                     item.btnBuyRewarded.Get(), item.priceRewardText.Get(), item.btnBlocked.Get(), listPrefsTags[i]);
    }
}

// Works in three passes, and each later one overrides the earlier: the wallet chooses between
// buying and the ad, the top level turns the row to "Max", and the lock hides both buttons. For a
// cart at level 35 with 2000 in the wallet, the first pass enables the buy button (1750 is
// affordable) and the second disables it again.
void ShopController::UpdateUIItem(int32_t lvl, int32_t price, engine::Text* lvlText, engine::Button* btn,
                                  engine::Text* priceText, engine::Button* btnReward,
                                  engine::Text* priceRewardText, engine::Button* btnBlocked, std::string_view tag) {
    // Without a wallet this pass is skipped and the buttons keep their state, but the texts below
    // are still written.
    if (const BalanceController* wallet = BalanceController::Instance) {
        if (wallet->CheckIsHaveMoney(price)) {
            Show(btnReward, false);
            Show(btn, true);
            Clickable(btn, true);
        } else if (lvl < kMaxLevel) {
            Show(btn, false);
            Show(btnReward, true);
            Clickable(btnReward, true);
            Clickable(btn, false);
        } else {
            Clickable(btn, false);
        }
    }
    if (lvlText) lvlText->text = std::to_string(lvl);
    if (lvl < kMaxLevel) {
        const std::string shown = "$" + std::to_string(price);
        if (priceText) priceText->text = shown;
        if (priceRewardText) priceRewardText->text = shown;
    } else {
        if (priceText) priceText->text = "Max";
        if (priceRewardText) priceRewardText->text = "Max";
        Show(btn, true);
        Clickable(btn, false);
        Show(btnReward, false);
    }
    // This comes last so that a locked item shows neither the buy nor the ad button, whatever the
    // money allows.
    if (tag == Tags::DrillHammer && btnBlocked) {
        if (isAvailableDrillHammer == 0) {
            Show(btnBlocked, true);
            Show(btnReward, false);
            Show(btn, false);
        } else {
            Show(btnBlocked, false);
        }
    }
}

// Both the buy button and an earned ad end here. All refusals come before the first change, so a
// refused purchase leaves money, level and store untouched. An engine at level 1 costs 225,
// becomes level 2, and its next price is 240.
void ShopController::BuyItem(int idx, bool isRewarded) {
    if (idx < 0 || static_cast<size_t>(idx) >= itemsShop.size()) return;
    ShopItem& item = itemsShop[static_cast<size_t>(idx)];
    // The last sale is from level 34 to 35. The ad path relies on this test too, as the level is
    // looked up when the reward arrives.
    if (item.level > kMaxLevel - 1) return; // at "Max"
    if (static_cast<size_t>(idx) >= listPrefsTags.size()) return;
    const std::string_view key = listPrefsTags[static_cast<size_t>(idx)];
    // The price has to be taken before the level rises, or the player would pay for the level
    // after.
    const int32_t price = DrillPrice::GetShopPrice(item.level - 1, key);
    BalanceController* wallet = BalanceController::Instance;
    // A free purchase also stops here when there is no wallet, although it takes no money.
    if (!wallet) return;
    if (!wallet->CheckIsHaveMoney(price) && !isRewarded) return;
    if (!isRewarded) wallet->Subtract(price);

    item.level += 1;
    engine::PlayerPrefs::SetInt(key, item.level);
    // The whole shop is redrawn, not just this row, because the money spent may put other rows out
    // of reach.
    UpdateUIAllItems();
    ApplyLevel(idx, item.level);
    if (LoadManager::Instance) LoadManager::Instance->UpdateInfoBuyShop();
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::Purchase);
}

// The case numbers follow the order of listPrefsTags, so reordering the keys means reordering
// these cases. A target that is absent is skipped; the new level has already been stored by
// BuyItem.
void ShopController::ApplyLevel(int idx, int32_t level) {
    switch (idx) {
    case 0:
        if (DrillController::Instance) DrillController::Instance->UpdateDrillSettings(level, true);
        break;
    case 1:
        if (RopeController::Instance) RopeController::Instance->UpdateDistance(level);
        break;
    case 2:
        if (CarController::Instance) CarController::Instance->UpdateCountMaxOre(level);
        break;
    case 3:
        if (DrillController::Instance) DrillController::Instance->UpdateDrillHammerSettings(level, true);
        break;
    default:
        break;
    }
}

void ShopController::BuyRewardedItem(int idx) {
    BrenmoorManager* hub = BrenmoorManager::instance;
    if (!hub || !hub->adsManager) return;
    // The answer comes after the ad has closed; it buys the level current then, if the shop is still there.
    engine::Ref<ShopController> self = this;
    hub->adsManager->ShowRewarded([self, idx](bool earned) {
        // An ad that ends without a reward changes nothing.
        if (earned && self) self->BuyItem(idx, true);
    });
}

// Stops at the first affordable row, since one is enough for the badge. Rows at level 35 are
// skipped, as their table still returns a price that could light it. Without a wallet the badge is
// switched off.
void ShopController::CheckAvaibleBuyItem() {
    const BalanceController* wallet = BalanceController::Instance;
    bool affordable = false;
    for (size_t i = 0; i < itemsShop.size() && !affordable; ++i) {
        const ShopItem& item = itemsShop[i];
        if (item.level < 1) break;
        if (item.level > kMaxLevel - 1 || i >= listPrefsTags.size()) continue;
        // The locked jackhammer engine counts too: the badge tells of money to spend.
        if (wallet && wallet->CheckIsHaveMoney(DrillPrice::GetShopPrice(item.level - 1, listPrefsTags[i])))
            affordable = true;
    }
    if (iconInfo) iconInfo->SetActive(affordable);
}

// Sets the flag in memory and nothing else: the row keeps its locked look until the next
// UpdateUIAllItems.
void ShopController::UnlockDrillHammer() {
    isAvailableDrillHammer = 1;
}

} // namespace game
