#pragma once
// PreloadManager: the boot scene's only behaviour. It starts the analytics service and sends a player who
// has never completed the first level straight into the mine, everybody else to the menu, showing the
// loading percentage while the chosen scene loads.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class PreloadManager : public engine::Component {
public:
    static constexpr int kMenuScene = 1;
    static constexpr int kMineScene = 2;

    engine::Ref<engine::Text> loadingText; // set in the scene

    // Loads scene idScene in place of every loaded scene, updating loadingText each frame until done.
    void LoadScene(int idScene);

    // "{0}%" with the progress times 100 in the general number format: 0.9 gives "90%", 0.125 "12.5%".
    static std::string FormatLoading(float progress);

    // The loading routine the menus share: loads scene idScene in place of every loaded scene and writes
    // its progress into `text` (when it is there) every frame until the load is done.
    static engine::Routine LoadWithProgress(int idScene, engine::Ref<engine::Text> text);

protected:
    void Start() override;
};

} // namespace game
