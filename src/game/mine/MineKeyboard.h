#pragma once
// MineKeyboard: the mine played from a keyboard. Arrows or WASD steer (the joystick's axes), Space holds
// the play area as a finger would (the tool works while it is down), 1 to 4 pick the drill, the vacuum,
// the jackhammer and the dynamite (as their buttons do, and only while those are shown), Escape pauses
// and, on the pause panel, goes back to the game. While the pause panel is up only Escape works; while an
// ad or a services screen covers the game, no key is the mine's.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>

namespace engine {
class Button;
class Joystick;
} // namespace engine

namespace game {

class MineKeyboard : public engine::Component {
public:
    engine::Ref<engine::Joystick> joystick;
    // drillBtn, vacuumBtn, jackHammerBtn, btnDynamite.
    std::array<engine::Ref<engine::Button>, 4> toolButtons;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> continueButton;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Steer();
    bool spaceHolds_ = false;
    bool keysSteer_ = false;
};

} // namespace game
