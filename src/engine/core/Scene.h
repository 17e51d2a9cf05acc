#pragma once
// Scene: a loaded set of objects built by a registered builder. Owns its GameObjects in creation order.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return isLoaded_; }
    // Objects without a parent, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    int objectCount() const;

private:
    friend class Engine;
    friend class GameObject;
    int buildIndex_;
    std::string name_;
    bool isLoaded_ = false;
    bool unloading_ = false;
    // Slots are emptied when an object dies or moves to another scene and compacted at the end of the frame.
    std::vector<std::unique_ptr<GameObject>> objects_;
};

// What SceneManager tells about a scene by build index.
struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    bool isLoaded = false;
};

} // namespace engine
