#pragma once
// BoxWheelFortune: a fortune box buried in a mine level. Its rays turn clockwise behind it (45 degrees a
// second); when the drill drives into its trigger it opens once: the OpenBox sound, the box shrinks away
// in 1 s and then the fortune wheel pops up, the tile field remembers that this box of this level is
// used (so it is not placed again), and the box is destroyed 2 s after opening.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

class BoxWheelFortune : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::GameObject> decorEffectRotate; // the rays behind the box
    int32_t numberBox = 0;                             // the box's number within its level

    bool isClick = false; // opened
    float rotateZ = 0.0f; // the rays' clockwise angle, degrees

    // Degrees a second the rays turn.
    static constexpr float kRaysSpeed = 180.0f * 0.25f;
    static constexpr float kShrinkSeconds = 1.0f;
    static constexpr float kDestroySeconds = 2.0f;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

} // namespace game
