#pragma once
// MineKeyboard: the mine played from a keyboard. Arrows or WASD steer (the joystick's axes; in the city
// view, the city's stick, which walks the carrier), Space holds
// the play area as a finger would (the tool works while it is down), 1 to 4 pick the drill, the vacuum,
// the jackhammer and the dynamite (as their buttons do, and only while those are shown), Escape pauses
// and, on the pause panel, goes back to the game; over an upgrade panel it closes the panel. While the
// pause panel or an upgrade panel is up only Escape works; while an ad or a services screen covers the
// game, no key is the mine's.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <vector>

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
    // The upgrade panels' close buttons: shown while their panel is open.
    std::vector<engine::Ref<engine::Button>> closeButtons;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Steer();
    // The stick the keys steer: the city's while the city view shows, else the mine's.
    engine::Joystick* Steered() const;
    engine::Ref<engine::Joystick> steered_;
    // Lets go of the finger Space holds, if it holds one.
    void ReleaseSpace();
    bool spaceHolds_ = false;
    bool keysSteer_ = false;
};

} // namespace game
