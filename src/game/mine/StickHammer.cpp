// Dust of the jackhammer's bit.
#include "game/mine/StickHammer.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/render/Renderers.h"
#include "game/foundation/Tags.h"
#include "game/mine/DrillController.h"

namespace game {

void StickHammer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(Tags::Untagged) && DrillController::Instance &&
        DrillController::Instance->_speed > 0.0f && ps)
        ps->Play();
}

void StickHammer::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(Tags::Untagged) && ps) ps->Stop();
}

void StickHammer::OnDisable() {
    // A hidden bit hears no exit: its dust stops with it.
    if (ps) ps->Stop();
}

} // namespace game
