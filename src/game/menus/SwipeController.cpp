// The world map's page strip and the drags that turn it.
#include "game/menus/SwipeController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace game {

void SwipeController::Awake() {
    currentPage = 1;
    if (engine::RectTransform* strip = levelPagesRect.Get()) {
        const engine::Vector2 at = strip->localPosition();
        targetPos = {at.x, at.y, 0.0f};
    }
    dragThreshould = static_cast<float>(engine::Screen::width() / 15);
    engine::Ref<SwipeController> self = this;
    if (engine::PointerEvents* area = swipeArea.Get()) {
        area->onPointerDown.AddListener([self](engine::Vector2 p) {
            if (self) self->pressedAt_ = p;
        });
        area->onPointerUp.AddListener([self](engine::Vector2 p) {
            if (self) self->OnEndDrag(self->pressedAt_, p);
        });
    }
}

void SwipeController::Start() {
    // A fresh event each time the swiper starts: listeners added before that are dropped, so the map,
    // which subscribes in its own start, is built after the swiper.
    eventChangePage.RemoveAllListeners();
}

void SwipeController::Next() {
    if (currentPage >= maxPage) return;
    ++currentPage;
    targetPos += pageStep;
    MovePage();
}

void SwipeController::Previous() {
    if (currentPage <= 1) return;
    --currentPage;
    targetPos -= pageStep;
    MovePage();
}

void SwipeController::MovePage() {
    if (engine::RectTransform* strip = levelPagesRect.Get()) {
        engine::KillTweens(strip);
        engine::Ref<engine::RectTransform> ref = strip;
        engine::TweenVector3(
            strip, [ref] { return ref ? engine::Vector3(ref->localPosition(), 0.0f) : engine::Vector3(0.0f); },
            [ref](engine::Vector3 v) {
                if (ref) ref->SetLocalPosition({v.x, v.y});
            },
            targetPos, kPageSeconds)
            .SetEase(tweenType);
    }
    // At once, not when the strip lands: the start button follows the page being turned to.
    eventChangePage.Invoke();
}

void SwipeController::OnEndDrag(engine::Vector2 pressPosition, engine::Vector2 releasePosition) {
    // The engine hands over canvas pixels; the threshold is in screen pixels (a fifteenth of the
    // screen's width), so the drag is measured in screen pixels too.
    const float d = (releasePosition.x - pressPosition.x) * engine::Screen::scaleFactor();
    if (std::fabs(d) > dragThreshould) {
        if (d > 0.0f)
            Previous(); // dragged to the right: the page before comes in from the left
        else
            Next();
    } else {
        MovePage();
    }
}

} // namespace game
