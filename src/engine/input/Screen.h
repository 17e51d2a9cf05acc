#pragma once
// Screen: the size of the window in screen pixels, its safe area, and the reference canvas the interface is
// laid out on. Screen pixels have their origin at the bottom-left corner, y up (the platform layer flips
// window coordinates, whose origin is top-left). Headless runs use the default window, 540 x 960.
//
// The interface is laid out on a canvas in canvas pixels, designed for a 1080 x 1920 reference screen. The
// canvas covers the safe area, scaled by scaleFactor(), which matches width and height halfway (the
// geometric mean of both ratios, as mainstream engines' canvas scalers do). On a screen of the reference
// shape the canvas is exactly 1080 x 1920; on another shape it is as much wider or taller as the screen is,
// so elements anchored to an edge stay on that edge and inside the safe area.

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
    // the platform says otherwise. An empty area logs a warning and is ignored.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);

    // Screen pixels per canvas pixel: exp(mix(log(w / 1080), log(h / 1920), 0.5)) for the safe area's
    // w x h; 0.5 headless.
    static float scaleFactor();
    // The canvas, in canvas pixels: (0, 0, safe width / scale, safe height / scale); (0, 0, 1080, 1920)
    // headless. Canvas (0, 0) is the safe area's bottom-left corner.
    static Rect canvasRect();
    static Vector2 ScreenToCanvas(Vector2 screenPoint);
    static Vector2 CanvasToScreen(Vector2 canvasPoint);
};

} // namespace engine
