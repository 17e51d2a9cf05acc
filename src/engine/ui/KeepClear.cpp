// The interface elements world labels keep off: a list of the enabled markers.
#include "engine/ui/KeepClear.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
// Weak handles, so a marker that goes without its disabling (an engine torn down) is simply skipped.
std::vector<Ref<KeepClear>>& Enabled() {
    static std::vector<Ref<KeepClear>> list;
    return list;
}
} // namespace

std::vector<const KeepClear*> KeepClear::Shown() {
    std::vector<const KeepClear*> out;
    for (const Ref<KeepClear>& mark : Enabled())
        if (mark && mark->gameObject()->activeInHierarchy()) out.push_back(mark.Get());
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
    std::erase_if(list, [this](const Ref<KeepClear>& mark) { return !mark || mark.Get() == this; });
}

} // namespace engine
