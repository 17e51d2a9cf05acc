// The mesh pass of a perspective camera: every enabled MeshRenderer of the loaded scenes, whole meshes
// passed over when their bounds lie outside the view, the rest taken into the camera's frame corner by
// corner, faces turned away dropped, faces crossing the near plane cut along it, each face shaded flat
// by the light, and all the faces painted far to near in one geometry call.
//
// The painter's order goes by each face's farthest corner. Against the usual middle-of-the-face order
// this keeps large flat faces (the ground, a long roof) under the small things standing on them, which is
// most of what a city shows; two convex shapes apart from each other come out right either way.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace engine::render {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Which planes a corner lies outside. The first six bound the view: a face wholly outside one of them
// is not seen. The near plane and the last four, a band four times as wide and tall as the view, are
// the ones faces are cut along, so no corner sent to SDL lies behind the eye or absurdly far off the
// picture.
enum : uint16_t {
    kNear = 1 << 0,
    kFar = 1 << 1,
    kLeft = 1 << 2,
    kRight = 1 << 3,
    kBottom = 1 << 4,
    kTop = 1 << 5,
    kBandLeft = 1 << 6,
    kBandRight = 1 << 7,
    kBandBottom = 1 << 8,
    kBandTop = 1 << 9,
};
constexpr uint16_t kRejectPlanes = kNear | kFar | kLeft | kRight | kBottom | kTop;
constexpr uint16_t kCutPlanes = kNear | kBandLeft | kBandRight | kBandBottom | kBandTop;
constexpr float kBand = 4.0f;

struct Frame {
    float width = 0.0f;
    float height = 0.0f;
    float focal = 1.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float tanX = 1.0f; // half the view's width over the distance
    float tanY = 1.0f;

    uint16_t Outcode(const Vector3& p) const {
        uint16_t code = 0;
        if (p.z < nearClip) code |= kNear;
        if (p.z > farClip) code |= kFar;
        const float x = p.z * tanX, y = p.z * tanY;
        if (p.x < -x) code |= kLeft;
        if (p.x > x) code |= kRight;
        if (p.y < -y) code |= kBottom;
        if (p.y > y) code |= kTop;
        if (p.x < -x * kBand) code |= kBandLeft;
        if (p.x > x * kBand) code |= kBandRight;
        if (p.y < -y * kBand) code |= kBandBottom;
        if (p.y > y * kBand) code |= kBandTop;
        return code;
    }
    // How far inside one of the cutting planes a point lies (negative: outside).
    float Inside(uint16_t plane, const Vector3& p) const {
        switch (plane) {
        case kNear:
            return p.z - nearClip;
        case kBandLeft:
            return p.x + p.z * tanX * kBand;
        case kBandRight:
            return p.z * tanX * kBand - p.x;
        case kBandBottom:
            return p.y + p.z * tanY * kBand;
        default:
            return p.z * tanY * kBand - p.y;
        }
    }
    SDL_FPoint Project(const Vector3& p) const {
        return {width * 0.5f + focal * p.x / p.z, height * 0.5f - focal * p.y / p.z};
    }
};

// A face cut down to what lies inside the cutting planes it crosses: at most one more corner per plane.
struct Polygon {
    std::array<Vector3, 3 + 5> corners;
    int count = 0;
};

void Cut(const Frame& f, uint16_t planes, Polygon& poly) {
    for (uint16_t plane = kNear; plane <= kBandTop; plane = static_cast<uint16_t>(plane << 1)) {
        if (!(planes & plane) || !(kCutPlanes & plane)) continue;
        Polygon out;
        for (int i = 0; i < poly.count; ++i) {
            const Vector3& a = poly.corners[static_cast<size_t>(i)];
            const Vector3& b = poly.corners[static_cast<size_t>((i + 1) % poly.count)];
            const float da = f.Inside(plane, a), db = f.Inside(plane, b);
            if (da >= 0.0f) out.corners[static_cast<size_t>(out.count++)] = a;
            if ((da >= 0.0f) != (db >= 0.0f))
                out.corners[static_cast<size_t>(out.count++)] = a + (b - a) * (da / (da - db));
        }
        poly = out;
        if (poly.count < 3) return;
    }
}

