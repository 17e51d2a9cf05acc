// The interface elements world labels keep off: a list of the enabled markers.
#include "engine/ui/KeepClear.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<KeepClear*>& Enabled() {
    static std::vector<KeepClear*> list;
    return list;
}
} // namespace

std::vector<const KeepClear*> KeepClear::Shown() {
    std::vector<const KeepClear*> out;
    for (const KeepClear* mark : Enabled())
        if (mark->gameObject()->activeInHierarchy()) out.push_back(mark);
    return out;
}

Rect KeepClear::area() const {
    const auto* rect = GetComponent<RectTransform>();
    return rect ? rect->GetWorldRect() : Rect{};
}

void KeepClear::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void KeepClear::OnDisable() { Forget(); }
void KeepClear::OnDestroy() { Forget(); }

void KeepClear::Forget() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

} // namespace engine
