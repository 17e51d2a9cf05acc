#pragma once
// BoxLvlCompleted: the chest that drops into the field when a level is completed. Its rays turn clockwise
// behind it and an arrow nods at it until the drill drives into it; then it shrinks away, the reward
// panel pops in (AdsController::ShowPanelUIBoxLvlCompleted) and the chest is gone 2 s after it opened.
//
// Ground: a chest that appears inside undug cells stays where it is (its body is held, kinematic) until
// every cell its body covers has been dug; in open ground its body is dynamic and falls until it rests on
// the field. Its falling body meets the field only; its trigger meets the drill only. Nothing is stored.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
} // namespace engine

namespace game {

class BoxLvlCompleted : public engine::Component {
public:
    // The rays turn 180 x 0.25 degrees a second.
    static constexpr float kRaysDegreesPerSecond = 180.0f * 0.25f;
    // The arrow's nod: its local y goes to kArrowLowY and back, 10 legs of 1 s, then it is hidden.
    static constexpr float kArrowLowY = -4.0f;
    static constexpr float kArrowLegSeconds = 1.0f;
    static constexpr int kArrowLegs = 10;
    static constexpr float kShrinkSeconds = 1.0f;
    static constexpr float kDestroyDelay = 2.0f;

    // Set in the scene.
    engine::Ref<engine::GameObject> decorEffectRotate; // the rays behind the chest
    engine::Ref<engine::GameObject> arrowUp;           // the arrow above it
    engine::Ref<engine::GameObject> view;              // what shrinks when it opens (chest, rays, arrow)
    engine::Ref<engine::Rigidbody2D> body;            // held in rock, falling in open ground
    engine::Ref<engine::BoxCollider2D> ground;        // the body's shape, checked against the field

    bool isClick = false;
    float rotateZ = 0.0f;

    // Whether undug ground holds the chest where it is.
    bool isHeld() const { return held_; }
    engine::Tween arrowTween() const { return arrowTween_; }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    // Holds the body while any cell under its shape still has a tile, lets it fall otherwise.
    void HoldOrRelease();
    // Where it is placed the drill must be able to reach it: a chest over the field's top (a drill within
    // six rows of the surface) drops into the field at the top of its column instead of landing on the
    // machinery there, which would throw it out of the drill's reach; one in rock that nothing digs (the
    // field's "None" tiles) goes up its column to the first cell that is not such rock.
    void PlaceWhereReachable();
    bool InsideUndugGround() const;

    engine::Tween arrowTween_;
    bool held_ = false;
};

} // namespace game
