#pragma once
// Jackhammer: the tool whose stick pumps up and down while the player holds the play area, aimed with the
// joystick (it turns through at most 120 degrees either way). Its bit breaks what the drill head cannot:
// the tile field lets only the jackhammer dig big tiles. Reachable through Instance while it lives.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Joystick;
} // namespace engine

namespace game {

class Jackhammer : public engine::Component {
public:
    static inline Jackhammer* Instance = nullptr;

    // Set in the scene.
    engine::Ref<engine::GameObject> stick; // the pumping stick, a child of the tool
    engine::Ref<engine::Joystick> joystick;

    float speedEngine = 2.0f;   // pumping speed: one full stroke every 1.2 / speedEngine s
    float myFloat = 0.0f;       // the aim's smoothing velocity
    bool isEnableDrill = false; // pumping

    // Takes the pumping speed from the drill's engine figures.
    void GetSpeed();
    void SetSpeed(float val) { speedEngine = val; }
    // Starts or stops the pumping sound at a pitch that follows the speed.
    void PlayOrStopSound(bool status);
    // The pitch of that sound: rises with the speed, within 0.75 to 1.25.
    static float SoundPitch(float speedEngine);
    // Turns the tool towards where the joystick points.
    void CalcAngel();
    // The world angle (degrees) the joystick asks for: straight down is 0, straight right 60.
    static float TargetAngle(float horizontal, float vertical);
    // How far below the tool the stick reaches at a game time, 0.8 to 1.4.
    static float StickDepth(float gameTime, float speedEngine);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
};

} // namespace game