struct Sun {
    Vector3 toLight{0.0f, 1.0f, 0.0f}; // in the camera's frame
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    Color ambient{0.45f, 0.45f, 0.5f, 1.0f};
};

SDL_Color Shade(const Color& base, const Sun& sun, float facing) {
    const float lit = sun.intensity * std::max(0.0f, facing);
    auto channel = [&](float b, float a, float c) {
        const float v = b * std::min(1.0f, std::max(0.0f, a + lit * c));
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(base.r, sun.ambient.r, sun.color.r), channel(base.g, sun.ambient.g, sun.color.g),
            channel(base.b, sun.ambient.b, sun.color.b),
            static_cast<Uint8>(std::lround(std::clamp(base.a, 0.0f, 1.0f) * 255.0f))};
}

const MeshBounds& BoundsOf(MeshScratch& s, const std::shared_ptr<const Mesh>& mesh) {
    auto it = s.bounds.find(mesh.get());
    if (it != s.bounds.end()) return it->second;
    MeshBounds b;
    b.mesh = mesh;
    Vector3 lo, hi;
    mesh->Bounds(lo, hi);
    b.centre = (lo + hi) * 0.5f;
    b.half = (hi - lo) * 0.5f;
    return s.bounds.emplace(mesh.get(), std::move(b)).first->second;
}

} // namespace

