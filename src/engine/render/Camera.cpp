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

uint64_t cameraChanges = 0;

// The last answer of the tag lookup and what it depended on. Between two changes the answer can only
// go stale by its own camera being destroyed, which the check before it is reused catches.
struct FoundMain {
    uint64_t cameras = ~uint64_t{0};
    uint64_t tags = 0;
    uint64_t order = 0;
    Ref<Camera> camera;
};
FoundMain found;

bool StillMain(const Camera* c) {
    const GameObject* o = c->gameObject();
    return c->isActiveAndEnabled() && !c->IsDestroying() && !o->IsDestroying() && o->activeInHierarchy() &&
           o->CompareTag("MainCamera");
}
} // namespace

Camera* Camera::main() {
    if (!Engine::TryCurrent()) return nullptr;
    if (Camera* c = ExplicitMain().Get()) return c;
    const uint64_t tags = GameObject::tagChanges();
    const uint64_t order = Engine::objectOrderChanges();
    if (found.cameras == cameraChanges && found.tags == tags && found.order == order) {
        Camera* c = found.camera.Get();
        if (!c || StillMain(c)) return c;
    }
    found = FoundMain{cameraChanges, tags, order, Ref<Camera>()};
    for (GameObject* o : GameObject::FindGameObjectsWithTag("MainCamera")) {
        for (Camera* c : o->GetComponents<Camera>()) {
            if (c->isActiveAndEnabled()) {
                found.camera = c;
                return c;
            }
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    ++cameraChanges;
}

void Camera::OnDisable() {
    ++cameraChanges;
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
