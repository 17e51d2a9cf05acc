#pragma once
// The menu scene's parts. The scene opens on the world map (islands, one page each); the map button on
// it ("btnLevelMap") brings in the level map, the scrolling column of every level, and that screen's
// "btnWorldMap" goes back. Both screens share the loading panel and the main camera, which only the level
// map moves.

namespace engine {
class Camera;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace game {
class MenuScreenSwitch;
}

namespace content {

struct MenuParts {
    engine::Camera* camera = nullptr;           // "Main Camera", orthographic, the level map's view
    engine::GameObject* panelLoading = nullptr; // shown when a level starts, above both screens
    engine::Text* loadingText = nullptr;
    game::MenuScreenSwitch* screens = nullptr;  // which of the two screens shows
    engine::GameObject* soundSettings = nullptr; // the sound panel both screens open (the level map builds it)
};

// The world map: its canvas, `MainMenu`, the swiper and the level panels. Returns the screen's root
// object (the switch shows and hides it).
engine::GameObject* BuildWorldMap(MenuParts& parts);

// The level map: `LevelManager`, the map's world sprites with `CameraLevelMap` on the camera, and its
// canvas, and the sound panel over both screens (`parts.soundSettings`). Sets `levelMapCanvas`,
// `levelMapWorld` and `cameraLevelMap` of the switch through `parts.screens`.
void BuildLevelMap(MenuParts& parts);

} // namespace content
