// The orthographic camera's screen and world mappings and the choice of the main camera.
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

namespace {
Ref<Camera>& ExplicitMain() {
    static Ref<Camera> camera;
    return camera;
}
} // namespace

Camera* Camera::main() {
    if (!Engine::TryCurrent()) return nullptr;
    if (Camera* c = ExplicitMain().Get()) return c;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("MainCamera")) {
        for (Camera* c : o->GetComponents<Camera>()) {
            if (c->isActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}

void Camera::SetMain(Camera* camera) {
    ExplicitMain() = camera;
}

float Camera::viewSize() const {
    const float fit = minViewWidth > 0.0f ? minViewWidth * 0.5f / aspect() : 0.0f;
    return std::max(orthographicSize, fit);
}

float Camera::aspect() {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector2 ndc =
        Vector2(screenPoint.x / Screen::width(), screenPoint.y / Screen::height()) * 2.0f - 1.0f;
    const Vector3 local(ndc.x * viewSize() * aspect(), ndc.y * viewSize(), screenPoint.z);
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 local = glm::inverse(transform()->rotation()) * (worldPoint - transform()->position());
    const Vector2 ndc(local.x / (viewSize() * aspect()), local.y / viewSize());
    return {(ndc.x + 1.0f) * 0.5f * Screen::width(), (ndc.y + 1.0f) * 0.5f * Screen::height(), local.z};
}

Vector3 Camera::CanvasToWorldPoint(Vector2 canvasPoint, float distance) const {
    const Vector2 screen = Screen::CanvasToScreen(canvasPoint);
    return ScreenToWorldPoint({screen.x, screen.y, distance});
}

} // namespace engine
