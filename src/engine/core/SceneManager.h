#pragma once
// SceneManager: scene builders registered by build index, loaded and unloaded at a fixed point of the frame
// (after the deferred destroys at its end), never inside the caller of LoadSceneAsync. A load requested in
// frame N is built at the end of frame N; its objects wake during the build and start in frame N + 1.
// Every load logs "scene <index> <name> loaded".

#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class LoadSceneMode { Single, Additive };

// The handle of a pending load or unload: progress goes from 0 to 1 and isDone turns true when the scene
// has been built (or unloaded). `completed` listeners run right after.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    void OnCompleted(std::function<void()> callback);

private:
    friend class Engine;
    void Finish();
    float progress_ = 0.0f;
    bool isDone_ = false;
    std::vector<std::function<void()>> completed_;
};

// Builds a scene's objects: the objects it creates go into the scene being built.
using SceneBuilder = std::function<void(Scene& scene)>;

class SceneManager {
public:
    static void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Single unloads every loaded scene (objects marked DontDestroyOnLoad stay) and makes the new one
    // active; Additive keeps the others. An unknown index logs a warning and returns a finished operation
    // that loaded nothing.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static SceneInfo GetActiveScene();
    static SceneInfo GetSceneByBuildIndex(int buildIndex);
    static bool SetActiveScene(int buildIndex);
    static int sceneCount();
    static int sceneCountInBuildSettings();
};

} // namespace engine
