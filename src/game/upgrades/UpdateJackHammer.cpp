// The jackhammer panel: its level and price, the bit on the drill, and the unlock with its tip.
#include "game/upgrades/UpdateJackHammer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BalanceController.h"
#include "game/foundation/KeyDefaults.h"
#include "game/mine/LoadManager.h"
#include "game/mine/TileController.h"
#include "game/upgrades/DrillPrice.h"
#include "game/upgrades/PartRefit.h"
#include "game/upgrades/PictureList.h"
#include "game/upgrades/ShopController.h"

namespace game {

namespace {

// Places an interface copy at a local position of its parent.
void PlaceLocal(engine::GameObject& go, engine::Vector2 local) {
    if (auto* rect = go.GetComponent<engine::RectTransform>())
        rect->SetLocalPosition(local);
    else
        go.transform()->SetLocalPosition({local.x, local.y, 0.0f});
}

} // namespace

void UpdateJackHammer::Awake() {
    Instance = this;
}

void UpdateJackHammer::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

void UpdateJackHammer::Start() {
    isAvailableDrillHammer = engine::PlayerPrefs::GetInt(Tags::AvaibleDrillHammer, KeyDefaults::AvaibleDrillHammer);
    isDrillHammerTutor =
        engine::PlayerPrefs::GetInt(Tags::AvaibleTutorDrillHammer, KeyDefaults::AvaibleTutorDrillHammer);
    if (isAvailableDrillHammer == 1) {
        ShowButtons();
    } else {
        if (btnUseHammer) btnUseHammer->gameObject()->SetActive(false);
        if (btnShopHammer) btnShopHammer->gameObject()->SetActive(false);
    }
    levelHammer = engine::PlayerPrefs::GetInt(Tags::Cell5, KeyDefaults::Cell5);
    if (btnUpdate) {
        engine::Ref<UpdateJackHammer> self = this;
        btnUpdate->onClick.AddListener([self] {
            if (self) self->BuyItem();
        });
    }
    UpdateUICell();
}

void UpdateJackHammer::ShowButtons() {
    if (btnUseHammer) {
        // The tool buttons tell the tool in use by the one that cannot be pressed: while the jackhammer is
        // in use (a reward gave it, and the tip comes with its first big tile) its button stays so.
        const bool inUse = TileController::Instance && TileController::Instance->isSelectedJackHammer;
        if (!inUse) btnUseHammer->interactable = true;
        btnUseHammer->gameObject()->SetActive(true);
    }
    if (btnShopHammer) btnShopHammer->gameObject()->SetActive(true);
}

void UpdateJackHammer::UpdateUICell() {
    UpdateUIPanel();
    UpdateCellOnDrill();
}

void UpdateJackHammer::UpdateUIPanel() {
    const int32_t price = DrillPrice::GetJackHammer(levelHammer);
    if (const BalanceController* wallet = BalanceController::Instance; wallet && btnUpdate)
        btnUpdate->interactable = wallet->CheckIsHaveMoney(price);
    if (img) {
        img->sprite = EntryOrLast(listIconsCell, levelHammer);
        img->color = engine::Color::White();
    }
    if (levelHammer <= kMaxLevel - 1) {
        if (priceText) priceText->text = "$" + std::to_string(price);
    } else {
        if (priceText) priceText->text = "Max";
        if (btnUpdate) btnUpdate->interactable = false;
    }
}

void UpdateJackHammer::UpdateCellOnDrill() {
    if (!spriteHammer) return;
    const int64_t i = static_cast<int64_t>(levelHammer) - 1;
    // A level without a tag of its own (a damaged save) digs as the top bit.
    const std::string_view tag =
        i >= 0 && i < static_cast<int64_t>(listTags.size()) ? listTags[static_cast<size_t>(i)] : listTags.back();
    RefitDiggingPart(*spriteHammer, EntryOrLast(listIconsShovel, i), tag);
}

void UpdateJackHammer::BuyItem() {
    const int32_t price = DrillPrice::GetJackHammer(levelHammer);
    BalanceController* wallet = BalanceController::Instance;
    if (!wallet || !wallet->CheckIsHaveMoney(price)) return;
    // The button is not clickable at the top level; a call from elsewhere sells nothing past it either.
    if (levelHammer >= kMaxLevel) return;
    wallet->Subtract(price);
    levelHammer += 1;
    engine::PlayerPrefs::SetInt(Tags::Cell5, levelHammer);
    UpdateUICell();
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::Purchase);
    if (LoadManager::Instance) LoadManager::Instance->UpdateInfoBuyShop();
}

