#pragma once
// Joystick: an on-screen stick. A press inside its element (it needs a raycast-target Graphic, usually an
// Image covering the area the thumb may start in) puts the stick's centre at the press point; dragging
// moves the handle, and the output is the offset from the press point divided by handleRange, kept inside
// the unit circle. No dead zone: any offset counts. Releasing (or disabling the joystick) returns it to
// rest, where both axes are exactly 0. Input scripts and tests drive it with SetInput.

#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Joystick : public PointerHandler {
public:
    // -1 (left, down) to 1 (right, up); exactly 0 at rest.
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }

    // Sets the output as if dragged (kept inside the unit circle); (0, 0) is rest. Non-finite values log a
    // warning and count as 0.
    void SetInput(float horizontal, float vertical);

    // Canvas pixels of drag that give a full deflection; must be positive (otherwise a warning, kept as is).
    float handleRange() const { return handleRange_; }
    void SetHandleRange(float pixels);

    // While a press drives the stick: true, and the press point in canvas pixels (what the drawing centres
    // the stick on).
    bool isHeld() const { return held_; }
    Vector2 pressPosition() const { return pressPosition_; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(Vector2 p) override;
    void OnDrag(Vector2 p) override;
    void OnPointerUp(Vector2 p) override;

private:
    static Vector2 InsideUnitCircle(Vector2 v);
    Vector2 input_{0.0f, 0.0f};
    Vector2 pressPosition_{0.0f, 0.0f};
    float handleRange_ = 120.0f;
    bool held_ = false;
};

} // namespace engine
