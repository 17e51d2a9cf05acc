#pragma once
// MeshRenderer: a mesh drawn by a perspective main camera at its object's Transform (position, rotation and
// scale, through the hierarchy), every face in `color` shaded by the scene's Light. An orthographic main
// camera draws no meshes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {

struct Mesh;

class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    // A colour with alpha under 1 is drawn see-through, in the same far-to-near order as the rest.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    // The renderers now enabled on active objects (and some on their way out: check each), in the order
    // they were enabled; what the drawing walks instead of every object of the scenes.
    static const std::vector<Ref<MeshRenderer>>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace engine
