#pragma once
// Camera: an orthographic view of the world, placed by its Transform (looking along its forward, +z), that
// the rendering layer draws from. Screen points are screen pixels (origin bottom-left, see Screen.h) with
// z the distance in front of the camera; the view spans orthographicSize world units from the centre to
// the top edge, and as far to the sides as the screen's shape gives.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    // Half the view's height, world units.
    float orthographicSize = 5.0f;
    // When positive, the view is at least this wide (world units): on a narrow screen the view grows
    // taller than orthographicSize says, so that the width fits.
    float minViewWidth = 0.0f;
    // The half height actually shown: orthographicSize, or more where minViewWidth needs it.
    float viewSize() const;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};

    // The camera set with SetMain while it lives, else the first enabled camera on an active object
    // tagged "MainCamera"; nullptr when there is none (or no engine).
    static Camera* main();
    // Makes a camera the main one; nullptr returns to the tag lookup.
    static void SetMain(Camera* camera);

    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // A canvas point (canvas pixels) on the world plane `distance` in front of the camera.
    Vector3 CanvasToWorldPoint(Vector2 canvasPoint, float distance = 0.0f) const;
    // Screen width over height.
    static float aspect();

protected:
    // The main camera is looked up again only after a camera is enabled or disabled, a tag changes or
    // objects move between scenes.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
