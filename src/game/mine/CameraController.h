#pragma once
// CameraController: moves the mine's view. While following it keeps the view's centre cameraOffset below
// the drill; told to stop following (the scroll-up control, the city view) it eases up to height 3 at the
// surface. Both with critically damped smoothing, horizontally always towards x = 0. It also shakes the
// main camera: a small jolt and a big decaying shake for explosions. Reachable through Instance.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace game {

class CameraController : public engine::Component {
public:
    static inline CameraController* Instance = nullptr;

    // The height the view parks at when it stops following the drill.
    static constexpr float kSurfaceHeight = 3.0f;
    static constexpr float kSmoothTime = 0.3f;

    // Set in the scene.
    engine::Ref<engine::GameObject> drill; // its position is followed
    float cameraOffset = 2.0f;

    engine::Ref<engine::Camera> m_Camera;
    engine::Vector3 velocity{0.0f};
    bool focusOnDrill = true;

    void ScrollUp() { focusOnDrill = false; }
    void ScrollDown() { focusOnDrill = true; }
    // About 0.125 s: up 0.1, sideways 0.3, back exactly where it was.
    void ShakeCameraSmall();
    // Half a second of shaking that fades out.
    void ShakeCameraBig();

    // The height the view is heading for now.
    float TargetHeight() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The main camera's transform, which the shakes move (taken now if the start found no camera).
    engine::Transform* ShakenCamera();
};

} // namespace game
