// The mine camera: following, parking at the surface, and the two shakes.
#include "game/mine/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <numbers>

namespace game {

namespace {

// The big shake's curve: three swings out and back that die away, ending where it started.
float ShakeCurve(float t) {
    // At t = 0.25 the sine is -1 and the fade 0.75, giving -0.75, a swing to the far side of the
    // start. At t = 1 the fade is 0, so the tween ends where it began whatever its end value is.
    return std::sin(t * 6.0f * std::numbers::pi_v<float>) * (1.0f - t);
}

} // namespace

void CameraController::Awake() {
    Instance = this;
}

void CameraController::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

void CameraController::Start() {
    focusOnDrill = true;
    m_Camera = engine::Camera::main();
}

// Asked anew by each Update, so a change of focusOnDrill moves only the target and the smoothing
// carries the view there. With the drill at y = -20 and an offset of 2 the target is -22.
float CameraController::TargetHeight() const {
    if (focusOnDrill && drill) return drill->transform()->position().y - cameraOffset;
    return kSurfaceHeight;
}

void CameraController::Update() {
    const engine::Vector3 current = transform()->position();
    const engine::Vector3 target{0.0f, TargetHeight(), current.z};
    // velocity is SmoothDamp's memory between frames and must not be reset or shared, or the
    // easing would jerk.
    transform()->SetPosition(engine::Mathf::SmoothDamp(current, target, velocity, kSmoothTime,
                                                       engine::Mathf::Infinity, engine::Time::deltaTime()));
}

engine::Transform* CameraController::ShakenCamera() {
    if (!m_Camera) m_Camera = engine::Camera::main();
    return m_Camera ? m_Camera->transform() : nullptr;
}

void CameraController::ShakeCameraSmall() {
    engine::Transform* cam = ShakenCamera();
    if (!cam) return;
    const engine::Vector3 p = cam->position();
    const float s = engine::Random::value() > 0.5f ? -0.3f : 0.3f;
    // The tweens follow one another: up until 0.05 s, sideways until 0.1 s, then home until 0.125
    // s. p is read before they start, so the last one has the resting place to return to.
    engine::TweenMoveY(cam, p.y + 0.1f, 0.05f);
    engine::TweenMoveX(cam, p.x - s, 0.05f).SetDelay(0.05f);
    engine::TweenMove(cam, p, 0.025f).SetDelay(0.1f);
}

void CameraController::ShakeCameraBig() {
    engine::Transform* cam = ShakenCamera();
    if (!cam) return;
    const engine::Vector3 p = cam->position();
    engine::Tween move = engine::TweenMove(cam, {p.x - 0.5f, p.y + 0.5f, p.z}, 0.25f).SetEase(ShakeCurve);
    engine::TweenFloat(m_Camera.Get(), 1.0f, 0.5f, 0.5f, [move, p](float v) mutable {
        move.ChangeEndValue(engine::Vector3{p.x + v, p.y - v, p.z});
    }).SetEase(engine::Ease::OutQuad);
}

} // namespace game
