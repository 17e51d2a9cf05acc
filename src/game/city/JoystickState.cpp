/*
 * Publishes the newest instance for other code and reports a missing stick, or one exactly at
 * zero, as inactive.
 */
#include "game/city/JoystickState.h"

#include "engine/ui/Joystick.h"

namespace game {

JoystickState::JoystickState() {
    Instance = this;
}

JoystickState::~JoystickState() {
    if (Instance == this) Instance = nullptr;
}

bool JoystickState::IsJoystickNotActive() const {
    return !joystick || (joystick->Horizontal() == 0.0f && joystick->Vertical() == 0.0f);
}

} // namespace game
