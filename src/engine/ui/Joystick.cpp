// The on-screen stick: press point, drag offset scaled by the handle range and clamped to the unit circle.
#include "engine/ui/Joystick.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <sstream>
#include <string>

namespace engine {

namespace {
// Pointer calls and SetInput both write the same output and handle offset, and the latest one
// wins. A press fixes the centre, each drag recomputes both values from that centre rather than
// adding to the last ones, and release or disabling zeroes them. The steeredBySetInput_ flag
// records which source wrote last, which decides whether the stick is drawn.
std::string Short(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
} // namespace

// Vectors of length 1 or less come back unchanged, so a zero vector is never divided by its
// length.
Vector2 Joystick::InsideUnitCircle(Vector2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

void Joystick::SetInput(float horizontal, float vertical) {
    if (!std::isfinite(horizontal) || !std::isfinite(vertical)) {
        Debug::LogWarning("Joystick '" + name() + "': input is not a number; returning to rest");
        input_ = {0.0f, 0.0f};
        return;
    }
    input_ = InsideUnitCircle({horizontal, vertical});
    // The dead zone is not applied on this path; it belongs to finger drags only.
    handleOffset_ = input_ * handleRange_;
    steeredBySetInput_ = true;
}

void Joystick::SetDeadZone(float fraction) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(fraction >= 0.0f && fraction < 1.0f)) {
        Debug::LogWarning("Joystick '" + name() + "': the dead zone must be from 0 to below 1; keeping " +
                          Short(deadZone_));
        return;
    }
    deadZone_ = fraction;
}

void Joystick::SetHandleRange(float pixels) {
    // OnDrag divides by this value, so zero must never be stored.
    if (!(pixels > 0.0f) || !std::isfinite(pixels)) {
        Debug::LogWarning("Joystick '" + name() + "': the handle range must be positive; keeping " +
                          Short(handleRange_));
        return;
    }
    handleRange_ = pixels;
}

void Joystick::Awake() {
    RectTransform::Ensure(*gameObject());
}

void Joystick::OnDisable() {
    held_ = false;
    steeredBySetInput_ = false;
    input_ = {0.0f, 0.0f};
    handleOffset_ = {0.0f, 0.0f};
}

void Joystick::OnPointerDown(Vector2 p) {
    held_ = true;
    steeredBySetInput_ = false;
    pressPosition_ = p;
    input_ = {0.0f, 0.0f};
    handleOffset_ = {0.0f, 0.0f};
}

void Joystick::OnDrag(Vector2 p) {
    // After OnDisable in mid-press, later drags of that press are ignored until a new
    // OnPointerDown.
    if (!held_) return;
    steeredBySetInput_ = false;
    const Vector2 offset = InsideUnitCircle((p - pressPosition_) / handleRange_);
    // Set before the dead zone test, so the knob follows the finger even while the output is still
    // 0.
    handleOffset_ = offset * handleRange_;
    const float length = glm::length(offset);
    // Equality matters when the dead zone is 0: a drag back to the press point has length 0 and
    // must return before the division below.
    if (length <= deadZone_) {
        input_ = {0.0f, 0.0f};
        return;
    }
    // Rescaled so that the output starts at 0 on the dead zone's edge and reaches 1 at the full range.
    input_ = offset / length * ((length - deadZone_) / (1.0f - deadZone_));
}

void Joystick::OnPointerUp(Vector2) {
    held_ = false;
    steeredBySetInput_ = false;
    input_ = {0.0f, 0.0f};
    handleOffset_ = {0.0f, 0.0f};
}

} // namespace engine
