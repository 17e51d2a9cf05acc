// Contact counting and dust of a digging part of the drill head.
#include "game/mine/ShovelController.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/render/Renderers.h"
#include "game/foundation/Tags.h"
#include "game/mine/DrillController.h"

#include <algorithm>

namespace game {

namespace {

bool IsField(const engine::Collision2D& collision) {
    // The field is known only by its lack of a tag, so another untagged object passes too.
    return collision.gameObject && collision.gameObject->CompareTag(Tags::Untagged);
}

} // namespace

void ShovelController::AddContact() {
    DrillController* drill = DrillController::Instance;
    // A count of 30 still rises to 31; at 31 neither counter moves, so added_ grows only with the
    // drill's count.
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

void ShovelController::DustOnEnter(const engine::Collision2D& collision, engine::ParticleSystem* ps) {
    if (IsField(collision) && DrillController::Instance && DrillController::Instance->_speed > 0.0f && ps)
        ps->Play();
}

void ShovelController::DustOnExit(const engine::Collision2D& collision, engine::ParticleSystem* ps) {
    // The drill's speed is not asked here, so dust begun while it spun also stops after it has
    // come to rest.
    if (IsField(collision) && ps) ps->Stop();
}

void ShovelController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Each collision is counted, whatever it is with; only the dust is limited to the field.
    AddContact();
    DustOnEnter(collision, ps.Get());
}

void ShovelController::OnCollisionExit2D(const engine::Collision2D& collision) {
    SubtractContact();
    DustOnExit(collision, ps.Get());
}

void ShovelController::OnDisable() {
    // The smaller number keeps the shared count from going negative: with 3 added and 2 left, it
    // takes 2.
    if (DrillController* drill = DrillController::Instance)
        drill->countContact -= std::min(added_, drill->countContact);
    // Cleared even without a drill, so a part shown again starts from zero.
    added_ = 0;
    if (ps) ps->Stop();
}

} // namespace game
