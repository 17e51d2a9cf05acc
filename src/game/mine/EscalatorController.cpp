// The conveyor.
#include "game/mine/EscalatorController.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/AreaEffector2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderers.h"
#include "game/foundation/Layers.h"

namespace game {

// Runs the belt by switching the area effector's mask and force together with the animator. Start
// fetches both components and leaves the belt running. The trigger callbacks do not look at that
// state, so a piece is changed on entry whether the belt runs or not.
void EscalatorController::Awake() {
    Instance = this;
}

void EscalatorController::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

void EscalatorController::Start() {
    areaEffector2D = GetComponent<engine::AreaEffector2D>();
    anim = GetComponent<engine::Animator>();
    EnableEscalator();
}

void EscalatorController::EnableEscalator() {
    if (areaEffector2D) {
        areaEffector2D->colliderMask = layerMaskEnable;
        areaEffector2D->forceMagnitude = kPush;
    }
    if (anim) anim->SetEnabled(true);
}

void EscalatorController::DisableEscalator() {
    if (areaEffector2D) {
        areaEffector2D->colliderMask = layerMaskDisable;
        // The effector stays enabled and acts on the other mask, but with no force it moves
        // nothing along.
        areaEffector2D->forceMagnitude = 0.0f;
    }
    if (anim) anim->SetEnabled(false);
}

void EscalatorController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    go->SetLayer(Layers::OreOnConveyor);
    if (auto* body = go->GetComponent<engine::Rigidbody2D>()) body->SetGravityScale(0.0f);
    // A piece's picture may sit on a child of its body.
    if (auto* sprite = go->GetComponentInChildren<engine::SpriteRenderer>()) {
        sprite->sortingOrder = -2; // behind the conveyor
        // The tint is set outright, not multiplied, so a piece that enters twice gets no darker;
        // its own alpha is kept.
        sprite->color = {0.4f, 0.4f, 0.4f, sprite->color.a};
    }
}

void EscalatorController::OnTriggerExit2D(engine::Collider2D* other) {
    // Gravity and colour stay as the conveyor left them.
    if (other) other->gameObject()->SetLayer(Layers::OrePiece);
}

} // namespace game
