// A fortune box in the field.
#include "game/rewards/BoxWheelFortune.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Tags.h"
#include "game/mine/TileController.h"
#include "game/rewards/AdsController.h"

namespace game {

void BoxWheelFortune::Start() {
    rotateZ = 0.0f;
    isClick = false;
}

void BoxWheelFortune::Update() {
    rotateZ += engine::Time::deltaTime() * kRaysSpeed;
    // At 45 degrees a second a turn takes 8 s; the angle then starts again from 0, dropping the
    // small overshoot.
    if (rotateZ > 360.0f) rotateZ = 0.0f;
    if (engine::GameObject* rays = decorEffectRotate.Get())
        rays->transform()->SetLocalEulerAngles({0.0f, 0.0f, -rotateZ});
}

void BoxWheelFortune::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || other->gameObject()->tag() != Tags::Drill || isClick) return;
    // Set before anything else, since the drill can enter the trigger again during the 2 s before
    // the box is destroyed.
    isClick = true;
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::OpenBox);
    engine::TweenScale(transform(), engine::Vector3(0.0f), kShrinkSeconds)
        .SetEase(engine::Ease::InOutBack)
        .OnComplete([] {
            if (AdsController::Instance) AdsController::Instance->ShowPanelUIFortune();
        });
    if (TileController::Instance) TileController::Instance->UsedBoxFortune(numberBox);
    // The delay must outlast the shrink: 2 s against 1 s keeps the box alive until OnComplete has
    // opened the wheel.
    engine::Destroy(gameObject(), kDestroySeconds);
}

} // namespace game
