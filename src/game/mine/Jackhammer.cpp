// The jackhammer: pumping, its sound's pitch and the aim.
#include "game/mine/Jackhammer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "game/foundation/AudioManager.h"
#include "game/mine/DrillController.h"
#include "game/mine/ToolAim.h"
#include "game/mine/TouchController.h"

#include <algorithm>

namespace game {

// Pumps the stick while the screen is held and aims the tool by the joystick. The stroke and the
// sound's pitch both follow speedEngine, a copy of the drill controller's figure refreshed at
// Start and on each enable.
void Jackhammer::Awake() {
    Instance = this;
}

void Jackhammer::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

void Jackhammer::Start() {
    speedEngine = 2.0f;
    GetSpeed();
    isEnableDrill = false;
}

void Jackhammer::OnEnable() {
    // OnDisable stops the sound but leaves this flag set; clearing it here lets the next held
    // Update start the sound again.
    isEnableDrill = false;
    GetSpeed();
}

void Jackhammer::OnDisable() {
    if (AudioManager::Instance) AudioManager::Instance->PlayOrStopDrillHammer(false, 0.75f);
}

void Jackhammer::GetSpeed() {
    if (DrillController::Instance) speedEngine = DrillController::Instance->speedEngineHammer;
}

float Jackhammer::SoundPitch(float speed) {
    // Speed 2 gives 0.76; the lower limit holds below 1.875 and the upper one above 8.125.
    return std::clamp(speed * 0.08f + 0.6f, 0.75f, 1.25f);
}

void Jackhammer::PlayOrStopSound(bool status) {
    if (AudioManager::Instance) AudioManager::Instance->PlayOrStopDrillHammer(status, SoundPitch(speedEngine));
}

float Jackhammer::StickDepth(float gameTime, float speed) {
    // The depth swings between 0.8 and 1.4; at speed 2 one stroke out and back takes 0.6 seconds
    // of game time.
    return engine::Mathf::PingPong(gameTime * speed, 0.6f) + 0.8f;
}

float Jackhammer::TargetAngle(float horizontal, float vertical) {
    return ToolTargetAngle(horizontal, vertical);
}

void Jackhammer::Update() {
    if (engine::Input::GetMouseButton(0) && TouchController::isDown) {
        if (stick) {
            const engine::Vector3 own = transform()->localPosition();
            stick->transform()->SetLocalPosition({own.x, -StickDepth(engine::Time::time(), speedEngine), own.z});
        }
        if (!isEnableDrill) {
            isEnableDrill = true;
            PlayOrStopSound(true);
        }
        // A centred joystick gives no direction, so the tool is not turned and keeps its last aim.
        if (joystick && (joystick->Horizontal() != 0.0f || joystick->Vertical() != 0.0f)) CalcAngel();
    } else if (isEnableDrill) {
        isEnableDrill = false;
        PlayOrStopSound(false);
    }
}

void Jackhammer::CalcAngel() {
    if (joystick) AimTool(*transform(), joystick->Horizontal(), joystick->Vertical(), myFloat);
}

} // namespace game
