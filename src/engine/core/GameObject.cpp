// GameObject bookkeeping: creation through the engine, activation, reparenting across scenes, lookups.
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// Both counts cover the objects of every engine in the run and are never reset, so compare them
// with an earlier reading, not with zero.
uint64_t layerChangeCount = 0;
uint64_t tagChangeCount = 0;
} // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
    for (auto& scene : Engine::Current().scenes()) {
        for (auto& slot : scene->objects_) {
            if (slot && !slot->IsDestroying() && slot->name() == name) return slot.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& scene : Engine::Current().scenes()) {
        for (auto& slot : scene->objects_) {
            GameObject* o = slot.get();
            // Tests activeInHierarchy_, not activeSelf_: an object switched on under an inactive
            // parent is left out.
            if (o && !o->IsDestroying() && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
        }
    }
    return out;
}

bool GameObject::IsMarkedForDestruction() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (t->gameObject()->IsDestroying()) return true;
    }
    return false;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogWarning("GameObject " + name_ + ": layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    // Setting the same layer again leaves the count alone, so lookups that rely on it need not
    // refresh.
    if (layer_ == layer) return;
    layer_ = layer;
    ++layerChangeCount;
}

uint64_t GameObject::layerChanges() {
    return layerChangeCount;
}

void GameObject::SetTag(std::string_view tag) {
    if (tag_ == tag) return;
    tag_ = tag;
    ++tagChangeCount;
}

uint64_t GameObject::tagChanges() {
    return tagChangeCount;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    bool now = parentActive && activeSelf_;
    // Under an inactive parent both values are false, so only activeSelf_ is stored and no
    // callbacks run.
    if (now != activeInHierarchy_) Engine::Current().ActiveChanged(this, now);
}

void GameObject::AttachComponent(Component* component) {
    // The owner must be set first: the engine may run Awake inside the next call, and the
    // component's lookups go through gameObject_.
    component->gameObject_ = this;
    Engine::Current().ComponentAttached(component);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    // Only scene_ changes here; slotScene_ still names the list holding the object until the
    // engine settles the move.
    scene_ = scene;
    for (Transform* c : transform_.children_)
        c->gameObject()->SetSceneRecursive(scene);
}

void GameObject::ParentChanged() {
    Transform* p = transform_.parent();
    // An object that becomes a root has no parent to follow and stays in its present scene.
    if (p && p->gameObject()->scene_ != scene_) {
        SetSceneRecursive(p->gameObject()->scene_);
        Engine::Current().ObjectMovedScene();
    }
    bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    bool now = parentActive && activeSelf_;
    // Comes after the scene change, so an Awake or OnEnable run from here already sees the new
    // scene. A root counts as having an active parent.
    if (now != activeInHierarchy_) Engine::Current().ActiveChanged(this, now);
}

} // namespace engine
