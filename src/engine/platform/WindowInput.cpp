// One primary pointer from a mouse and a touch screen, and the keys, into the input model.
#include "engine/platform/WindowInput.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

void WindowInput::SetWindowSize(int width, int height) {
    // At least 1 each way, because ToCanvas divides by both; a window reported as 0 points wide or
    // high would otherwise give infinite coordinates.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

Vector2 WindowInput::ToCanvas(float x, float y) const {
    const float sx = static_cast<float>(Screen::width()) / static_cast<float>(width_);
    const float sy = static_cast<float>(Screen::height()) / static_cast<float>(height_);
    // Scales points to screen pixels, then flips y: with a 540-point window on a 1080-pixel screen
    // x = 270 becomes 540, and y = 0 becomes the full screen height.
    return Screen::ScreenToCanvas({x * sx, static_cast<float>(Screen::height()) - y * sy});
}

void WindowInput::MouseDown(float x, float y) {
    if (holding()) return;
    // Set only for an accepted press, so the release of a press ignored during a touch is ignored
    // in MouseUp too.
    mouseDown_ = true;
    input_->InjectPointerDown(ToCanvas(x, y));
}

void WindowInput::MouseMove(float x, float y) {
    if (finger_) return;
    input_->InjectPointerMove(ToCanvas(x, y));
}

void WindowInput::MouseUp(float x, float y) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    // InjectPointerUp takes no position, so the release point is sent first as a move.
    input_->InjectPointerMove(ToCanvas(x, y));
    input_->InjectPointerUp();
}

void WindowInput::FingerDown(int64_t finger, float fx, float fy) {
    if (holding()) return;
    finger_ = finger;
    input_->InjectPointerDown(ToCanvas(fx * static_cast<float>(width_), fy * static_cast<float>(height_)));
}

void WindowInput::FingerMove(int64_t finger, float fx, float fy) {
    if (finger_ != finger) return;
    input_->InjectPointerMove(ToCanvas(fx * static_cast<float>(width_), fy * static_cast<float>(height_)));
}

void WindowInput::FingerUp(int64_t finger) {
    if (finger_ != finger) return;
    finger_.reset();
    input_->InjectPointerUp();
}

void WindowInput::Key(KeyCode key, bool down) {
    if (down)
        input_->InjectKeyDown(key);
    else
        input_->InjectKeyUp(key);
}

void WindowInput::LetGo() {
    if (holding()) input_->InjectPointerUp();
    // With both cleared, a late MouseUp or FingerUp finds nothing held and sends no second
    // release.
    mouseDown_ = false;
    finger_.reset();
}

} // namespace engine
