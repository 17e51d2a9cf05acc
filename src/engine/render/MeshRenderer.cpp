// The lists of enabled mesh renderers and lights, kept as they are enabled and disabled.
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

namespace {

// Weak handles: one that goes without being disabled (an engine torn down) reads as empty and is dropped
// with the next change.
template <class T>
std::vector<Ref<T>>& List() {
    static std::vector<Ref<T>> list;
    return list;
}

template <class T>
void Remember(T* c) {
    auto& list = List<T>();
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

template <class T>
void Forget(T* c) {
    std::erase_if(List<T>(), [c](const Ref<T>& r) { return !r || r.Get() == c; });
}

} // namespace

const std::vector<Ref<MeshRenderer>>& MeshRenderer::Enabled() {
    return List<MeshRenderer>();
}

void MeshRenderer::OnEnable() {
    Remember(this);
}
void MeshRenderer::OnDisable() {
    Forget(this);
}
void MeshRenderer::OnDestroy() {
    Forget(this);
}

Light* Light::Current() {
    for (const Ref<Light>& light : List<Light>()) {
        Light* l = light.Get();
        if (!l || !l->isActiveAndEnabled() || l->IsDestroying()) continue;
        const Scene* scene = l->gameObject()->scene();
        if (scene && scene->isLoaded()) return l;
    }
    return nullptr;
}

void Light::OnEnable() {
    Remember(this);
}
void Light::OnDisable() {
    Forget(this);
}
void Light::OnDestroy() {
    Forget(this);
}

} // namespace engine
