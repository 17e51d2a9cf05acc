// The simple shapes: boxes, cylinders, capsules and roofs, each made once per size asked for.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

float Side(float v) {
    return std::isfinite(v) ? std::abs(v) : 0.0f;
}

// Builds a convex shape: every face is given as a convex polygon in any winding and is turned to face
// away from the shape's middle (the origin).
struct ConvexBuilder {
    Mesh mesh;

    uint32_t Add(Vector3 p) {
        mesh.positions.push_back(p);
        return static_cast<uint32_t>(mesh.positions.size() - 1);
    }
    void Face(std::initializer_list<uint32_t> corners) {
        const std::vector<uint32_t> c(corners);
        Vector3 middle(0.0f);
        for (uint32_t i : c)
            middle += mesh.positions[i];
        middle /= static_cast<float>(c.size());
        const Vector3& a = mesh.positions[c[0]];
        const Vector3 n = Mesh::FaceNormal(a, mesh.positions[c[1]], mesh.positions[c[2]]);
        const bool flip = glm::dot(n, middle) < 0.0f;
        for (size_t i = 1; i + 1 < c.size(); ++i) {
            mesh.indices.push_back(c[0]);
            mesh.indices.push_back(flip ? c[i + 1] : c[i]);
            mesh.indices.push_back(flip ? c[i] : c[i + 1]);
        }
    }
    // A face of a ring of corners (a cap).
    void Fan(const std::vector<uint32_t>& ring) {
        for (size_t i = 1; i + 1 < ring.size(); ++i)
            Face({ring[0], ring[i], ring[i + 1]});
    }
    std::shared_ptr<const Mesh> Done() { return std::make_shared<const Mesh>(std::move(mesh)); }
};

// A ring of `segments` corners round the y axis at height y.
std::vector<uint32_t> Ring(ConvexBuilder& b, float radius, float y, int segments) {
    std::vector<uint32_t> ring;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        ring.push_back(b.Add({radius * std::sin(a), y, radius * std::cos(a)}));
    }
    return ring;
}

// The band of quads between two rings of the same count.
void Band(ConvexBuilder& b, const std::vector<uint32_t>& lo, const std::vector<uint32_t>& hi) {
    const size_t n = lo.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        b.Face({lo[i], lo[j], hi[j]});
        b.Face({lo[i], hi[j], hi[i]});
    }
}

// A cone of triangles from a ring to a pole.
void Cone(ConvexBuilder& b, const std::vector<uint32_t>& ring, uint32_t pole) {
    for (size_t i = 0; i < ring.size(); ++i)
        b.Face({ring[i], ring[(i + 1) % ring.size()], pole});
}

int Segments(int segments) {
    return std::clamp(segments, 3, 64);
}

template <class Key>
std::shared_ptr<const Mesh>& Cached(const Key& key) {
    static std::map<Key, std::shared_ptr<const Mesh>> cache;
    return cache[key];
}

} // namespace

void Mesh::Bounds(Vector3& min, Vector3& max) const {
    if (positions.empty()) {
        min = max = Vector3(0.0f);
        return;
    }
    min = max = positions[0];
    for (const Vector3& p : positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

std::shared_ptr<const Mesh> Mesh::Box(Vector3 size) {
    const Vector3 h(Side(size.x) * 0.5f, Side(size.y) * 0.5f, Side(size.z) * 0.5f);
    std::shared_ptr<const Mesh>& mesh = Cached(std::make_tuple(h.x, h.y, h.z));
    if (mesh) return mesh;
    ConvexBuilder b;
    // Corner i has x, y, z from its bits 0, 1, 2 (set: the positive side).
    for (int i = 0; i < 8; ++i)
        b.Add({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    b.Face({0, 2, 6, 4}); // -x
    b.Face({1, 3, 7, 5}); // +x
    b.Face({0, 1, 5, 4}); // -y
    b.Face({2, 3, 7, 6}); // +y
    b.Face({0, 1, 3, 2}); // -z
    b.Face({4, 5, 7, 6}); // +z
    return mesh = b.Done();
}

std::shared_ptr<const Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    const float r = Side(radius), h = Side(height) * 0.5f;
    const int n = Segments(segments);
    std::shared_ptr<const Mesh>& mesh = Cached(std::make_tuple(r, h, n));
    if (mesh) return mesh;
    ConvexBuilder b;
    const std::vector<uint32_t> bottom = Ring(b, r, -h, n);
    const std::vector<uint32_t> top = Ring(b, r, h, n);
    Band(b, bottom, top);
    b.Fan(bottom);
    b.Fan(top);
    return mesh = b.Done();
}

std::shared_ptr<const Mesh> Mesh::Capsule(float radius, float height, int segments) {
    const float r = Side(radius);
    const float half = std::max(Side(height), 2.0f * r) * 0.5f;
    const int n = Segments(segments);
    std::shared_ptr<const Mesh>& mesh = Cached(std::make_tuple(r, half, n, 1));
    if (mesh) return mesh;
    ConvexBuilder b;
    // Each rounded end: rings at latitudes between the side's edge and the pole.
    const int rings = std::max(2, n / 4);
    std::vector<uint32_t> below = Ring(b, r, -(half - r), n);
    std::vector<uint32_t> above = Ring(b, r, half - r, n);
    Band(b, below, above);
    for (int k = 1; k < rings; ++k) {
        const float lat = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(rings);
        const float ringR = r * std::cos(lat), rise = r * std::sin(lat);
        std::vector<uint32_t> up = Ring(b, ringR, half - r + rise, n);
        std::vector<uint32_t> down = Ring(b, ringR, -(half - r + rise), n);
        Band(b, above, up);
        Band(b, down, below);
        above = std::move(up);
        below = std::move(down);
    }
    Cone(b, above, b.Add({0.0f, half, 0.0f}));
    Cone(b, below, b.Add({0.0f, -half, 0.0f}));
    return mesh = b.Done();
}

std::shared_ptr<const Mesh> Mesh::Prism(Vector3 size) {
    const Vector3 h(Side(size.x) * 0.5f, Side(size.y) * 0.5f, Side(size.z) * 0.5f);
    std::shared_ptr<const Mesh>& mesh = Cached(std::make_tuple(h.x, h.y, h.z, 2));
    if (mesh) return mesh;
    ConvexBuilder b;
    // Each end: two base corners and the ridge.
    uint32_t end[2][3];
    for (int e = 0; e < 2; ++e) {
        const float x = e ? h.x : -h.x;
        end[e][0] = b.Add({x, -h.y, -h.z});
        end[e][1] = b.Add({x, -h.y, h.z});
        end[e][2] = b.Add({x, h.y, 0.0f});
    }
    b.Face({end[0][0], end[0][1], end[0][2]});
    b.Face({end[1][0], end[1][1], end[1][2]});
    b.Face({end[0][0], end[0][1], end[1][1], end[1][0]}); // the floor
    b.Face({end[0][0], end[0][2], end[1][2], end[1][0]}); // the slope facing -z
    b.Face({end[0][1], end[0][2], end[1][2], end[1][1]}); // the slope facing +z
    return mesh = b.Done();
}

} // namespace engine
