#pragma once
// VacuumPump: on the vacuum tool. While the screen is held the rotor turns, the suction field pulls ore
// pieces towards the nozzle and every piece that reaches the nozzle is thrown towards the shaft in the
// middle column and up, harder the deeper the drill is, so it flies up to the conveyor at the surface
// (the shaft's flight, ShaftFlight, carries it there).
// The joystick aims the nozzle. The suction sound ramps up over four seconds of suction and fades four
// times as fast after release.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class AreaEffector2D;
class Collider2D;
class GameObject;
class Joystick;
class ParticleSystem;
} // namespace engine

namespace game {

class VacuumPump : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::GameObject> targetPos;  // a point at the surface; only its height is used
    engine::Ref<engine::GameObject> enginePump; // the rotor; sucked pieces are placed just above it
    engine::Ref<engine::AreaEffector2D> areaEffector2D; // the suction field
    engine::Ref<engine::ParticleSystem> psVaccum;       // the suction effect
    engine::Ref<engine::Joystick> joystick;

    float myFloat = 0.0f;      // the aim's smoothing velocity
    float speedVacuum = 0.0f;  // the suction sound's ramp, 0 to 1
    bool isEnableVacuum = false;
    float rotateZ = 0.0f;      // the rotor's angle, degrees

    static constexpr float kSuction = 20.0f;

    void OnEnableVacuum();
    void OnDiasbleVacuum();
    // Sets the suction sound's volume for the ramp `val`; a fading ramp below 0.05 stops the sound.
    void ChangeVolume(float val, bool isDisable);
    void CalcAngel();

    // The volume the suction sound plays at for a ramp value.
    static float VacuumVolume(float val) { return val * 0.25f; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    // Makes a piece still in the nozzle's hold (on the sucked layer) an ordinary free piece again: on the
    // free layer and solid.
    static void Release(engine::GameObject* piece);
    // Pieces thrown by the physics alone (a scene without a shaft flight) that are inside the nozzle now:
    // a nozzle that is put away hears no more exits, so it lets them go.
    std::vector<engine::Ref<engine::GameObject>> inNozzle_;
};

} // namespace game
