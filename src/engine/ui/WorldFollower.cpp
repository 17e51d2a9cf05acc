// An interface element over a point of the world, kept off the HUD.
#include "engine/ui/WorldFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
} // namespace

void WorldFollower::LateUpdate() {
    Camera* camera = Camera::main();
    auto* rect = GetComponent<RectTransform>();
    if (!camera || !rect || !target) return;
    const Vector3 screen = camera->WorldToScreenPoint(target->transform()->position() + worldOffset);
    // A perspective camera shows nothing nearer than its near plane: such a point has no place on the
    // screen (behind the eye it would land mirrored), so the element stays where it was, hidden.
    const bool placed = camera->orthographic || screen.z >= camera->projection().nearClip;
    if (placed)
        rect->anchoredPosition = Screen::ScreenToCanvas({screen.x, screen.y}) - Screen::canvasRect().min();
    const bool onScreen = placed && screen.x >= 0.0f && screen.y >= 0.0f &&
                          screen.x <= static_cast<float>(Screen::width()) &&
                          screen.y <= static_cast<float>(Screen::height());
    bool show = onScreen || (placed && !hideOffScreen);
    if (show) {
        const Rect mine = rect->GetWorldRect();
        for (const KeepClear* hud : KeepClear::Shown())
            if (!hud->gameObject()->transform()->IsChildOf(transform()) && Overlap(mine, hud->area())) {
                show = false;
                break;
            }
    }
    if (show == shown_) return;
    shown_ = show;
    for (Graphic* graphic : gameObject()->GetComponentsInChildren<Graphic>(true))
        graphic->SetEnabled(show);
}

} // namespace engine
