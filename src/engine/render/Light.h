#pragma once
// Light: the sun of a 3D scene, a directional light. Its Transform's forward is the direction the light
// travels. The first Light enabled on an active object of the loaded scenes lights every mesh; a scene
// without one is lit from above, the left and the front (see DefaultDirection).
//
// A face of a mesh is drawn in its colour times (ambient + intensity x color x the cosine between the
// face's outward direction and the way back to the light, 0 for a face turned away), each part at most 1.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Light : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.45f, 0.45f, 0.5f, 1.0f};

    // The light that lights the meshes now, or nullptr for the default one.
    static Light* Current();
    // The way the default light travels: down, to the right and away from a camera looking along +z.
    static Vector3 DefaultDirection() { return glm::normalize(Vector3(0.4f, -1.0f, 0.6f)); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace engine
