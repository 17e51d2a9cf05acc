#pragma once
// Selectable and the controls built on it: Button and Slider. A control reacts only while `interactable`
// and active and enabled; a control that is not still catches presses (so they do not reach what lies
// below it) and ignores them.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public PointerHandler {
public:
    bool interactable = true;
    // How the control and everything inside it are tinted in each state when drawn (a pressed control
    // also sinks a little). A game can make the disabled look a "selected" one (tool buttons do).
    struct ColorBlock {
        Color normal = Color::White();
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.6f, 0.6f, 0.6f, 0.6f};
    };
    ColorBlock colors;
    // True between a press on the control (while interactable) and its release.
    bool isPressed() const { return pressed_; }

protected:
    void Awake() override;
    void OnDisable() override { pressed_ = false; }
    void OnPointerDown(Vector2 p) override;
    void OnPointerUp(Vector2 p) override;

private:
    bool pressed_ = false;
};

// Clicked by the EventSystem when a press that began on it is released still over it, or by Click().
class Button : public Selectable {
public:
    Event<> onClick;
    // Raises onClick when interactable and active and enabled; returns whether it did.
    bool Click();
};

// A value between minValue and maxValue, set by code or by pressing and dragging along it (left is
// minValue, right is maxValue).
class Slider : public Selectable {
public:
    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Position of the value in the range, 0 to 1 (0 when the range is empty).
    float normalizedValue() const;

    // Clamps to the range; raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float t);
    // Needs min <= max (otherwise a warning and nothing changes); the value is clamped into the new range.
    void SetRange(float min, float max);
    // Rounds every value to a whole number.
    bool wholeNumbers = false;

    // Raised with the new value.
    Event<float> onValueChanged;

protected:
    void OnPointerDown(Vector2 p) override;
    void OnDrag(Vector2 p) override;

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void FollowPointer(Vector2 p);
    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
};

} // namespace engine
