// Hands out instance ids and marks an object's handles dead when it is deleted.
#include "engine/core/Object.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), liveness_(std::make_shared<detail::Liveness>()) {}

Object::~Object() {
    liveness_->alive = false;
}

} // namespace engine
