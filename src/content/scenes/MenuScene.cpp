// The menu scene, for now a small screen with the selected level and one button that plays it. The
// level map and the world map take its place later.
#include "content/scenes/GameScenes.h"
#include "content/scenes/UiBuilder.h"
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
    engine::Canvas* canvas = ui::MakeCanvas("Canvas");
    engine::Image* backdrop = ui::MakePanel("background", canvas->transform(), {0.5f, 0.5f}, {0, 0},
                                            {1080, 1920}, {0.18f, 0.45f, 0.7f, 1.0f});
    ui::MakeLabel(
        "title",
        ui::MakeElement("titleBox", backdrop->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 450}, {900, 200})
            ->transform(),
        "Drillville", 120, {1.0f, 0.9f, 0.4f, 1.0f});
    const int selected =
        engine::PlayerPrefs::GetInt(game::Tags::SelectedLevel, game::KeyDefaults::SelectedLevel);
    ui::MakeLabel(
        "levelText",
        ui::MakeElement("levelBox", backdrop->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {900, 120})
            ->transform(),
        "Level " + std::to_string(selected + 1), 72);
    // Plays the stored level; the menu itself stores nothing.
    ui::MakeButton("btnPlay", backdrop->transform(), "Play", {0.5f, 0.5f}, {0, -150}, {520, 180},
                   {0.3f, 0.75f, 0.3f, 1.0f}, [] { engine::SceneManager::LoadSceneAsync(kMineScene); });
}

} // namespace content
