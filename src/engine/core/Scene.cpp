// Scene queries over the scene's object list.
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() = default;

// An object moved to another scene this frame still sits in its old scene's list until the frame ends,
// so the queries look through every list.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& scene : Engine::Current().scenes()) {
        for (auto& slot : scene->objects_) {
            GameObject* o = slot.get();
            if (o && o->scene() == this && !o->transform()->parent()) roots.push_back(o);
        }
    }
    return roots;
}

int Scene::objectCount() const {
    int n = 0;
    for (auto& scene : Engine::Current().scenes()) {
        for (auto& slot : scene->objects_)
            n += (slot && slot->scene() == this) ? 1 : 0;
    }
    return n;
}

} // namespace engine
