// An interface element that fades while the world object it covers is behind it.
#include "engine/ui/FadeOverTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Each LateUpdate asks Covers whether the target's projected box overlaps this element's rect,
// then moves the alpha one step towards the matching goal. The overlap is tested in canvas pixels,
// after the box has gone from world to screen to canvas. Only alpha_ and covering_ carry over
// between frames, and OnDisable resets both.
bool FadeOverTarget::Covers() const {
    Camera* camera = Camera::main();
    const auto* rect = GetComponent<RectTransform>();
    if (!camera || !rect || !target || !target->activeInHierarchy()) return false;
    const Vector3 middle = target->transform()->position() + worldOffset;
    const Vector3 half{targetSize.x * 0.5f, targetSize.y * 0.5f, 0.0f};
    const Vector3 lo = camera->WorldToScreenPoint(middle - half);
    const Vector3 hi = camera->WorldToScreenPoint(middle + half);
    // Behind a perspective camera the box has no place on the screen.
    if (!camera->orthographic && (lo.z <= 0.0f || hi.z <= 0.0f)) return false;
    // The projected corners may come out swapped, for example under a rolled camera, so the lower
    // and upper bounds are picked again for each axis.
    const Vector2 a = Screen::ScreenToCanvas({std::min(lo.x, hi.x), std::min(lo.y, hi.y)});
    const Vector2 b = Screen::ScreenToCanvas({std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
    const Rect mine = rect->GetWorldRect();
    return a.x < mine.xMax() && mine.xMin() < b.x && a.y < mine.yMax() && mine.yMin() < b.y;
}

void FadeOverTarget::LateUpdate() {
    covering_ = Covers();
    const float faded = std::clamp(std::isfinite(fadedAlpha) ? fadedAlpha : 0.4f, 0.0f, 1.0f);
    const float goal = covering_ ? faded : 1.0f;
    // With the defaults the rate is (1 - 0.4) / 0.15 = 4 per second, so a 0.02 s frame moves the
    // alpha by 0.08. The floor keeps a zero fadeSeconds from dividing by zero.
    const float rate = (1.0f - faded) / std::max(1e-3f, fadeSeconds);
    const float step = rate * Time::unscaledDeltaTime();
    alpha_ = alpha_ < goal ? std::min(goal, alpha_ + step) : std::max(goal, alpha_ - step);
}

void FadeOverTarget::OnDisable() {
    alpha_ = 1.0f;
    covering_ = false;
}

} // namespace engine