void DrawMeshes(RenderSystem::Device& d, const Camera& camera, RenderStats& stats) {
    const auto start = Clock::now();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(d.renderer, &w, &h);
    const CameraProjection proj = camera.projection(static_cast<float>(w), static_cast<float>(h));
    Frame f;
    f.width = proj.width;
    f.height = proj.height;
    f.focal = proj.focal;
    f.nearClip = proj.nearClip;
    f.farClip = proj.farClip;
    f.tanX = f.width * 0.5f / f.focal;
    f.tanY = f.height * 0.5f / f.focal;
    // The view's four sides as planes through the eye, outward normals of unit length.
    const float sx = 1.0f / std::sqrt(1.0f + f.tanX * f.tanX), sy = 1.0f / std::sqrt(1.0f + f.tanY * f.tanY);
    const std::array<Vector3, 4> sides{Vector3(sx, 0.0f, -f.tanX * sx), Vector3(-sx, 0.0f, -f.tanX * sx),
                                       Vector3(0.0f, sy, -f.tanY * sy), Vector3(0.0f, -sy, -f.tanY * sy)};

    Sun sun;
    const Light* light = Light::Current();
    const Vector3 travel = light ? light->transform()->forward() : Light::DefaultDirection();
    const float travelLength = glm::length(travel);
    sun.toLight = travelLength > 0.0f ? -(proj.inverseRotation * travel) / travelLength : Vector3(0.0f);
    if (light) {
        sun.color = light->color;
        sun.intensity = std::isfinite(light->intensity) ? light->intensity : 1.0f;
        sun.ambient = light->ambient;
    }

    const glm::mat4 view =
        glm::mat4_cast(proj.inverseRotation) * glm::translate(glm::mat4(1.0f), -proj.position);
    MeshScratch& s = d.meshes;
    s.vertices.clear();
    s.order.clear();
    bool seeThrough = false;
    for (const Ref<MeshRenderer>& handle : MeshRenderer::Enabled()) {
        MeshRenderer* r = handle.Get();
        if (!r || !r->isActiveAndEnabled() || r->IsDestroying() || !r->mesh) continue;
        const Scene* scene = r->gameObject()->scene();
        if (!scene || !scene->isLoaded()) continue;
        const Mesh& mesh = *r->mesh;
        if (mesh.indices.size() < 3 || !(r->color.a > 0.002f)) continue;
        const MeshBounds& bounds = BoundsOf(s, r->mesh);
        const glm::mat4 m = view * r->transform()->localToWorldMatrix();
        const glm::mat3 turn(m);
        const Vector3 move(m[3]);

        // The whole mesh first, by the ball round its bounds.
        const Vector3 centre = turn * bounds.centre + move;
        const float stretch = std::max({glm::length(turn[0]), glm::length(turn[1]), glm::length(turn[2])});
        const float radius = glm::length(bounds.half) * stretch;
        if (!std::isfinite(radius) || centre.z + radius < f.nearClip || centre.z - radius > f.farClip)
            continue;
        bool outside = false;
        for (const Vector3& side : sides)
            outside = outside || glm::dot(side, centre) > radius;
        if (outside) continue;

        const size_t n = mesh.positions.size();
        s.corners.resize(n);
        s.outcodes.resize(n);
        for (size_t i = 0; i < n; ++i) {
            s.corners[i] = turn * mesh.positions[i] + move;
            s.outcodes[i] = f.Outcode(s.corners[i]);
        }
        // A mirroring scale turns the corners' order round.
        const bool mirrored = glm::determinant(turn) < 0.0f;
        if (r->color.a < 1.0f) seeThrough = true;
        const int before = static_cast<int>(s.order.size());
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
            if (ia >= n || ib >= n || ic >= n) continue;
            const uint16_t ca = s.outcodes[ia], cb = s.outcodes[ib], cc = s.outcodes[ic];
            if (ca & cb & cc & kRejectPlanes) continue;
            const Vector3& a = s.corners[ia];
            const Vector3& b = s.corners[ib];
            const Vector3& c = s.corners[ic];
            Vector3 normal = Mesh::FaceNormal(a, b, c);
            if (mirrored) normal = -normal;
            // Seen from the eye, a face turned away (or edge on) hides behind the front ones.
            if (!(glm::dot(normal, a) < 0.0f)) continue;
            const float area = glm::length(normal);
            const SDL_Color colour = Shade(r->color, sun, glm::dot(normal, sun.toLight) / area);
            const float farthest = std::max({a.z, b.z, c.z});
            auto emit = [&](const Vector3& p0, const Vector3& p1, const Vector3& p2) {
                s.order.emplace_back(farthest, static_cast<int>(s.vertices.size() / 3));
                for (const Vector3* p : {&p0, &p1, &p2})
                    s.vertices.push_back({f.Project(*p), colour, {0, 0}});
            };
            const uint16_t crossed = (ca | cb | cc) & kCutPlanes;
            if (!crossed) {
                emit(a, b, c);
                continue;
            }
            Polygon poly;
            poly.corners[0] = a;
            poly.corners[1] = b;
            poly.corners[2] = c;
            poly.count = 3;
            Cut(f, crossed, poly);
            for (int i = 1; i + 1 < poly.count; ++i)
                emit(poly.corners[0], poly.corners[static_cast<size_t>(i)],
                     poly.corners[static_cast<size_t>(i + 1)]);
        }
        if (static_cast<int>(s.order.size()) > before) ++stats.meshesDrawn;
    }

    // Far to near; faces as far as each other keep the order they were made in.
    std::sort(s.order.begin(), s.order.end(),
              [](const std::pair<float, int>& x, const std::pair<float, int>& y) {
                  return x.first > y.first || (x.first == y.first && x.second < y.second);
              });
    s.indices.clear();
    for (const auto& entry : s.order)
        for (int k = 0; k < 3; ++k)
            s.indices.push_back(entry.second * 3 + k);
    stats.trianglesDrawn = static_cast<int>(s.order.size());

    // Now and then, forget the bounds of meshes nothing holds any more.
    if (d.frame % 600 == 0)
        std::erase_if(s.bounds, [](const auto& entry) { return entry.second.mesh.use_count() <= 1; });

    const auto fill = Clock::now();
    if (!s.indices.empty()) {
        SDL_SetRenderDrawBlendMode(d.renderer, seeThrough ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(d.renderer, nullptr, s.vertices.data(), static_cast<int>(s.vertices.size()),
                           s.indices.data(), static_cast<int>(s.indices.size()));
    }
    const auto end = Clock::now();
    stats.meshFill = Ms(fill, end);
    stats.meshes = Ms(start, end);
}

} // namespace engine::render
