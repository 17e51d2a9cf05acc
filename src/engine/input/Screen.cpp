// Window size, safe area and the mapping between screen pixels and the scaled canvas laid over the safe area.
#include "engine/input/Screen.h"

#include "engine/core/Debug.h"

#include <cmath>
#include <string>

namespace engine {

namespace {
// Holds one window size and safe area for the whole process, and works out the canvas scale and
// both point conversions from the safe area on each call, caching nothing. A resize replaces the
// safe area, so SetSafeArea has to follow SetSize to take effect.
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    Rect safeArea{0.0f, 0.0f, static_cast<float>(Screen::kDefaultWidth),
                  static_cast<float>(Screen::kDefaultHeight)};
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

// Where the canvas's bottom-left corner lands on the screen: the safe area's.
Vector2 CanvasOrigin() {
    const Rect& safe = State().safeArea;
    return {safe.x, safe.y};
}
} // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogWarning("Screen: ignoring the size " + std::to_string(width) + " x " +
                          std::to_string(height));
        return;
    }
    State().width = width;
    State().height = height;
    State().safeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

Rect Screen::safeArea() {
    return State().safeArea;
}
void Screen::SetSafeArea(const Rect& area) {
    // Written as negated comparisons so that a NaN size is refused too; scaleFactor() takes
    // logarithms of these sizes and needs them positive.
    if (!(area.width > 0.0f) || !(area.height > 0.0f)) {
        Debug::LogWarning("Screen: ignoring an empty safe area");
        return;
    }
    State().safeArea = area;
}

float Screen::scaleFactor() {
    const Rect& safe = State().safeArea;
    const double logWidth = std::log(safe.width / static_cast<double>(kCanvasWidth));
    const double logHeight = std::log(safe.height / static_cast<double>(kCanvasHeight));
    // Averaging the logarithms gives the geometric mean: a 1080 x 960 safe area has ratios 1 and
    // 0.5, so the scale is about 0.707 and the canvas about 1527 x 1358.
    return static_cast<float>(std::exp(logWidth + (logHeight - logWidth) * 0.5));
}

Rect Screen::canvasRect() {
    const Rect& safe = State().safeArea;
    const float s = scaleFactor();
    return {0.0f, 0.0f, safe.width / s, safe.height / s};
}

Vector2 Screen::ScreenToCanvas(Vector2 screenPoint) {
    // The origin is in screen pixels, so it is subtracted before dividing; CanvasToScreen undoes
    // the two steps in reverse order.
    return (screenPoint - CanvasOrigin()) / scaleFactor();
}

Vector2 Screen::CanvasToScreen(Vector2 canvasPoint) {
    return canvasPoint * scaleFactor() + CanvasOrigin();
}

} // namespace engine
