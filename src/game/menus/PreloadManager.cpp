// Boot: the landing decision and the loading text.
#include "game/menus/PreloadManager.h"

#include "engine/core/NumberText.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/services/ProductAnalytics.h"

#include <charconv>

namespace game {

void PreloadManager::Start() {
    const int firstLevelDone =
        engine::PlayerPrefs::GetInt(Tags::Key(Tags::LevelCompleted, 0), KeyDefaults::LevelCompleted);
    ProductAnalytics::Initialize();
    LoadScene(firstLevelDone == 0 ? kMineScene : kMenuScene);
}

void PreloadManager::LoadScene(int idScene) {
    StartRoutine(LoadWithProgress(idScene, loadingText));
}

engine::Routine PreloadManager::LoadWithProgress(int idScene, engine::Ref<engine::Text> text) {
    auto load = engine::SceneManager::LoadSceneAsync(idScene);
    while (!load->isDone()) {
        if (engine::Text* label = text.Get()) label->text = FormatLoading(load->progress());
        co_await engine::Wait::NextFrame();
    }
}

std::string PreloadManager::FormatLoading(float progress) {
    // The shortest text that reads back as the same single-precision number: no fixed decimals and no
    // rounding to whole numbers.
    const float percent = progress * 100.0f;
    return engine::ShortestText(percent) + "%";
}

} // namespace game
