// Dust of the jackhammer's bit.
#include "game/mine/StickHammer.h"

#include "engine/render/Renderers.h"
#include "game/mine/ShovelController.h"

namespace game {

void StickHammer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    ShovelController::DustOnEnter(collision, ps.Get());
}

void StickHammer::OnCollisionExit2D(const engine::Collision2D& collision) {
    ShovelController::DustOnExit(collision, ps.Get());
}

void StickHammer::OnDisable() {
    // A hidden bit hears no exit: its dust stops with it.
    if (ps) ps->Stop();
}

} // namespace game
