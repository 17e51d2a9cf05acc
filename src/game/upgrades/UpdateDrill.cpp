// The drill cells: the four shovel slots, their purchases and the shovels on the drill.
#include "game/upgrades/UpdateDrill.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderers.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BalanceController.h"
#include "game/foundation/KeyDefaults.h"
#include "game/mine/LoadManager.h"
#include "game/upgrades/DrillPrice.h"
#include "game/upgrades/PartRefit.h"
#include "game/upgrades/PictureList.h"

namespace game {

void UpdateDrill::Awake() {
    Instance = this;
}

void UpdateDrill::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

// Loads and checks the levels first, because the redraw at the end prices the cells and fits the
// shovels from them.
void UpdateDrill::Start() {
    // A new player has first-tier shovels in the first and third slots, which face each other.
    static constexpr int32_t kDefaults[] = {KeyDefaults::Cell1, KeyDefaults::Cell2, KeyDefaults::Cell3,
                                            KeyDefaults::Cell4};
    engine::Ref<UpdateDrill> self = this;
    for (size_t i = 0; i < drillCells.size(); ++i) {
        DrillCell& cell = drillCells[i];
        if (i < listPrefsTags.size()) {
            cell.level = engine::PlayerPrefs::GetInt(listPrefsTags[i], kDefaults[i]);
            // No purchase writes a level outside 0..5; one from a damaged save would put a shovel with no
            // price of its own on the drill.
            if (cell.level < 0 || cell.level > kMaxLevel) {
                engine::Debug::LogWarning("drill cells: stored " + std::string(listPrefsTags[i]) + " = " +
                                          std::to_string(cell.level) + " is not a level from 0 to 5; using " +
                                          std::to_string(kDefaults[i]));
                cell.level = kDefaults[i];
            }
        }
        // Copied into the listener by value, so each button keeps its own slot number after the
        // loop has moved on.
        const int idx = static_cast<int>(i);
        if (cell.cellBtnBuy)
            cell.cellBtnBuy->onClick.AddListener([self, idx] {
                if (self) self->BuyCell(idx);
            });
    }
    // True here also puts the stored shovels on the drill, not just the pictures on the panel.
    UpdateUIAllCells(true);
    CheckAvaibleBuyItem();
}

// With false, the panel's cells are redrawn and the drill is left alone. With true, every filled
// slot is refitted, which replaces its collider even if its level did not change.
void UpdateDrill::UpdateUIAllCells(bool isUpadteSprite) {
    for (DrillCell& cell : drillCells) {
        UpdateUICell(cell.level, cell.cellImg.Get(), cell.cellBtnBuy.Get(), cell.cellPriceText.Get());
        if (cell.level == 0 || !isUpadteSprite) continue; // an empty slot keeps what the scene gave it
        // A level the tag list does not reach (a save may hold one) digs as the top shovel.
        const size_t tag = cell.level > 0 && static_cast<size_t>(cell.level) < listTags.size()
                               ? static_cast<size_t>(cell.level)
                               : listTags.size() - 1;
        // The level is the index in both lists, so a first-tier shovel uses entry 1; entry 0 is
        // not reached from here because empty slots were skipped above.
        UpdateCellOnDrill(cell.drillSp.Get(), EntryOrLast(listImgDrillShovels, cell.level), listTags[tag]);
    }
}

void UpdateDrill::UpdateUICell(int32_t lvl, engine::Image* img, engine::Button* btn, engine::Text* price) {
    // At level 5 this gives 4500, which is neither shown nor charged: the top-level branch below
    // writes "Max".
    const int32_t cost = DrillPrice::GetCell(lvl);
    if (const BalanceController* wallet = BalanceController::Instance; wallet && btn)
        btn->interactable = wallet->CheckIsHaveMoney(cost);
    if (img) {
        // The panel's pictures are shifted by one against the level: an empty cell shows entry 1
        // and level 5 shows entry 6, or the last entry if the list is shorter. Widening before
        // adding keeps the sum from overflowing.
        img->sprite = EntryOrLast(listImgCell, static_cast<int64_t>(lvl) + 1);
        img->color = engine::Color::White();
    }
    if (lvl < kMaxLevel) {
        if (price) price->text = "$" + std::to_string(cost);
    } else {
        if (price) price->text = "Max";
        // Must follow the wallet test above, which would leave the button enabled for a player
        // holding 4500 or more.
        if (btn) btn->interactable = false;
    }
}

void UpdateDrill::UpdateCellOnDrill(engine::SpriteRenderer* sp, const std::string& sprite, std::string_view tag) {
    if (!sp) return;
    // The shovel of an empty slot may be switched off in the scene; its first purchase turns it on
    // here.
    if (!sp->gameObject()->activeSelf()) sp->gameObject()->SetActive(true);
    RefitDiggingPart(*sp, sprite, tag);
}

// Nothing changes until the slot, the level and the money have all passed. A cell at level 2 costs
// 1500, rises to 3, and then shows $2000.
void UpdateDrill::BuyCell(int numberCell) {
    if (numberCell < 0 || static_cast<size_t>(numberCell) >= drillCells.size()) return;
    DrillCell& cell = drillCells[static_cast<size_t>(numberCell)];
    if (cell.level >= kMaxLevel) return;
    const int32_t price = DrillPrice::GetCell(cell.level);
    BalanceController* wallet = BalanceController::Instance;
    if (!wallet || !wallet->CheckIsHaveMoney(price)) return;
    wallet->Subtract(price);
    cell.level += 1;
    if (static_cast<size_t>(numberCell) < listPrefsTags.size())
        engine::PlayerPrefs::SetInt(listPrefsTags[static_cast<size_t>(numberCell)], cell.level);
    // Runs after the money is taken, so the other cells' buttons follow the smaller balance as
    // well.
    UpdateUIAllCells(true);
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::Purchase);
    if (LoadManager::Instance) LoadManager::Instance->UpdateInfoBuyShop();
}

void UpdateDrill::CheckAvaibleBuyItem() {
    const BalanceController* wallet = BalanceController::Instance;
    bool affordable = false;
    for (const DrillCell& cell : drillCells) {
        // A cell at the top level is passed over because GetCell still returns a price for it,
        // which would light the badge with nothing to buy.
        if (cell.level > kMaxLevel - 1) continue;
        if (wallet && wallet->CheckIsHaveMoney(DrillPrice::GetCell(cell.level))) {
            affordable = true;
            break;
        }
    }
    // The badge is also cleared here, when no cell is affordable or there is no wallet.
    if (iconInfo) iconInfo->SetActive(affordable);
}

} // namespace game
