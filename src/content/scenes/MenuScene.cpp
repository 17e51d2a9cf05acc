// The menu scene, for now a small screen with the selected level and one button that plays it. The
// level map and the world map take its place later.
#include "content/scenes/GameScenes.h"
#include "content/scenes/UiBuilder.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"

namespace content {

void BuildMenuScene() {
    // The pause screen's hold on the sound ends with the level it paused: leaving for the menu from it,
    // the music goes on here.
    engine::AudioListener::SetPause(false);
    engine::Transform* screen =
        ui::MakeTitleScreen({0.18f, 0.45f, 0.7f, 1.0f}, {1.0f, 0.9f, 0.4f, 1.0f}, 450);
    const int selected =
        engine::PlayerPrefs::GetInt(game::Tags::SelectedLevel, game::KeyDefaults::SelectedLevel);
    ui::MakeText("levelText", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {900, 120},
                 "Level " + std::to_string(selected + 1), 72);
    // Plays the stored level; the menu itself stores nothing.
    ui::MakeButton("btnPlay", screen, "Play", {0.5f, 0.5f}, {0, -150}, {520, 180}, {0.3f, 0.75f, 0.3f, 1.0f},
                   [] { engine::SceneManager::LoadSceneAsync(kMineScene); });
}

} // namespace content
