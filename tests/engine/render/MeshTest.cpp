// The simple shapes: each is closed, every face turned outward (the drawing drops faces turned away from
// the eye, so a face wound the wrong way would vanish), as big as asked, and made once per size.
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

using namespace engine;

namespace {

struct Shape {
    std::string name;
    std::function<std::shared_ptr<const Mesh>()> make;
    Vector3 min, max; // the bounds it must fill
    int triangles;
    // How far inside them a round side may stay: corners sit on the circle, and with an odd count of
    // sides none reaches the radius on some axis.
    float slack = 0.0f;
};

float Slack(float radius, int sides) {
    return radius * (1.0f - std::cos(3.14159265f / static_cast<float>(sides))) + 1e-5f;
}

std::vector<Shape> Shapes() {
    return {
        {"box",
         [] {
             return Mesh::Box({2.0f, 3.0f, 4.0f});
         },
         {-1, -1.5f, -2},
         {1, 1.5f, 2},
         12},
        {"flat box",
         [] {
             return Mesh::Box({6.0f, 0.2f, 6.0f});
         },
         {-3, -0.1f, -3},
         {3, 0.1f, 3},
         12},
        // 12 sides of two triangles, two caps of 10.
        {"cylinder",
         [] { return Mesh::Cylinder(1.0f, 2.0f); },
         {-1, -1, -1},
         {1, 1, 1},
         12 * 2 + 2 * 10,
         1e-5f},
        {"thin cylinder",
         [] { return Mesh::Cylinder(0.25f, 5.0f, 5); },
         {-0.25f, -2.5f, -0.25f},
         {0.25f, 2.5f, 0.25f},
         5 * 2 + 2 * 3,
         Slack(0.25f, 5)},
        // 10 sides; each end two bands of quads and a cone to the pole.
        {"capsule",
         [] { return Mesh::Capsule(0.5f, 3.0f); },
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f},
         10 * 2 + 2 * (10 * 2 + 10),
         Slack(0.5f, 10)},
        {"roof",
         [] {
             return Mesh::Prism({4.0f, 1.0f, 2.0f});
         },
         {-2, -0.5f, -1},
         {2, 0.5f, 1},
         8},
    };
}

TEST(MeshShapes, EveryShapeIsClosedWithEveryFaceTurnedOutwardAndFillsItsSize) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const std::shared_ptr<const Mesh> mesh = shape.make();
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->triangleCount(), shape.triangles);
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        // Closed: every edge is walked once each way by the two faces that share it.
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        for (size_t t = 0; t < mesh->indices.size(); t += 3) {
            const uint32_t c[3] = {mesh->indices[t], mesh->indices[t + 1], mesh->indices[t + 2]};
            for (int e = 0; e < 3; ++e) {
                ASSERT_LT(c[e], mesh->positions.size());
                ++edges[{c[e], c[(e + 1) % 3]}];
            }
            const Vector3 a = mesh->positions[c[0]], b = mesh->positions[c[1]], d = mesh->positions[c[2]];
            const Vector3 normal = Mesh::FaceNormal(a, b, d);
            EXPECT_GT(glm::length(normal), 1e-6f) << "face " << t / 3 << " has no area";
            // The shapes are convex round the origin: outward is away from it.
            EXPECT_GT(glm::dot(normal, (a + b + d) / 3.0f), 0.0f) << "face " << t / 3 << " turned inward";
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second;
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
                << "edge " << edge.first << "-" << edge.second << " has no face on its other side";
        }
        Vector3 lo, hi;
        mesh->Bounds(lo, hi);
        for (int k = 0; k < 3; ++k) {
            const float slack = k == 1 ? 1e-5f : std::max(1e-5f, shape.slack);
            EXPECT_GE(lo[k], shape.min[k] - 1e-5f) << "axis " << k;
            EXPECT_LE(lo[k], shape.min[k] + slack) << "axis " << k;
            EXPECT_LE(hi[k], shape.max[k] + 1e-5f) << "axis " << k;
            EXPECT_GE(hi[k], shape.max[k] - slack) << "axis " << k;
        }
    }
}

TEST(MeshShapes, TheRoofsRidgeRunsAlongXAtTheTopAndACapsuleIsRoundAtItsEnds) {
    const std::shared_ptr<const Mesh> roof = Mesh::Prism({4.0f, 1.0f, 2.0f});
    int ridge = 0;
    for (const Vector3& p : roof->positions)
        if (p.y > 0.0f) {
            ++ridge;
            EXPECT_FLOAT_EQ(p.z, 0.0f);
            EXPECT_FLOAT_EQ(std::abs(p.x), 2.0f);
        }
    EXPECT_EQ(ridge, 2);

    // Every corner of a capsule lies on its surface: within the radius of the axis segment between the
    // centres of its two ends.
    const std::shared_ptr<const Mesh> capsule = Mesh::Capsule(0.5f, 3.0f);
    for (const Vector3& p : capsule->positions) {
        const Vector3 onAxis(0.0f, std::clamp(p.y, -1.0f, 1.0f), 0.0f);
        EXPECT_NEAR(glm::length(p - onAxis), 0.5f, 1e-5f) << p.x << " " << p.y << " " << p.z;
    }
    // A capsule asked shorter than its two round ends is as tall as they are.
    Vector3 lo, hi;
    Mesh::Capsule(1.0f, 0.5f)->Bounds(lo, hi);
    EXPECT_NEAR(hi.y - lo.y, 2.0f, 1e-5f);
}

TEST(MeshShapes, EachSizeIsMadeOnceAndSizesNoShapeCanHaveMakeNothingToDraw) {
    EXPECT_EQ(Mesh::Box({1, 2, 3}), Mesh::Box({1, 2, 3}));
    EXPECT_NE(Mesh::Box({1, 2, 3}), Mesh::Box({1, 2, 4}));
    EXPECT_EQ(Mesh::Cylinder(1, 2, 8), Mesh::Cylinder(1, 2, 8));
    EXPECT_NE(Mesh::Cylinder(1, 2, 8), Mesh::Cylinder(1, 2, 9));
    EXPECT_NE(Mesh::Capsule(1, 3), Mesh::Cylinder(1, 3, 10)) << "shapes of the same numbers differ";
    EXPECT_NE(Mesh::Prism({1, 2, 3}), Mesh::Box({1, 2, 3}));
    EXPECT_EQ(Mesh::Box({-1, 2, 3}), Mesh::Box({1, 2, 3})) << "a side counts by its length";

    const std::shared_ptr<const Mesh> flat = Mesh::Box({std::nanf(""), 1.0f, 1.0f});
    Vector3 lo, hi;
    flat->Bounds(lo, hi);
    EXPECT_EQ(lo.x, 0.0f);
    EXPECT_EQ(hi.x, 0.0f);
    EXPECT_EQ(Mesh::Cylinder(1, 1, 1)->triangleCount(), 3 * 2 + 2 * 1) << "at least three sides";
}

} // namespace
