// The world pass: everything an orthographic main camera sees, gathered from the loaded scenes, sorted by
// sortingOrder (then scene order) and drawn: tile grids, sprites, lines and particles. A perspective main
// camera hands over to the mesh pass instead.
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine::render {

namespace {

using Clock = std::chrono::steady_clock;

// Gather stores this tag beside each component, and DrawWorld picks its cast and its draw call by
// it. A new kind needs both a branch in Gather and a case in that switch.
enum class Kind { Sprite, Line, Particles, Tiles };

// One entry of the frame's draw list. The component pointer doesn't own its target; DrawWorld
// builds the list and uses it up within a single call.
struct Drawable {
    int order;
    int sequence;
    Kind kind;
    Component* component;
};

// Walks the tree depth first, adding an object's own components before those of its children. That
// order matters later, because it settles which of two equal sorting orders is drawn first.
void Gather(GameObject* object, std::vector<Drawable>& out) {
    // Returning here drops the whole subtree, whereas a disabled component further down is skipped
    // alone and its object's children are still visited.
    if (!object->activeInHierarchy()) return;
    // Interface elements (and what they hold, such as their particle effects) are the interface pass's.
    if (object->GetComponent<RectTransform>()) return;
    for (const auto& owned : object->components()) {
        Component* c = owned.get();
        if (!c->enabled()) continue;
        const int seq = static_cast<int>(out.size());
        if (auto* s = ComponentCast<SpriteRenderer>(c)) {
            if (!s->sprite.empty()) out.push_back({s->sortingOrder, seq, Kind::Sprite, c});
        } else if (auto* l = ComponentCast<LineRenderer>(c)) {
            // A segment needs two points; a shorter line would only take up a place in the sort.
            if (l->positionCount() >= 2) out.push_back({l->sortingOrder, seq, Kind::Line, c});
        } else if (auto* p = ComponentCast<ParticleSystem>(c)) {
            if (!p->particles().empty()) out.push_back({p->sortingOrder, seq, Kind::Particles, c});
        } else if (auto* t = ComponentCast<TilemapRenderer>(c)) {
            out.push_back({t->sortingOrder, seq, Kind::Tiles, c});
        }
    }
    const Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) Gather(t->GetChild(i)->gameObject(), out);
}

// Draws one sprite as a screen rectangle placed by its pivot, taking the plain copy when it is
// neither flipped nor visibly turned.
void DrawSpriteRenderer(RenderSystem::Device& d, SpriteRenderer& s, const View& view, RenderStats& stats) {
    const Sprite* sprite = nullptr;
    SDL_Texture* texture = d.Texture(s.sprite, &sprite);
    // This test has to come before sprite is dereferenced below, since the pointer starts out null
    // and is filled by the texture lookup.
    if (!texture || s.color.a <= 0.0f) return;
    const Transform* t = s.transform();
    const Vector3 scale = t->lossyScale();
    // The size uses the scale's magnitude; its sign is turned into a flip further down, because a
    // rectangle of negative size would not mirror the picture.
    const Vector2 size = sprite->size() * Vector2(std::abs(scale.x), std::abs(scale.y)) * view.pixelsPerUnit;
    if (size.x < 0.5f || size.y < 0.5f) return;
    const SDL_FPoint at = view.ToScreen(Vector2(t->position()));
    // The sprite's pivot counts up from the bottom while the screen counts down from the top, so y
    // is reversed: pivot.y 0.25 on a picture 80 pixels high lies 60 pixels below its top edge.
    const SDL_FPoint pivot{sprite->pivot.x * size.x, (1.0f - sprite->pivot.y) * size.y};
    // Cull by a circle round the pivot that holds the whole picture.
    const float reach = std::hypot(std::max(pivot.x, size.x - pivot.x), std::max(pivot.y, size.y - pivot.y));
    if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > view.width || at.y - reach > view.height)
        return;
    const SDL_FRect dst{at.x - pivot.x, at.y - pivot.y, size.x, size.y};
    SetTint(texture, s.color);
    // A negative scale and the flip flag cancel each other, so a sprite with both is drawn
    // unmirrored.
    const bool flipX = s.flipX != (scale.x < 0.0f);
    const bool flipY = s.flipY != (scale.y < 0.0f);
    // fmod keeps the sign, so -30 stays -30 here and becomes 330 on the next line. The
    // near-upright test then needs to look only at the two ends of 0 to 360.
    float angle = std::fmod(t->eulerZ(), 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    // Turning a picture costs far more than copying it in the software renderer: only what turns does.
    if (!flipX && !flipY && (angle < 0.25f || angle > 359.75f)) {
        SDL_RenderCopyF(d.renderer, texture, nullptr, &dst);
    } else {
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        // SDL turns clockwise for positive degrees, hence the negated angle, and it takes the
        // pivot relative to dst's corner.
        SDL_RenderCopyExF(d.renderer, texture, nullptr, &dst, -angle, &pivot,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++stats.sprites;
}

// Appends one quad per segment of the line. `grow` (pixels) widens each side; with `flat` every vertex
// takes that colour and the line's two ends reach `grow` further, which is how its outline closes round
// them.
void AppendLineQuads(const LineRenderer& line, const View& view, float grow, const Color* flat,
                     std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    const Transform* t = line.transform();
    const int n = line.positionCount();
    // A loop has one segment more, from the last point back to the first through the modulo below:
    // four points give four segments looped and three open.
    const int segments = line.loop ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        // Width and colour run by segment index, not by distance: with four segments the second
        // covers 0.25 to 0.5 however long it is.
        const float f0 = static_cast<float>(i) / static_cast<float>(std::max(1, segments));
        const float f1 = static_cast<float>(i + 1) / static_cast<float>(std::max(1, segments));
        Vector3 a = line.positions[static_cast<size_t>(i)];
        Vector3 b = line.positions[static_cast<size_t>((i + 1) % n)];
        if (!line.useWorldSpace) {
            a = t->TransformPoint(a);
            b = t->TransformPoint(b);
        }
        SDL_FPoint pa = view.ToScreen(Vector2(a));
        SDL_FPoint pb = view.ToScreen(Vector2(b));
        Vector2 dir(pb.x - pa.x, pb.y - pa.y);
        const float len = glm::length(dir);
        // Points that coincide on screen have no direction, and dividing by their length would put
        // invalid numbers into the vertices.
        if (len < 1e-3f) continue;
        dir /= len;
        if (flat && !line.loop) {
            if (i == 0) pa = {pa.x - dir.x * grow, pa.y - dir.y * grow};
            if (i == segments - 1) pb = {pb.x + dir.x * grow, pb.y + dir.y * grow};
        }
        const Vector2 normal(-dir.y, dir.x);
        // Half the width in pixels, plus the outline's extra. Widths from 0.2 to 0.4 at fraction
        // 0.5 and 100 pixels per unit give 15, or 18 with a grow of 3. The transform's scale moves
        // the points but does not change this width.
        const float w0 =
            0.5f * view.pixelsPerUnit * (line.startWidth + (line.endWidth - line.startWidth) * f0) + grow;
        const float w1 =
            0.5f * view.pixelsPerUnit * (line.startWidth + (line.endWidth - line.startWidth) * f1) + grow;
        const SDL_Color c0 = ToSdl(flat ? *flat : Lerp(line.startColor, line.endColor, f0));
        const SDL_Color c1 = ToSdl(flat ? *flat : Lerp(line.startColor, line.endColor, f1));
        // Indices count from what the vector already holds, which lets the outline and the line
        // itself share one pair of buffers.
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{pa.x + normal.x * w0, pa.y + normal.y * w0}, c0, {0, 0}});
        vertices.push_back({{pa.x - normal.x * w0, pa.y - normal.y * w0}, c0, {0, 0}});
        vertices.push_back({{pb.x + normal.x * w1, pb.y + normal.y * w1}, c1, {0, 0}});
        vertices.push_back({{pb.x - normal.x * w1, pb.y - normal.y * w1}, c1, {0, 0}});
        // Vertices 0 and 1 are the two sides at the segment's start, 2 and 3 those at its end; the
        // two triangles share the diagonal from 1 to 2.
        for (int k : {0, 1, 2, 1, 3, 2}) indices.push_back(base + k);
    }
}

