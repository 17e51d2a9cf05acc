// The level map's drag scrolling.
#include "game/menus/CameraLevelMap.h"

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace game {

namespace {
// Whether the press that began this frame landed on an element of the interface.
bool PressOnInterface() {
    engine::Engine* current = engine::Engine::TryCurrent();
    if (!current) return false;
    const engine::EventSystem* events = current->FindSystem<engine::EventSystem>();
    return events && events->pressedObject() != nullptr;
}
} // namespace

void CameraLevelMap::Start() {
    m_Camera = engine::Camera::main();
}

void CameraLevelMap::OnDisable() {
    // A press held while the screen changes does not scroll the map when it comes back.
    dragging_ = false;
}

float CameraLevelMap::PointerViewportY() const {
    const engine::Vector2 screen = engine::Screen::CanvasToScreen(engine::Input::mousePosition());
    return screen.y / static_cast<float>(engine::Screen::height());
}

void CameraLevelMap::Update() {
    if (!m_Camera) m_Camera = engine::Camera::main();
    engine::Transform* own = transform();
    if (engine::Input::GetMouseButtonDown(0)) {
        dragging_ = !PressOnInterface();
        if (dragging_) {
            startPosY = PointerViewportY();
            startCameraPosY = own->position().y;
        }
    }
    if (!engine::Input::GetMouseButton(0)) dragging_ = false;
    if (dragging_)
        moveY = std::clamp(startCameraPosY + (startPosY - PointerViewportY()) * kDragUnits, kMinY, kMaxY);
    const engine::Vector3 at = own->position();
    own->SetPosition(engine::Mathf::SmoothDamp(at, {0.0f, moveY, at.z}, velocity, kSmoothTime,
                                               engine::Mathf::Infinity, engine::Time::deltaTime()));
}

} // namespace game
