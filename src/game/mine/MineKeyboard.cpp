// Keyboard play: steering keys into the joystick, Space as a held finger on the play area, the number keys
// as the tool buttons and Escape as pause.
#include "game/mine/MineKeyboard.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "game/city/JoystickState.h"
#include "game/services/BrenmoorManager.h"

namespace game {

using engine::Input;
using engine::KeyCode;

namespace {
bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy();
}
} // namespace

void MineKeyboard::Update() {
    // An ad or a services screen over the game has the keys (Escape closes it).
    if (BrenmoorManager::instance && BrenmoorManager::instance->IsCoveringTheGame()) return;
    // An open upgrade panel covers the mine: Escape closes it, and the other keys wait.
    for (const auto& close : closeButtons)
        if (Shown(close)) {
            if (Input::GetKeyDown(KeyCode::Escape)) close->Click();
            ReleaseSpace();
            if (keysSteer_ && steered_) steered_->SetInput(0.0f, 0.0f);
            keysSteer_ = false;
            return;
        }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        if (Shown(continueButton))
            continueButton->Click();
        else if (Shown(pauseButton))
            pauseButton->Click();
    }
    if (Shown(continueButton)) return;

    static constexpr KeyCode kToolKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
    for (size_t i = 0; i < toolButtons.size(); ++i)
        if (Input::GetKeyDown(kToolKeys[i]) && Shown(toolButtons[i])) toolButtons[i]->Click();

    // Space presses the play area's centre, through the interface, as a finger would.
    engine::InputSystem& input = engine::Engine::Current().GetSystem<engine::InputSystem>();
    if (Input::GetKeyDown(KeyCode::Space) && !Input::GetMouseButton(0) && !spaceHolds_) {
        spaceHolds_ = true;
        input.InjectPointerDown(engine::Engine::Current().GetSystem<engine::EventSystem>().PlayAreaCenter());
    }
    if (Input::GetKeyUp(KeyCode::Space) && spaceHolds_) {
        spaceHolds_ = false;
        input.InjectPointerUp();
    }
    Steer();
}

engine::Joystick* MineKeyboard::Steered() const {
    // In the city view the keys walk the carrier with the city's stick.
    if (JoystickState::Instance && JoystickState::Instance->joystick &&
        JoystickState::Instance->joystick->gameObject()->activeInHierarchy())
        return JoystickState::Instance->joystick;
    return joystick.Get();
}

void MineKeyboard::Steer() {
    engine::Joystick* stick = Steered();
    if (stick != steered_.Get()) {
        // The view changed under held keys: the stick left behind comes to rest.
        if (keysSteer_ && steered_) steered_->SetInput(0.0f, 0.0f);
        keysSteer_ = false;
        steered_ = stick;
    }
    if (!stick) return;
    auto held = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); };
    const float h = (held(KeyCode::RightArrow, KeyCode::D) ? 1.0f : 0.0f) -
                    (held(KeyCode::LeftArrow, KeyCode::A) ? 1.0f : 0.0f);
    const float v = (held(KeyCode::UpArrow, KeyCode::W) ? 1.0f : 0.0f) -
                    (held(KeyCode::DownArrow, KeyCode::S) ? 1.0f : 0.0f);
    if (h != 0.0f || v != 0.0f) {
        stick->SetInput(h, v);
        keysSteer_ = true;
    } else if (keysSteer_) {
        // Letting go of the keys centres the stick, unless a finger has taken it over.
        keysSteer_ = false;
        if (!stick->isHeld() || spaceHolds_) stick->SetInput(0.0f, 0.0f);
    }
}

void MineKeyboard::ReleaseSpace() {
    if (spaceHolds_) {
        spaceHolds_ = false;
        if (engine::Engine* e = engine::Engine::TryCurrent()) e->GetSystem<engine::InputSystem>().InjectPointerUp();
    }
}

void MineKeyboard::OnDisable() {
    ReleaseSpace();
    keysSteer_ = false;
}

} // namespace game