void DrawLine(RenderSystem::Device& d, LineRenderer& line, const View& view) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // The outline's quads come first, so the one geometry call draws them under the line.
    if (line.outlineWidth > 0.0f && line.outlineColor.a > 0.0f)
        AppendLineQuads(line, view, line.outlineWidth * view.pixelsPerUnit, &line.outlineColor, vertices,
                        indices);
    AppendLineQuads(line, view, 0.0f, nullptr, vertices, indices);
    if (!vertices.empty())
        SDL_RenderGeometry(d.renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
}

} // namespace

// Builds one quad per visible particle and sends them all in a single geometry call. The interface
// pass calls this too, with a View shifted so that the effect lands on its element.
void DrawParticles(RenderSystem::Device& d, ParticleSystem& ps, const View& view, RenderStats& stats) {
    SDL_Texture* texture = d.Texture(ps.sprite, nullptr);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // An upper bound of four vertices and six indices each; particles skipped below just leave
    // room over.
    vertices.reserve(ps.particles().size() * 4);
    indices.reserve(ps.particles().size() * 6);
    for (const Particle& p : ps.particles()) {
        const SDL_FPoint at = view.ToScreen(Vector2(p.position));
        const float half = 0.5f * p.size * view.pixelsPerUnit;
        // Skips particles less than half a pixel across or fully transparent.
        if (half < 0.25f || p.color.a <= 0.0f) continue;
        if (at.x + half < 0 || at.y + half < 0 || at.x - half > view.width || at.y - half > view.height)
            continue;
        const SDL_Color c = ToSdl(p.color);
        const float rad = glm::radians(-p.rotation);
        // The half size is folded into the sine and cosine, so each corner needs only sums: at
        // rotation 0, cs is half and sn is 0, giving an upright square.
        const float cs = std::cos(rad) * half;
        const float sn = std::sin(rad) * half;
        const int base = static_cast<int>(vertices.size());
        // Corners turned by the particle's rotation: (-1,-1), (1,-1), (1,1), (-1,1).
        vertices.push_back({{at.x - cs + sn, at.y - sn - cs}, c, {0, 0}});
        vertices.push_back({{at.x + cs + sn, at.y + sn - cs}, c, {1, 0}});
        vertices.push_back({{at.x + cs - sn, at.y + sn + cs}, c, {1, 1}});
        vertices.push_back({{at.x - cs - sn, at.y - sn + cs}, c, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    if (vertices.empty()) return;
    // The vertices carry the particles' colours.
    if (texture) SetTint(texture, Color::White());
    // With no texture, SDL fills the quads with their vertex colours, so the particles show as
    // plain squares.
    SDL_RenderGeometry(d.renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    stats.particleCount += static_cast<int>(vertices.size() / 4);
}

void DrawWorld(RenderSystem::Device& d, RenderStats& stats) {
    Camera* camera = Camera::main();
    if (!camera) return;
    // A perspective camera sees the 3D world only.
    if (!camera->orthographic) {
        DrawMeshes(d, *camera, stats);
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(d.renderer, &w, &h);
    View view;
    view.width = static_cast<float>(w);
    view.height = static_cast<float>(h);
    // viewSize is half the visible height in world units: 5 on a 1080 pixel high output gives 108
    // pixels per unit. The visible width then follows from the output's shape.
    view.pixelsPerUnit = view.height / (2.0f * camera->viewSize());
    view.camera = Vector2(camera->transform()->position());

    // The frame was cleared to the camera's background colour before this pass.
    const auto gatherStart = Clock::now();
    std::vector<Drawable> drawables;
    drawables.reserve(1024);
    if (Engine* engine = Engine::TryCurrent()) {
        for (const auto& scene : engine->scenes()) {
            if (!scene->isLoaded()) continue;
            for (GameObject* root : scene->GetRootGameObjects()) Gather(root, drawables);
        }
    }
    // Stability keeps equal sorting orders as they were gathered: scene by scene, parents before
    // children.
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](const Drawable& a, const Drawable& b) { return a.order < b.order; });

    stats.gather = std::chrono::duration<double, std::milli>(Clock::now() - gatherStart).count();

    // Untextured geometry, such as lines, blends by this renderer setting, while textures carry a
    // blend mode of their own.
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    for (const Drawable& item : drawables) {
        const auto start = Clock::now();
        // Sprites and lines share the world time; particles and tiles redirect the pointer to
        // theirs. Each item's milliseconds are added to its bucket, whereas the gather time above,
        // which includes the sort, is assigned.
        double* bucket = &stats.world;
        switch (item.kind) {
        case Kind::Sprite:
            // The static casts here rely on Gather having paired each kind with a component it had
            // already matched to that type.
            DrawSpriteRenderer(d, *static_cast<SpriteRenderer*>(item.component), view, stats);
            break;
        case Kind::Line:
            DrawLine(d, *static_cast<LineRenderer*>(item.component), view);
            break;
        case Kind::Particles:
            DrawParticles(d, *static_cast<ParticleSystem*>(item.component), view, stats);
            bucket = &stats.particles;
            break;
        case Kind::Tiles:
            DrawTilemap(d, *static_cast<TilemapRenderer*>(item.component), view, stats);
            bucket = &stats.tiles;
            break;
        }
        *bucket += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
}

} // namespace engine::render
