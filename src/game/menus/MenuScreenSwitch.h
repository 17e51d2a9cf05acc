#pragma once
// MenuScreenSwitch: the menu scene's two screens, the world map and the level map, one at a time. The
// scene opens on the world map. The level map's canvas, its world (the map's pictures) and the camera's
// drag scrolling are on only while it shows, so a swipe between islands never scrolls the hidden map.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MenuScreenSwitch : public engine::Component {
public:
    engine::Ref<engine::GameObject> worldMap;       // the world map's canvas
    engine::Ref<engine::GameObject> levelMapCanvas; // the level map's buttons
    engine::Ref<engine::GameObject> levelMapWorld;  // the level map's pictures in the world
    engine::Ref<engine::Component> cameraLevelMap;  // enabled only while the level map shows

    bool levelMapShown() const { return levelMapShown_; }

    void ShowWorldMap();
    void ShowLevelMap();

protected:
    void Start() override;

private:
    void Show(bool levelMap);

    bool levelMapShown_ = false;
};

} // namespace game
