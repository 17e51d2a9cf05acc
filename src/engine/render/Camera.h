#pragma once
// Camera: a view of the world, placed by its Transform (looking along its forward, local +z, with local +y
// up and local +x to the right of the screen), that the rendering layer draws from. Screen points are
// screen pixels (origin bottom-left, see Screen.h) with z the distance in front of the camera (negative
// behind it).
//
// Orthographic (the default, the 2D mine): the view spans viewSize() world units from the centre to the top
// edge, and as far to the sides as the screen's shape gives. Perspective: the view opens fieldOfView
// degrees from the bottom edge to the top, and as wide as the screen's shape gives; what lies nearer than
// nearClipPlane or farther than farClipPlane is not drawn.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A camera's mapping between the world and a picture of `width` x `height` pixels (origin bottom-left,
// y up), frozen at one moment: what the renderer draws with and what a screen reading keeps.
struct CameraProjection {
    bool orthographic = true;
    Vector3 position{0.0f};
    Quaternion inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float width = 1.0f;  // pixels
    float height = 1.0f; // pixels
    // Pixels per world unit (orthographic), or per unit of x / z (perspective: half the height over the
    // tangent of half the field of view).
    float focal = 1.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // The point in the camera's own frame: x right, y up, z the distance in front.
    Vector3 ToView(Vector3 world) const { return inverseRotation * (world - position); }
    // A point of the camera's frame in pixels (z kept). A perspective point on the camera's plane (z = 0)
    // is taken a hair in front of or behind it, so the answer stays finite.
    Vector3 ViewToPixels(Vector3 view) const;
    Vector3 WorldToPixels(Vector3 world) const { return ViewToPixels(ToView(world)); }
    // The world point shown at the pixel, `pixel.z` in front of the camera.
    Vector3 PixelsToWorld(Vector3 pixel) const;
};

class Camera : public Component {
public:
    // Half the view's height, world units (orthographic).
    float orthographicSize = 5.0f;
    // When positive, the view is at least this wide (world units): on a narrow screen the view grows
    // taller than orthographicSize says, so that the width fits (orthographic).
    float minViewWidth = 0.0f;
    // The half height actually shown: orthographicSize, or more where minViewWidth needs it.
    float viewSize() const;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};

    bool orthographic = true;
    // Perspective: the vertical angle of view in degrees, and the nearest and farthest distances drawn.
    // Values no view can have (an angle outside 1 to 179, a near plane not in front, a far plane not past
    // it, non-finite numbers) are drawn as 60, 0.3 and 1000 (see projection()).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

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
    // The mapping onto a picture of that many pixels (the screen's size by default).
    CameraProjection projection(float width, float height) const;
    CameraProjection projection() const;

protected:
    // The main camera is looked up again only after a camera is enabled or disabled, a tag changes or
    // objects move between scenes.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
