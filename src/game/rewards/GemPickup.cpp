// A gem pickup in the field.
#include "game/rewards/GemPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BalanceGemController.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/mine/TileController.h"

namespace game {

namespace {

// A one-shot spray of cyan glints where the crystal was, living on after it.
void Burst(const engine::Vector3& at) {
    engine::GameObject* fx = engine::GameObject::Create("gemBurst");
    fx->transform()->SetPosition(at);
    auto* glints = fx->AddComponent<engine::ParticleSystem>();
    glints->sprite = "particle_spark";
    // There is no steady emission; the Emit call below sends out all 18 glints at once.
    glints->emissionRate = 0.0f;
    glints->lifetime = 0.6f;
    glints->lifetimeRange = 0.2f;
    glints->startSpeed = 2.5f;
    glints->startSpeedRange = 1.2f;
    glints->startColor = {0.85f, 1.0f, 1.0f, 1.0f};
    // Alpha falls from 1 to 0, so the glints fade out rather than vanish.
    glints->endColor = engine::Color{0.3f, 0.85f, 0.95f, 0.0f};
    glints->startSize = 0.22f;
    glints->endSize = 0.3f;
    glints->gravityModifier = 0.0f;
    glints->sortingOrder = 6;
    glints->Emit(GemPickup::kBurstGlints);
    // A glint lives 0.6 s with a range of 0.2 s, so 1 s outlasts the spray.
    engine::Destroy(fx, 1.0f);
}

} // namespace

void GemPickup::Start() {
    isTaken = false;
}

void GemPickup::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || other->gameObject()->tag() != Tags::Drill || isTaken) return;
    // Set first, because the crystal stays in the field for another 0.65 s and must not pay twice.
    isTaken = true;
    // A count of 0 or less grants nothing, yet the pickup is still recorded as taken.
    if (BalanceGemController::Instance)
        for (int32_t i = 0; i < gems; ++i)
            BalanceGemController::Instance->AddGemToBalance();
    // Without a tile field the mark goes straight to the store, under a key made from the selected
    // level and the pickup's number.
    if (TileController::Instance)
        TileController::Instance->UsedGem(numberGem);
    else
        engine::PlayerPrefs::SetInt(
            Tags::GemKey(engine::PlayerPrefs::GetInt(Tags::SelectedLevel, KeyDefaults::SelectedLevel),
                         numberGem),
            1);
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::MagicEffect);
    // The burst is an object of its own, so destroying the crystal does not cut it short.
    Burst(transform()->position());
    engine::TweenLocalMove(transform(), transform()->localPosition() + engine::Vector3(0.0f, kRise, 0.0f),
                           kFlySeconds)
        .SetEase(engine::Ease::OutQuad);
    engine::TweenScale(transform(), engine::Vector3(0.0f), kFlySeconds).SetEase(engine::Ease::InBack);
    // The extra 0.05 s lets both 0.6 s tweens finish before their transform goes.
    engine::Destroy(gameObject(), kFlySeconds + 0.05f);
}

} // namespace game
