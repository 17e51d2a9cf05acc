// An interface element over a point of the world.
#include "engine/ui/WorldFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void WorldFollower::LateUpdate() {
    Camera* camera = Camera::main();
    auto* rect = GetComponent<RectTransform>();
    if (!camera || !rect || !target) return;
    const Vector3 screen = camera->WorldToScreenPoint(target->transform()->position() + worldOffset);
    rect->anchoredPosition = Screen::ScreenToCanvas({screen.x, screen.y}) - Screen::canvasRect().min();
    const bool onScreen = screen.x >= 0.0f && screen.y >= 0.0f && screen.x <= static_cast<float>(Screen::width()) &&
                          screen.y <= static_cast<float>(Screen::height());
    if (onScreen == shown_) return;
    shown_ = onScreen;
    for (Graphic* graphic : gameObject()->GetComponentsInChildren<Graphic>(true))
        graphic->SetEnabled(onScreen);
}

} // namespace engine
