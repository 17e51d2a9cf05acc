#pragma once
// Mesh: the shape a MeshRenderer draws, as triangles over a list of corner positions (object space, y up).
// Each triangle's corners go counter-clockwise seen from outside the shape; faces are shaded flat, one
// colour each, so corners may be shared between faces freely and no normals are kept. A mesh is not
// changed once it is drawn: make a new one instead (the renderer keeps each mesh's bounds).
//
// The factories make the game's simple shapes, centred on the origin, and hand the same mesh to every
// caller who asks with the same arguments.

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Mesh {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices; // three per triangle

    // A box of that size (each side non-negative; a negative or non-finite one counts as 0).
    static std::shared_ptr<const Mesh> Box(Vector3 size);
    // A cylinder standing on the y axis: `segments` flat sides (3 to 64).
    static std::shared_ptr<const Mesh> Cylinder(float radius, float height, int segments = 12);
    // A cylinder with rounded ends, `height` tall in all (at least twice the radius), `segments` sides.
    static std::shared_ptr<const Mesh> Capsule(float radius, float height, int segments = 10);
    // A triangular prism, a roof: the base is size.x by size.z at the bottom, the ridge runs along x
    // at the top, size.y above it.
    static std::shared_ptr<const Mesh> Prism(Vector3 size);

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // The smallest box round the positions (both zero for an empty mesh).
    void Bounds(Vector3& min, Vector3& max) const;
    // The outward direction of a face with these corners, counter-clockwise seen from outside, not
    // normalised (its length is twice the face's area).
    static Vector3 FaceNormal(Vector3 a, Vector3 b, Vector3 c) { return glm::cross(c - a, b - a); }
};

} // namespace engine
