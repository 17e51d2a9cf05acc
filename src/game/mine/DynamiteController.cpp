// Firing the dynamite.
#include "game/mine/DynamiteController.h"

#include "engine/core/Transform.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Tags.h"
#include "game/menus/AchievementController.h"
#include "game/mine/CameraController.h"
#include "game/mine/ImprovementsController.h"
#include "game/mine/TileController.h"

namespace game {

// Fires one stick where the tool stands: the position is read once, so the effect and the blast
// share the same centre.
void DynamiteController::UseDynamite() {
    const engine::Vector3 at = transform()->position();
    if (prefabFxExplode) engine::Instantiate(prefabFxExplode, at, engine::Quaternion(1, 0, 0, 0));
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::DynamiteExplosion);
    if (CameraController::Instance) CameraController::Instance->ShakeCameraBig();
    if (TileController::Instance) TileController::Instance->ExplosiveDynamite(at);
    // Using the last stick also calls the drill's EnableDrill, so the tool can change inside this
    // call, by which time the blast has been asked for.
    if (ImprovementsController::Instance) ImprovementsController::Instance->SubtractDynamite();
    if (AchievementController::Instance) AchievementController::Instance->AddAndCheckAchiev(Tags::Dynamite);
}

} // namespace game
