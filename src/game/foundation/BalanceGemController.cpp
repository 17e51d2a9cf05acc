// The gem wallet and its toast: showing, pulsing, the countdown and hiding.
#include "game/foundation/BalanceGemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/Tags.h"
#include "game/foundation/ToastPlacement.h"

#include <string>

namespace game {

using engine::Ease;

void BalanceGemController::Awake() {
    Instance = this;
}

void BalanceGemController::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

void BalanceGemController::Start() {
    balanceGem = engine::PlayerPrefs::GetInt(Tags::BalanceGem, KeyDefaults::BalanceGem);
    if (balanceGemText) balanceGemText->text = std::to_string(balanceGem);
    timer = 5.0f;
    timerDelay = 5.0f;
    isShowBalance = false;
    isAnimScale = false;
}

void BalanceGemController::AddGemToBalance() {
    timer = timerDelay;
    // While the toast slides away it is still active: the gem resets the countdown but does not bring the
    // toast down again.
    if (toastBalance && !toastBalance->gameObject()->activeSelf()) {
        isShowBalance = true;
        engine::RectTransform* toast = toastBalance.Get();
        // Half the canvas height above its centre is the top edge; the toast hangs from its lower edge,
        // so it starts just out of sight above the screen.
        toast->SetLocalPosition({0.0f, static_cast<float>(HalfCanvasHeight())});
        toast->gameObject()->SetActive(true);
        engine::TweenAnchorPosY(toast, kShownY, 1.0f).SetEase(Ease::InOutBack);
    }
    balanceGem = SaturatingAdd(balanceGem, 1);
    engine::PlayerPrefs::SetInt(Tags::BalanceGem, balanceGem);
    UpdateBalanceGemUI();
}

void BalanceGemController::UpdateBalanceGemUI() {
    if (balanceGemText) balanceGemText->text = std::to_string(balanceGem);
    if (isAnimScale) return;
    isAnimScale = true;
    if (balanceGemText) {
        engine::Transform* counter = balanceGemText->transform();
        engine::TweenPunchScale(counter, counter->localScale() * 0.25f, 0.25f, 1);
    }
    if (!toastBalance) {
        isAnimScale = false;
        return;
    }
    engine::Transform* frame = toastBalance->transform();
    engine::Ref<BalanceGemController> self = this;
    engine::TweenPunchScale(frame, frame->localScale() * 0.1f, 0.25f, 1).OnComplete([self] {
        if (self) self->isAnimScale = false;
    });
}

void BalanceGemController::Update() {
    if (!isShowBalance) return;
    timer -= engine::Time::deltaTime();
    if (timer <= 0.0f) {
        timer = timerDelay;
        HideBalanceGem();
    }
}

void BalanceGemController::HideBalanceGem() {
    isShowBalance = false;
    if (balanceGemText) balanceGemText->transform()->SetLocalScale(engine::Vector3(1.0f));
    if (!toastBalance) return;
    engine::RectTransform* toast = toastBalance.Get();
    toast->transform()->SetLocalScale(engine::Vector3(1.0f));
    engine::TweenAnchorPosY(toast, static_cast<float>(HalfCanvasHeight()), 1.0f)
        .SetEase(Ease::InOutBack)
        .OnComplete([toast] { toast->gameObject()->SetActive(false); });
}

} // namespace game
