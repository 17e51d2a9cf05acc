#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag, one Transform and a list of
// components. Objects are created and destroyed only through the engine (GameObject::Create, Instantiate,
// Destroy); the scene owns them, the object owns its components. Keep a Ref<GameObject>, not a raw
// pointer, across frames.

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    // Creates an active object in the scene being built, else the active scene, or under a parent (in the
    // parent's scene). Awake/OnEnable of components added later run inside AddComponent.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The first object of that name in any loaded scene, active or not; nullptr when none.
    static GameObject* Find(std::string_view name);
    // Every active object with that tag, in scene and creation order.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The tag text; "Untagged" by default.
    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag);
    // Counts the tag changes of all objects, for lookups by tag that keep their answer.
    static uint64_t tagChanges();
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Physics and drawing layer, 0 to 31.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Counts the layer changes of all objects, so that systems filtering by layer can tell when to look.
    static uint64_t layerChanges();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs Awake (first time) and OnEnable down the subtree; deactivating runs OnDisable.
    void SetActive(bool active);

    // True once Destroy was called on this object or on one of its ancestors: it goes at the end of the
    // frame, and none of its components hears Start, an update or a physics callback any more.
    bool IsMarkedForDestruction() const;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    // Adds a component constructed from args; on an active object its Awake and OnEnable run before this
    // returns (unless a scene build or Instantiate is in progress, which runs them when it ends).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    explicit GameObject(std::string name);
    void AttachComponent(Component* component);
    void ParentChanged();
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_ = nullptr;     // the scene it belongs to
    Scene* slotScene_ = nullptr; // the scene whose list holds it (differs until a move settles)
    size_t slotIndex_ = 0;
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->passes_ = Component::PassesOf<T>();
    components_.push_back(std::move(owned));
    AttachComponent(raw);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (!c || c->IsDestroying()) continue;
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (!c || c->IsDestroying()) continue;
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children_) {
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (Transform* child : transform_.children_) {
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace engine