void UpdateJackHammer::CheckAvaibleBuyItem() {
    const BalanceController* wallet = BalanceController::Instance;
    const bool affordable =
        levelHammer <= kMaxLevel - 1 && wallet && wallet->CheckIsHaveMoney(DrillPrice::GetJackHammer(levelHammer));
    if (iconInfo) iconInfo->SetActive(affordable);
}

void UpdateJackHammer::SetAvailableDrillHammer() {
    engine::PlayerPrefs::SetInt(Tags::AvaibleTutorDrillHammer, 1);
    engine::PlayerPrefs::SetInt(Tags::AvaibleDrillHammer, 1);
    isAvailableDrillHammer = 1;
    isDrillHammerTutor = 1;
    ShowTips();
    if (ShopController::Instance) ShopController::Instance->isAvailableDrillHammer = 1;
}

void UpdateJackHammer::SetAvailableHammer() {
    engine::PlayerPrefs::SetInt(Tags::AvaibleDrillHammer, 1);
    isAvailableDrillHammer = 1;
    if (ShopController::Instance) ShopController::Instance->isAvailableDrillHammer = 1;
    ShowButtons();
}

bool UpdateJackHammer::TipShown() const {
    return temp_Copy && !temp_Copy->IsMarkedForDestruction();
}

void UpdateJackHammer::ShowTips() {
    ShowButtons();
    if (btnUseHammer && tipsMessage) {
        engine::GameObject* bubble = engine::Instantiate(tipsMessage, btnUseHammer->transform());
        PlaceLocal(*bubble, {0.0f, 250.0f});
        temp_Copy = bubble;
    }
    if (!btnUseHammer) return;
    engine::Ref<UpdateJackHammer> self = this;
    btnUseHammer->onClick.AddListener([self] {
        if (self) self->OnUseTappedDuringTip();
    });
}

void UpdateJackHammer::OnUseTappedDuringTip() {
    if (!TipShown()) return; // the arrow has gone: nothing more to show
    engine::Destroy(temp_Copy);
    temp_Copy = nullptr;
    if (!btnShopHammer || !arrowDown) return;
    engine::GameObject* arrow = engine::Instantiate(arrowDown, btnShopHammer->transform());
    temp_Copy = arrow;
    PlaceLocal(*arrow, {-150.0f, 0.0f});
    arrow->transform()->SetLocalEulerZ(-90.0f);
    // Out and back beside the shop button, then gone.
    engine::Ref<engine::GameObject> arrowRef = arrow;
    if (auto* rect = arrow->GetComponent<engine::RectTransform>()) {
        arrowTween_ = engine::TweenAnchorPosX(rect, rect->anchoredPosition.x + 30.0f, kArrowLegSeconds)
                          .SetEase(engine::Ease::InOutBack)
                          .SetLoops(kArrowLegs, engine::LoopType::Yoyo)
                          .OnComplete([arrowRef] {
                              if (arrowRef) engine::Destroy(arrowRef);
                          });
    }
    engine::Ref<UpdateJackHammer> self = this;
    btnShopHammer->onClick.AddListener([self] {
        if (self && self->TipShown()) {
            engine::Destroy(self->temp_Copy);
            self->temp_Copy = nullptr;
        }
    });
}

bool UpdateJackHammer::isAvailable() const {
    return isDrillHammerTutor == 1;
}

} // namespace game
