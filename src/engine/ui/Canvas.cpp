// Canvas registration with the EventSystem, which hit-tests the canvases in stacking order.
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::OnEnable() {
    Engine::Current().GetSystem<EventSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (EventSystem* events = Engine::Current().FindSystem<EventSystem>()) events->RemoveCanvas(this);
}

} // namespace engine
