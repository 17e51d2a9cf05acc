#pragma once
// EscalatorController: the conveyor at the surface that carries the pieces flying up the shaft into the
// cart. Its trigger takes every piece that enters onto the conveyor's layer, without gravity, drawn
// behind the machine and dimmed; its area effector pushes them along while it runs and only holds them
// while it is stopped (the cart is away). The animator's running state drives the belt's drawing.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Animator;
class AreaEffector2D;
class Collider2D;
} // namespace engine

namespace game {

class EscalatorController : public engine::Component {
public:
    static inline EscalatorController* Instance = nullptr;

    // Set in the scene: the layers the effector acts on while running and while stopped.
    uint32_t layerMaskEnable = 0;
    uint32_t layerMaskDisable = 0;
    // Taken from this object at start.
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AreaEffector2D> areaEffector2D;

    static constexpr float kPush = 10.0f;

    void EnableEscalator();
    void DisableEscalator();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

} // namespace game
