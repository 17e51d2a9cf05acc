// Interface controls: the pressed state, Button clicks and Slider values set by code or by dragging.
#include "engine/ui/Selectable.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

// Turns pointer presses, drags and calls from code into control state. Each slider change ends in
// Set, which refuses non-finite numbers, constrains the rest and raises onValueChanged only when
// the stored value really changes and notification is wanted.
void Selectable::Awake() {
    RectTransform::Ensure(*gameObject());
}

void Selectable::OnPointerDown(Vector2) {
    pressed_ = interactable;
}
void Selectable::OnPointerUp(Vector2) {
    pressed_ = false;
}

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

float Slider::Constrain(float value) const {
    // Rounding comes before clamping, so a fractional bound wins: with a range of 0 to 2.5, 2.7
    // rounds to 3 and ends as 2.5.
    return std::clamp(wholeNumbers ? std::round(value) : value, min_, max_);
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value)) {
        Debug::LogWarning("Slider '" + name() + "': value is not a number; keeping " +
                          std::to_string(value_));
        return;
    }
    const float next = Constrain(value);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}
void Slider::SetNormalizedValue(float t) {
    Set(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f), true);
}

void Slider::SetRange(float min, float max) {
    // Negated so that a NaN bound, which fails the comparison, is refused as well.
    if (!(min <= max)) {
        Debug::LogWarning("Slider '" + name() + "': ignoring the range " + std::to_string(min) + " to " +
                          std::to_string(max));
        return;
    }
    min_ = min;
    max_ = max;
    const float clamped = Constrain(value_);
    // The new bounds are already stored, so a listener sees them: 8 in a range narrowed to 0..5 is
    // reported as 5.
    if (clamped != value_) Set(clamped, true);
}

void Slider::FollowPointer(Vector2 p) {
    if (!interactable) return;
    const Rect r = RectTransform::Ensure(*gameObject()).GetWorldRect();
    if (r.width <= 0.0f) return;
    // With the rect starting at 100 and 200 wide, a pointer at 150 gives 0.25.
    SetNormalizedValue((p.x - r.x) / r.width);
}

void Slider::OnPointerDown(Vector2 p) {
    Selectable::OnPointerDown(p);
    FollowPointer(p);
}

void Slider::OnDrag(Vector2 p) {
    FollowPointer(p);
}

} // namespace engine
