#pragma once
// The game's scenes by build index: 0 boot, 1 menu, 2 mine, 3 city.

namespace content {

constexpr int kBootScene = 0;
constexpr int kMenuScene = 1;
constexpr int kMineScene = 2;
constexpr int kCityScene = 3;

// Registers the four scene builders with the SceneManager of the current engine.
void RegisterGameScenes();

// What happens when the game starts: the scenes are registered, the services hub is created and the
// boot scene is loaded (it builds at the end of the next frame).
void StartGame();

// The builders, one per scene.
void BuildBootScene();
void BuildMenuScene();
void BuildMineScene();
void BuildCityScene();

} // namespace content
