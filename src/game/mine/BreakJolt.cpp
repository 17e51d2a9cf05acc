// A small camera jolt on each broken cell, spaced out.
#include "game/mine/BreakJolt.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/mine/CameraController.h"
#include "game/mine/TileController.h"

namespace game {

// Turns broken cells into spaced camera jolts while enabled; the kept listener id, 0 for none,
// prevents a second subscription.
void BreakJolt::OnEnable() {
    if (listener_ != 0) return;
    engine::Ref<BreakJolt> self = this;
    listener_ = TileController::OnCellBroken.AddListener([self](engine::Vector3Int) {
        if (self) self->OnBroken();
    });
}

void BreakJolt::OnDisable() {
    if (listener_ != 0) TileController::OnCellBroken.RemoveListener(listener_);
    listener_ = 0;
}

void BreakJolt::OnBroken() {
    const float now = engine::Time::unscaledTime();
    // A skipped break leaves last_ alone: with a gap of 0.15, breaks at 0.00, 0.10 and 0.16 jolt
    // on the first and third.
    if (now - last_ < minGap || !CameraController::Instance) return;
    last_ = now;
    ++jolts_;
    CameraController::Instance->ShakeCameraSmall();
}

} // namespace game
