// SceneManager facade over the current engine's scene registry and pending loads.
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace engine {

// Forwards scene requests to the current Engine and describes scenes through SceneInfo copies, so
// callers get no Scene pointer. Load and unload requests return an AsyncOperation, which holds its
// callbacks until Finish runs them in the order they were added.
void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (isDone_) {
        callback();
        return;
    }
    completed_.push_back(std::move(callback));
}

void AsyncOperation::Finish() {
    progress_ = 1.0f;
    isDone_ = true;
    // With isDone_ set and the list moved out, a callback that calls OnCompleted has its new one
    // run at once, and the vector being looped over never grows.
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& cb : callbacks)
        cb();
}

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    Engine::Current().RegisterScene(buildIndex, std::move(name), std::move(builder));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Engine::Current().RequestLoad(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return Engine::Current().RequestUnload(buildIndex);
}

namespace {
SceneInfo Info(const Scene* s) {
    // Null gives the default SceneInfo: index -1, an empty name, not loaded.
    if (!s) return {};
    return {s->buildIndex(), s->name(), s->isLoaded()};
}
} // namespace

SceneInfo SceneManager::GetActiveScene() {
    return Info(Engine::Current().activeScene());
}

SceneInfo SceneManager::GetSceneByBuildIndex(int buildIndex) {
    Engine& e = Engine::Current();
    if (const Scene* s = e.FindLoadedScene(buildIndex)) return Info(s);
    // A scene that isn't loaded still reports the index asked for.
    return {buildIndex, e.RegisteredSceneName(buildIndex), false};
}

bool SceneManager::SetActiveScene(int buildIndex) {
    bool ok = false;
    Engine::Current().SetActiveSceneByIndex(buildIndex, ok);
    return ok;
}

int SceneManager::sceneCount() {
    int n = 0;
    Engine& e = Engine::Current();
    for (auto& s : e.scenes())
        n += (s.get() != e.dontDestroyOnLoadScene()) ? 1 : 0;
    return n;
}

int SceneManager::sceneCountInBuildSettings() {
    return Engine::Current().registeredSceneCount();
}

} // namespace engine
