#pragma once
// Joystick: an on-screen stick. A press inside its element (it needs a raycast-target Graphic, usually an
// Image covering the area the thumb may start in) puts the stick's centre at the press point; dragging
// moves the handle, and the output is the offset from the press point divided by handleRange, kept inside
// the unit circle. Offsets shorter than deadZone (a fraction of handleRange) give 0; beyond it the output
// rises from 0 to 1 at the full range, so a shaky finger does not steer. Releasing (or disabling the
// joystick) returns it to rest, where both axes are exactly 0. Input scripts, the keyboard and tests drive
// it with SetInput.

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

    // 0 (none, the default) to below 1; values outside log a warning and are kept as they were.
    float deadZone() const { return deadZone_; }
    void SetDeadZone(float fraction);

    // While a press drives the stick: true, and the press point in canvas pixels (what the drawing centres
    // the stick on).
    bool isHeld() const { return held_; }
    // Whether the stick is drawn: only while a press holds it and that press is what steers it. Steering
    // by SetInput (the keyboard, an input script) shows no stick, even over a held press, so the ring
    // never covers the drill in keyboard play; the press's next drag shows it again.
    bool isDrawn() const { return held_ && !steeredBySetInput_; }
    Vector2 pressPosition() const { return pressPosition_; }
    // Where the knob is drawn, from the press point, canvas pixels: under the finger, kept within
    // handleRange (or where SetInput puts it).
    Vector2 handleOffset() const { return handleOffset_; }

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
    Vector2 handleOffset_{0.0f, 0.0f};
    float handleRange_ = 120.0f;
    float deadZone_ = 0.0f;
    bool held_ = false;
    bool steeredBySetInput_ = false;
};

} // namespace engine
