// Component accessors and the routine calls, which the engine carries out.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

// Forwards a component's calls: name, tag and transform come from its GameObject, while enabling
// and routines go to the current Engine along with the component itself. gameObject_ is used
// without a null check, so the accessors need an attached component.
Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->CompareTag(t);
}

// Setting the present value returns early, so the engine hears only of real changes.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    Engine::Current().SetComponentEnabled(this, value);
}

RoutineId Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Engine::Current().StopRoutine(this, id);
}

void Component::StopAllRoutines() {
    Engine::Current().StopAllRoutines(this);
}

} // namespace engine
