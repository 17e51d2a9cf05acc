// The camera's screen and world mappings (orthographic and perspective) and the choice of the main camera.
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Ref<Camera>& ExplicitMain() {
    static Ref<Camera> camera;
    return camera;
}

// Raised whenever a camera is enabled or disabled; main() compares it with the value stored in
// `found`.
uint64_t cameraChanges = 0;

// The last answer of the tag lookup and what it depended on. Between two changes the answer can only
// go stale by its own camera being destroyed, which the check before it is reused catches.
struct FoundMain {
    // All ones, which the counter starting at 0 does not match, so the first call to main()
    // searches instead of trusting the empty answer.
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
        // A remembered "no camera" is an answer too and is returned without another search. A
        // camera that fails StillMain falls through to a new one.
        if (!c || StillMain(c)) return c;
    }
    // Stored before the search, so finding nothing is remembered as well.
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
    // Half the wanted width divided by the aspect gives the half height that shows it. On a 540 x
    // 960 screen (aspect 0.5625) a minViewWidth of 10 needs about 8.89, which wins over an
    // orthographicSize of 5.
    const float fit = minViewWidth > 0.0f ? minViewWidth * 0.5f / aspect() : 0.0f;
    return std::max(orthographicSize, fit);
}

float Camera::aspect() {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vector3 CameraProjection::ViewToPixels(Vector3 view) const {
    if (orthographic)
        return {width * 0.5f + view.x * focal, height * 0.5f + view.y * focal, view.z};
    float z = view.z;
    // Keeps the sign, so a point just behind the camera stays behind; exactly 0 counts as in
    // front. Only the divisor is changed: the z returned is the original.
    if (std::abs(z) < 1e-6f) z = z < 0.0f ? -1e-6f : 1e-6f;
    return {width * 0.5f + view.x * focal / z, height * 0.5f + view.y * focal / z, view.z};
}

Vector3 CameraProjection::PixelsToWorld(Vector3 pixel) const {
    const Vector2 off(pixel.x - width * 0.5f, pixel.y - height * 0.5f);
    // Undoes the scaling of ViewToPixels. In perspective a pixel covers more world the farther
    // away it is, and at z = 0 every pixel gives the camera's own position.
    const float perUnit = orthographic ? 1.0f / focal : pixel.z / focal;
    const Vector3 view(off.x * perUnit, off.y * perUnit, pixel.z);
    return position + glm::inverse(inverseRotation) * view;
}

CameraProjection Camera::projection(float width, float height) const {
    CameraProjection p;
    p.orthographic = orthographic;
    p.position = transform()->position();
    p.inverseRotation = glm::inverse(transform()->rotation());
    p.width = std::max(1.0f, width);
    p.height = std::max(1.0f, height);
    if (orthographic) {
        // The height shows twice viewSize(): 960 pixels with a viewSize() of 5 give 96 pixels per
        // unit. A size of zero or below, or a non-finite one, would give a focal that
        // PixelsToWorld cannot divide by sensibly, so 1 replaces it.
        p.focal = p.height / (2.0f * viewSize());
        if (!std::isfinite(p.focal) || p.focal <= 0.0f) p.focal = 1.0f;
        return p;
    }
    const bool fovOk = std::isfinite(fieldOfView) && fieldOfView >= 1.0f && fieldOfView <= 179.0f;
    // For 60 degrees and 960 pixels: 480 / tan(30°), about 831.
    p.focal = p.height * 0.5f / std::tan(glm::radians(fovOk ? fieldOfView : 60.0f) * 0.5f);
    const bool nearOk = std::isfinite(nearClipPlane) && nearClipPlane > 0.0f;
    p.nearClip = nearOk ? nearClipPlane : 0.3f;
    const bool farOk = std::isfinite(farClipPlane) && farClipPlane > p.nearClip;
    // Compared with the near plane already corrected, so the order matters. The fallback stays
    // beyond a distant near plane: with near at 600 it is 1200, not 1000.
    p.farClip = farOk ? farClipPlane : std::max(1000.0f, p.nearClip * 2.0f);
    return p;
}

CameraProjection Camera::projection() const {
    return projection(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    return projection().PixelsToWorld(screenPoint);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    return projection().WorldToPixels(worldPoint);
}

Vector3 Camera::CanvasToWorldPoint(Vector2 canvasPoint, float distance) const {
    const Vector2 screen = Screen::CanvasToScreen(canvasPoint);
    return ScreenToWorldPoint({screen.x, screen.y, distance});
}

} // namespace engine
