// Sprite, line, particle and animator state: the few checks on what game code sets.
#include "engine/render/Renderers.h"

#include "engine/core/Debug.h"

#include <string>

namespace engine {

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogWarning("LineRenderer '" + name() + "': no position " + std::to_string(index) + " of " +
                          std::to_string(positionCount()));
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

} // namespace engine
