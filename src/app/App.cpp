// Temporary entry until the command line lands.
#include "app/App.h"

#include "content/scenes/GameScenes.h"
#include "engine/core/Engine.h"

namespace app {

int Main(int, char**) {
    engine::Engine engine;
    content::RegisterGameScenes();
    engine::SceneManager::LoadSceneAsync(0);
    engine.RunFrames(2);
    return 0;
}

} // namespace app
