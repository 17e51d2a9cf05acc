#pragma once
// CameraCityController: the city camera. It follows the carrier from a fixed height of 50, 35 units
// behind it, through a critically damped spring of 0.3 s run in the physics step; the scene sets its
// angle. Its object (with the city's own controls) is shown only in the city view.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class CameraCityController : public engine::Component {
public:
    static inline CameraCityController* Instance = nullptr;
    // The camera's height over the ground, whatever the carrier's height.
    static constexpr float kHeight = 50.0f;

    // Set in the scene.
    engine::Transform* carPos = nullptr;         // what the camera follows: the carrier (same scene)
    engine::Ref<engine::GameObject> cameraPos;   // the camera's object
    // Shown and hidden with the camera: the city's stick and labels, which the mine view must not show.
    std::vector<engine::Ref<engine::GameObject>> cityInterface;

    engine::Vector3 velocity{0.0f};
    float smoothTime = 0.3f;
    float cameraOffset = 35.0f;

    void OnEnableCamera();
    void OnDisableCamera();
    // Where the camera heads for now.
    engine::Vector3 TargetPoint() const;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

} // namespace game
