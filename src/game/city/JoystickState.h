#pragma once
// JoystickState: lets the city's components ask whether the player is touching the stick (the upgrade
// stations open their panels only while it is left alone). One in the city, reachable through Instance
// while it lives.

#include "engine/core/Component.h"

namespace engine {
class Joystick;
}

namespace game {

class JoystickState : public engine::Component {
public:
    static inline JoystickState* Instance = nullptr;

    // Set in the scene: the city's stick.
    engine::Joystick* joystick = nullptr;

    JoystickState();
    ~JoystickState() override;

    // Both axes exactly 0 (a stick at rest, or none set).
    bool IsJoystickNotActive() const;
};

} // namespace game
