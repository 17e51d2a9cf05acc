#pragma once
// WindowInput: a window's pointer and key events, as the platform layer reads them, fed into the input
// model. One pointer at a time: the left mouse button or the first finger down is the primary pointer,
// and while one holds it the other is ignored (so are further fingers). Window points have their origin
// at the top-left; the window's size in points may be smaller than the screen's in pixels (high DPI).
// Fingers come as fractions 0..1 across the window.

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <optional>

namespace engine {

class InputSystem;

class WindowInput {
public:
    explicit WindowInput(InputSystem& input) : input_(&input) {}

    // The window's size in points (the screen's size in pixels comes from Screen).
    void SetWindowSize(int width, int height);

    void MouseDown(float x, float y);
    void MouseMove(float x, float y);
    void MouseUp(float x, float y);
    void FingerDown(int64_t finger, float fx, float fy);
    void FingerMove(int64_t finger, float fx, float fy);
    void FingerUp(int64_t finger);
    void Key(KeyCode key, bool down);

    // Lets go of the pointer held, if any (the window lost focus: its release would go elsewhere).
    void LetGo();
    bool holding() const { return mouseDown_ || finger_.has_value(); }

private:
    // Window points to canvas pixels.
    Vector2 ToCanvas(float x, float y) const;

    InputSystem* input_;
    int width_ = 1;
    int height_ = 1;
    bool mouseDown_ = false;
    std::optional<int64_t> finger_;
};

} // namespace engine
