#pragma once
// Screen: the size of the window in screen pixels, its safe area, and the reference canvas the interface is
// laid out on. Screen pixels have their origin at the bottom-left corner, y up (the platform layer flips
// window coordinates, whose origin is top-left). Headless runs use the default window, 540 x 960.
//
// The reference canvas is 1080 x 1920 canvas pixels. It is scaled by scaleFactor() and centred on the
// screen; the scale matches width and height halfway (the geometric mean of both ratios), so on a screen of
// another shape the canvas overflows one side a little and leaves a margin on the other.

#include "engine/core/Math.h"
#include "engine/input/Rect.h"

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kCanvasWidth = 1080.0f;
    static constexpr float kCanvasHeight = 1920.0f;

    // Screen pixels.
    static int width();
    static int height();
    // Called by the platform layer when the window opens or resizes; also resets the safe area to the whole
    // screen. Sizes must be positive (otherwise a warning, and nothing changes).
    static void SetSize(int width, int height);
    // The part of the screen free of notches and rounded corners, in screen pixels; the whole screen unless
    // the platform says otherwise.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);

    // Screen pixels per canvas pixel: exp(mix(log(w / 1080), log(h / 1920), 0.5)); 0.5 headless.
    static float scaleFactor();
    // The canvas, in canvas pixels: (0, 0, 1080, 1920).
    static Rect canvasRect() { return {0.0f, 0.0f, kCanvasWidth, kCanvasHeight}; }
    static Vector2 ScreenToCanvas(Vector2 screenPoint);
    static Vector2 CanvasToScreen(Vector2 canvasPoint);
};

} // namespace engine
