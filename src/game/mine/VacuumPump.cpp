// The vacuum: suction, the rotor, the sound's ramp, the aim and the throw up the shaft.
#include "game/mine/VacuumPump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/AreaEffector2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Joystick.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Layers.h"
#include "game/foundation/Tags.h"
#include "game/mine/ShaftFlight.h"
#include "game/mine/ToolAim.h"
#include "game/mine/TouchController.h"

#include <algorithm>
#include <cmath>

namespace game {

void VacuumPump::Start() {
    isEnableVacuum = false;
    if (areaEffector2D) areaEffector2D->forceMagnitude = kSuction;
    speedVacuum = 0.0f;
}

void VacuumPump::OnDisable() {
    isEnableVacuum = false;
    if (psVaccum) psVaccum->Stop();
    if (AudioManager::Instance) AudioManager::Instance->PlayOrStopVacuumPumb(false);
    for (const auto& piece : inNozzle_)
        if (piece) Release(piece.Get());
    inNozzle_.clear();
}

void VacuumPump::Update() {
    const float dt = engine::Time::deltaTime();
    const bool held = engine::Input::GetMouseButton(0);
    if (held && TouchController::isDown) {
        rotateZ += dt * 540.0f;
        if (rotateZ > 360.0f) rotateZ = 0.0f;
        if (enginePump) enginePump->transform()->SetLocalEulerAngles({0.0f, 0.0f, -rotateZ});
        if (speedVacuum < 1.0f) {
            speedVacuum += dt * 0.25f;
            ChangeVolume(speedVacuum, false);
        }
        if (!isEnableVacuum) OnEnableVacuum();
    } else {
        // The effect playing is what says the suction is on; without one, the flag says it.
        if (psVaccum ? psVaccum->isPlaying() : isEnableVacuum) OnDiasbleVacuum();
        if (speedVacuum > 0.0f) {
            speedVacuum -= dt;
            ChangeVolume(speedVacuum, true);
        }
    }
    if (held && joystick && (joystick->Horizontal() != 0.0f || joystick->Vertical() != 0.0f)) CalcAngel();
}

void VacuumPump::OnEnableVacuum() {
    if (areaEffector2D) areaEffector2D->forceMagnitude = kSuction;
    isEnableVacuum = true;
    if (psVaccum) psVaccum->Play();
    if (AudioManager::Instance) AudioManager::Instance->PlayOrStopVacuumPumb(true);
}

void VacuumPump::OnDiasbleVacuum() {
    if (psVaccum) psVaccum->Stop();
    if (areaEffector2D) areaEffector2D->forceMagnitude = 0.0f;
    isEnableVacuum = false;
}

void VacuumPump::ChangeVolume(float val, bool isDisable) {
    AudioManager* sound = AudioManager::Instance;
    if (!sound) return;
    sound->ChangeVacuumVolume(VacuumVolume(val));
    if (val < 0.05f && isDisable) sound->PlayOrStopVacuumPumb(false);
}

void VacuumPump::CalcAngel() {
    if (!joystick) return;
    // Pointing (nearly) straight up would turn the nozzle against the vehicle: it stays as it is.
    if (joystick->Vertical() >= 0.8f) return;
    AimTool(*transform(), joystick->Horizontal(), joystick->Vertical(), myFloat);
}

void VacuumPump::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* piece = other->gameObject();
    if (piece->tag() == Tags::BoxFortune) return; // fortune boxes are opened by touch
    piece->SetLayer(Layers::OreSucked);
    auto* body = piece->GetComponent<engine::Rigidbody2D>();
    auto* box = piece->GetComponent<engine::BoxCollider2D>();
    if (!body || !box) return;
    box->SetIsTrigger(true); // it passes through the field on its way up

    // The piece's box goes just above the rotor (the piece's origin is wherever its template put it).
    const engine::Vector3 rotor = enginePump ? enginePump->transform()->position() : transform()->position();
    engine::Transform* t = piece->transform();
    const engine::Vector3 origin = t->position();
    const engine::Vector3 centre = t->TransformPoint({box->offset().x, box->offset().y, 0.0f});
    t->SetPosition({rotor.x + origin.x - centre.x, rotor.y + 0.5f + origin.y - centre.y, origin.z});
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);

    // Towards the middle column and up: the deeper the tool, the harder the throw.
    const engine::Vector3 tool = transform()->position();
    const float surface = targetPos ? targetPos->transform()->position().y : tool.y;
    body->AddForce({-tool.x, std::fabs(surface - tool.y) + 3.0f}, engine::ForceMode2D::Impulse);
    // The shaft's flight carries it up from here; without one (or above the surface) the physics does.
    if (!ShaftFlight::Instance || !ShaftFlight::Instance->Launch(piece)) inNozzle_.emplace_back(piece);
}

void VacuumPump::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* piece = other->gameObject();
    if (piece->tag() == Tags::BoxFortune) return;
    Release(piece);
    std::erase_if(inNozzle_, [piece](const engine::Ref<engine::GameObject>& r) { return !r || r.Get() == piece; });
}

void VacuumPump::Release(engine::GameObject* piece) {
    // Only a piece still in the nozzle's hold: one in flight, or taken by the conveyor, is not the
    // nozzle's any more.
    if (piece->layer() != Layers::OreSucked) return;
    piece->SetLayer(Layers::OrePiece);
    if (auto* box = piece->GetComponent<engine::BoxCollider2D>()) box->SetIsTrigger(false);
}

} // namespace game
