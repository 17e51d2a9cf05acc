// The city camera.
#include "game/city/CameraCityController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

// Eases the city camera toward a point over and behind the carrier, and switches the camera object
// and the city interface on and off together. Each physics step asks TargetPoint for the goal and
// feeds it to SmoothDamp, which keeps its speed in velocity between steps.
void CameraCityController::Awake() {
    Instance = this;
}

void CameraCityController::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

void CameraCityController::Start() {
    // Replaces whatever values these two fields held before Start.
    smoothTime = 0.3f;
    cameraOffset = 35.0f;
}

void CameraCityController::OnEnableCamera() {
    if (cameraPos) cameraPos->SetActive(true);
    for (const auto& ui : cityInterface)
        if (ui) ui->SetActive(true);
}

void CameraCityController::OnDisableCamera() {
    if (cameraPos) cameraPos->SetActive(false);
    for (const auto& ui : cityInterface)
        if (ui) ui->SetActive(false);
}

engine::Vector3 CameraCityController::TargetPoint() const {
    if (!carPos) return cameraPos ? cameraPos->transform()->position() : engine::Vector3{0.0f};
    const engine::Vector3 p = carPos->position();
    // A carrier at (10, 2, 80) with an offset of 35 gives (10, 50, 45).
    return {p.x, kHeight, p.z - cameraOffset};
}

void CameraCityController::FixedUpdate() {
    if (!cameraPos || !carPos) return;
    engine::Transform* camera = cameraPos->transform();
    camera->SetPosition(engine::Mathf::SmoothDamp(camera->position(), TargetPoint(), velocity, smoothTime,
                                                  engine::Mathf::Infinity, engine::Time::fixedDeltaTime()));
}

} // namespace game
