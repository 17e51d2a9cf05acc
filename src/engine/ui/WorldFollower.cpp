// An interface element over a point of the world.
#include "engine/ui/WorldFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void WorldFollower::LateUpdate() {
    Camera* camera = Camera::main();
    auto* rect = GetComponent<RectTransform>();
    if (!camera || !rect || !target) return;
    const Vector3 screen = camera->WorldToScreenPoint(target->transform()->position() + worldOffset);
    rect->anchoredPosition = Screen::ScreenToCanvas({screen.x, screen.y}) - Screen::canvasRect().min();
}

} // namespace engine
