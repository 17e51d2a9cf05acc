// Contact counting and dust of a digging part of the drill head.
#include "game/mine/ShovelController.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/render/Renderers.h"
#include "game/foundation/Tags.h"
#include "game/mine/DrillController.h"

namespace game {

namespace {

bool IsField(const engine::Collision2D& collision) {
    return collision.gameObject && collision.gameObject->CompareTag(Tags::Untagged);
}

} // namespace

void ShovelController::AddContact() {
    DrillController* drill = DrillController::Instance;
    if (drill && drill->countContact <= 30) {
        ++drill->countContact;
        ++added_;
    }
}

void ShovelController::SubtractContact() {
    DrillController* drill = DrillController::Instance;
    if (drill && drill->countContact > 0) {
        --drill->countContact;
        if (added_ > 0) --added_;
    }
}

void ShovelController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    AddContact();
    if (IsField(collision) && DrillController::Instance && DrillController::Instance->_speed > 0.0f && ps)
        ps->Play();
}

void ShovelController::OnCollisionExit2D(const engine::Collision2D& collision) {
    SubtractContact();
    if (IsField(collision) && ps) ps->Stop();
}

void ShovelController::OnDisable() {
    while (added_ > 0) {
        const int before = added_;
        SubtractContact();
        if (added_ == before) break; // the drill is gone or its count is already 0
    }
    added_ = 0;
    if (ps) ps->Stop();
}

} // namespace game
