// The screen as a player sees it, gathered from the interface trees, the world's renderers and the main
// camera: the interface in drawing order (as the interface pass walks it), world sprites and tile cells
// (orthographic) or meshes (perspective) through the camera's mapping.
#include "engine/ui/ScreenReader.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ElementPose.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Builds a snapshot in a single call: Read() walks the interface trees from the root canvases,
// then works out the camera's mapping, then walks the loaded scenes' objects. WorldWalk reads that
// mapping through a reference, so the view must be complete before the walk starts; its
// perspective flag decides between meshes and sprites with tile cells. Interface elements are
// appended parent before child and linked by index, and the snapshot's lookups depend on that
// order. Without a usable camera mapping the snapshot holds the interface alone.
constexpr float kInvisible = 0.004f;

bool Meets(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The pose is taken by value, so what one child adds to it does not reach its siblings. `parent`
// is the index of the nearest listed ancestor, not of the direct parent object.
void ReadNode(GameObject* go, ElementPose look, int parent, std::vector<ScreenElement>& out) {
    if (!go->activeInHierarchy()) return;
    // A disabled canvas hides its whole subtree, nested ones included.
    if (const auto* c = go->GetComponent<Canvas>(); c && !c->enabled()) return;
    const RectTransform* rt = go->GetComponent<RectTransform>();
    Rect mapped{};
    if (rt) {
        const Rect r = rt->GetWorldRect();
        // Done before anything decides whether this element is listed, because the children
        // inherit the pose either way. An object without a RectTransform passes its parent's pose
        // on unchanged.
        look.Enter(Vector2(r.x, r.y) + Vector2(r.width, r.height) * rt->pivot, go->transform()->localScale(),
                   go->transform()->localEulerZ());
        if (look.turn == 0.0f) {
            mapped = look.MapUpright(r);
            // A negative scale mirrors the rectangle and leaves a negative size, which would fail
            // the area test below: x 300 with width -100 becomes x 200 with width 100.
            if (mapped.width < 0) mapped = {mapped.x + mapped.width, mapped.y, -mapped.width, mapped.height};
            if (mapped.height < 0) mapped = {mapped.x, mapped.y + mapped.height, mapped.width, -mapped.height};
        } else {
            // A turned element: the box round its turned corners.
            Vector2 lo(1e30f), hi(-1e30f);
            for (const Vector2 corner : {r.min(), r.max(), Vector2(r.x, r.yMax()), Vector2(r.xMax(), r.y)}) {
                const Vector2 at = look.Map(corner);
                lo = glm::min(lo, at);
                hi = glm::max(hi, at);
            }
            mapped = Rect::MinMax(lo, hi);
        }
    }
    // An object that is not listed hands its own parent index down, so its children link past it.
    int self = parent;
    if (rt && mapped.width > 0.0f && mapped.height > 0.0f) {
        ScreenElement e;
        bool shown = false;
        // All the enabled components feed one element; if two of them set the same field, the
        // later one wins.
        for (const auto& owned : go->components()) {
            Component* comp = owned.get();
            if (!comp->enabled()) continue;
            if (auto* image = ComponentCast<Image>(comp)) {
                // Only the component's own alpha counts. An alpha of 1/255, about 0.0039, falls
                // under the threshold, while 2/255 is shown.
                if (image->color.a > kInvisible) {
                    shown = true;
                    e.sprite = image->sprite;
                }
            } else if (auto* text = ComponentCast<Text>(comp)) {
                if (text->color.a > kInvisible) {
                    shown = true;
                    e.hasText = true;
                    e.text = text->text;
                }
            } else if (auto* control = ComponentCast<Selectable>(comp)) {
                // A control is listed even with no visible picture or text of its own, since it
                // can still matter to a player.
                shown = true;
                e.interactable = control->interactable;
                if (ComponentCast<Button>(control)) e.isButton = true;
                if (auto* slider = ComponentCast<Slider>(control)) {
                    e.isSlider = true;
                    e.value = slider->normalizedValue();
                }
            }
        }
        if (shown) {
            e.name = go->name();
            e.rect = mapped;
            // Taken before the push, so it equals the element's index; TextIn uses it as a
            // subscript.
            e.order = static_cast<int>(out.size());
            e.parent = parent;
            self = e.order;
            out.push_back(std::move(e));
        }
    }
    const Transform* t = go->transform();
    // Children go in after their parent and in sibling order, which keeps each subtree in one
    // unbroken run of the list.
    for (int i = 0; i < t->childCount(); ++i)
        ReadNode(t->GetChild(i)->gameObject(), look, self, out);
}

// Walks one object tree at a time and appends what is on view to the snapshot. It keeps references
// to the view and the snapshot, so both must outlive it.
struct WorldWalk {
    const ScreenView& view;
    Rect canvas;
    ScreenSnapshot& out;

    // An inactive object or one with a RectTransform ends the descent, so a sprite hung beneath an
    // interface element is not listed either.
    void Visit(GameObject* object) {
        if (!object->activeInHierarchy()) return;
        // Interface elements are the interface's.
        if (object->GetComponent<RectTransform>()) return;
        for (const auto& owned : object->components()) {
            Component* c = owned.get();
            if (!c->enabled()) continue;
            if (view.perspective) {
                if (auto* m = ComponentCast<MeshRenderer>(c)) AddMesh(*m);
            } else if (auto* s = ComponentCast<SpriteRenderer>(c)) {
                AddSprite(*s);
            } else if (auto* r = ComponentCast<TilemapRenderer>(c)) {
                // The cells come from a Tilemap on the same object; a renderer without one adds
                // nothing.
                if (auto* map = object->GetComponent<Tilemap>()) AddCells(*map, *r);
            }
        }
        const Transform* t = object->transform();
        for (int i = 0; i < t->childCount(); ++i)
            Visit(t->GetChild(i)->gameObject());
    }

    void AddSprite(const SpriteRenderer& s) {
        if (s.sprite.empty() || s.color.a <= kInvisible) return;
        const Sprite* sprite = SpriteLibrary::Find(s.sprite);
        if (!sprite) return;
        const Transform* t = s.transform();
        const Vector3 scale = t->lossyScale();
        const Vector2 size = sprite->size() * Vector2(std::abs(scale.x), std::abs(scale.y));
        if (size.x <= 0.0f || size.y <= 0.0f) return;
        const Vector2 at(t->position());
        // Offsets of the picture's low and high corners from the object's position: a size of 2
        // gives -1 to 1 with a pivot of 0.5, and 0 to 2 with a pivot of 0.
        const Vector2 lo = -sprite->pivot * size, hi = (Vector2(1.0f) - sprite->pivot) * size;
        // However it is turned, the picture stays within the circle through its farthest corner: one far
        // enough off the canvas (with a pixel to spare for rounding) is not on view, and its turn is
        // never worked out. Most of a mine's pieces lie off screen.
        const float reach = glm::length(glm::max(glm::abs(lo), glm::abs(hi))) * view.pixelsPerUnit;
        const Vector2 centre = view.WorldToCanvas(at);
        // The margin grows with the picture, as rounding errors do: a reach of 500 pixels gives
        // 1.5.
        const float spare = 1.0f + reach * 1e-3f;
        if (centre.x - reach > canvas.xMax() + spare || centre.x + reach < canvas.xMin() - spare ||
            centre.y - reach > canvas.yMax() + spare || centre.y + reach < canvas.yMin() - spare)
            return;
        const float angle = t->eulerZ() * 3.14159265f / 180.0f;
        const float cs = std::cos(angle), sn = std::sin(angle);
        Vector2 minW(1e30f), maxW(-1e30f);
        for (const Vector2 corner : {lo, hi, Vector2(lo.x, hi.y), Vector2(hi.x, lo.y)}) {
            // The usual turn about the pivot, anticlockwise for positive angles: at 90 degrees the
            // corner (1, 0) goes to (0, 1).
            const Vector2 w = at + Vector2(corner.x * cs - corner.y * sn, corner.x * sn + corner.y * cs);
            minW = glm::min(minW, w);
            maxW = glm::max(maxW, w);
        }
        // The mapping only shifts and scales by a positive factor, so the two extreme world points
        // stay the extremes on the canvas.
        const Rect rect = Rect::MinMax(view.WorldToCanvas(minW), view.WorldToCanvas(maxW));
        // The circle test above lets some pictures through that are near the canvas but not on it;
        // the exact box settles those.
        if (!Meets(rect, canvas)) return;
        ScreenSprite out1;
        out1.name = s.gameObject()->name();
        if (const Transform* p = t->parent()) out1.parent = p->gameObject()->name();
        out1.sprite = s.sprite;
        out1.rect = rect;
        out1.center = centre;
        out1.sortingOrder = s.sortingOrder;
        out.sprites.push_back(std::move(out1));
    }

    // Undoes the canvas's offset and scale on the screen: with the origin at 0 and 0.5 screen
    // pixels per canvas pixel, pixel 540 is canvas 1080. Read() stops before the walk if a
    // perspective view's factor is not positive, so the divisor is above zero here.
    Vector2 ScreenToCanvas(const Vector3& pixel) const {
        return (Vector2(pixel) - view.canvasOrigin) / view.screenPerCanvas;
    }

    // Takes the mesh's corners into view space, projects those not nearer than the near plane,
    // adds the points where triangle edges cross that plane, and lists the box round them all.
    void AddMesh(const MeshRenderer& r) {
        if (!r.mesh || r.mesh->indices.size() < 3 || !(r.color.a > kInvisible)) return;
        const CameraProjection& p = view.projection;
        const Transform* t = r.transform();
        const Vector3 at = p.ToView(t->position());
        // The listed centre and depth are those of the object's position, so a mesh whose position
        // is behind the camera is left out even if part of it reaches into view.
        if (!(at.z > 0.0f)) return;
        // The rect round the corners in front of the near plane and the points where edges cross it:
        // the corners of the mesh as the near plane cuts it.
        const glm::mat4 toWorld = t->localToWorldMatrix();
        const std::vector<Vector3>& positions = r.mesh->positions;
        corners.resize(positions.size());
        bool nearerThanFar = false, cut = false, within = false;
        for (size_t i = 0; i < positions.size(); ++i) {
            corners[i] = p.ToView(Vector3(toWorld * glm::vec4(positions[i], 1.0f)));
            // The far plane only drops a mesh that lies wholly beyond it; one that straddles it
            // keeps its full rectangle.
            nearerThanFar = nearerThanFar || corners[i].z <= p.farClip;
            cut = cut || corners[i].z < p.nearClip;
        }
        if (!nearerThanFar) return;
        Vector2 lo(1e30f), hi(-1e30f);
        auto take = [&](const Vector3& v) {
            const Vector2 c = ScreenToCanvas(p.ViewToPixels(v));
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
            within = true;
        };
        for (const Vector3& v : corners)
            if (v.z >= p.nearClip) take(v);
        // With no corner at or beyond the near plane no edge can cross it, and lo and hi still
        // hold their starting values.
        if (!within) return;
        const std::vector<uint32_t>& idx = r.mesh->indices;
        if (cut) {
            // Stops at the last whole triangle, so one or two leftover indices are ignored.
            for (size_t k = 0; k + 2 < idx.size(); k += 3)
                for (size_t e = 0; e < 3; ++e) {
                    const uint32_t ia = idx[k + e], ib = idx[k + (e + 1) % 3];
                    // An index past the vertex list skips the edge instead of reading outside the
                    // array.
                    if (ia >= corners.size() || ib >= corners.size()) continue;
                    const Vector3 &a = corners[ia], &b = corners[ib];
                    // Only edges with one end on each side go on, which also keeps the two depths
                    // different and the division below away from zero.
                    if ((a.z < p.nearClip) == (b.z < p.nearClip)) continue;
                    // With the near plane at 0.3 and ends at depths 0.1 and 0.5, the fraction is
                    // 0.2 / 0.4, the middle of the edge.
                    take(a + (b - a) * ((p.nearClip - a.z) / (b.z - a.z)));
                }
        }
        const Rect rect = Rect::MinMax(lo, hi);
        if (!Meets(rect, canvas)) return;
        ScreenMesh m;
        m.name = r.gameObject()->name();
        if (const Transform* parent = t->parent()) m.parent = parent->gameObject()->name();
        m.tag = r.gameObject()->tag();
        m.rect = rect;
        m.center = ScreenToCanvas(p.ViewToPixels(at));
        m.depth = at.z;
        out.meshes.push_back(std::move(m));
    }

    // Scratch space for AddMesh, kept between calls so its storage is reused; each call overwrites
    // the entries it reads.
    std::vector<Vector3> corners;

    void AddCells(const Tilemap& map, const TilemapRenderer& look) {
        const BoundsInt bounds = map.cellBounds();
        if (bounds.size.x <= 0 || bounds.size.y <= 0) return;
        // The cells the canvas's corners fall in, and everything between.
        const Vector3 a =
            map.transform()->InverseTransformPoint(Vector3(view.CanvasToWorld(canvas.min()), 0.0f));
        const Vector3 b =
            map.transform()->InverseTransformPoint(Vector3(view.CanvasToWorld(canvas.max()), 0.0f));
        // The lower limit keeps a zero cell size from dividing by zero.
        const float cw = std::max(1e-6f, map.cellSize.x), ch = std::max(1e-6f, map.cellSize.y);
        // A mirrored grid can swap which canvas corner is lower, hence the min and max. Rounding
        // must go down, not toward zero: -0.2 with cells 0.5 wide is column -1, not 0.
        const int x0 = std::max(bounds.xMin(), static_cast<int>(std::floor(std::min(a.x, b.x) / cw)));
        // The last column is inclusive: bounds starting at -3 with a size of 6 end at 2.
        const int x1 = std::min(bounds.xMin() + bounds.size.x - 1,
                                static_cast<int>(std::floor(std::max(a.x, b.x) / cw)));
        const int y0 = std::max(bounds.yMin(), static_cast<int>(std::floor(std::min(a.y, b.y) / ch)));
        const int y1 = std::min(bounds.yMin() + bounds.size.y - 1,
                                static_cast<int>(std::floor(std::max(a.y, b.y) / ch)));
        // A grid wholly to one side of the canvas leaves a range that runs backwards.
        if (x0 > x1 || y0 > y1) return;
        // The grid's placement is affine: three corners give every cell's.
        const int z = bounds.zMin();
        const Vector2 origin(map.CellToWorld({x0, y0, z}));
        const Vector2 stepX = Vector2(map.CellToWorld({x0 + 1, y0, z})) - origin;
        const Vector2 stepY = Vector2(map.CellToWorld({x0, y0 + 1, z})) - origin;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vector3Int cell{x, y, z};
                // Cell (x0 + 2, y0 + 1) starts at origin + 2 * stepX + stepY, which spares a
                // CellToWorld call per cell.
                const Vector2 lo =
                    origin + stepX * static_cast<float>(x - x0) + stepY * static_cast<float>(y - y0);
                const Vector2 hi = lo + stepX + stepY;
                const Rect rect =
                    Rect::MinMax(view.WorldToCanvas(glm::min(lo, hi)), view.WorldToCanvas(glm::max(lo, hi)));
                // When a canvas edge falls exactly on a cell border, the range takes in a
                // neighbour that merely touches the canvas; this drops it.
                if (!Meets(rect, canvas)) continue;
                ScreenCell c;
                c.column = x;
                c.row = y;
                c.rect = rect;
                if (const TileBase* tile = map.GetTile(cell)) {
                    c.tile = tile->name;
                    c.sprite = tile->sprite;
                } else {
                    c.sprite = look.emptySprite;
                }
                out.cells.push_back(std::move(c));
            }
    }
};

} // namespace

// The camera's point lands in the middle of the canvas: at 1080 x 1920 and 100 pixels per unit, a
// point one unit to its right maps to (640, 960).
Vector2 ScreenView::WorldToCanvas(Vector2 world) const {
    return canvasSize * 0.5f + (world - cameraWorld) * pixelsPerUnit;
}

Vector2 ScreenView::CanvasToWorld(Vector2 canvas) const {
    // A perspective or unset view has no scale to divide by, so every canvas point gives the
    // camera's point.
    if (pixelsPerUnit <= 0.0f) return cameraWorld;
    return cameraWorld + (canvas - canvasSize * 0.5f) / pixelsPerUnit;
}

const ScreenElement* ScreenSnapshot::Find(std::string_view name) const {
    for (const ScreenElement& e : elements)
        if (e.name == name) return &e;
    return nullptr;
}

const ScreenElement* ScreenSnapshot::TopmostAt(Vector2 canvasPoint) const {
    // Later elements lie above earlier ones, so the search runs backwards. A turned element
    // answers anywhere in its bounding box, not just on its picture.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->rect.Contains(canvasPoint)) return &*it;
    return nullptr;
}

std::optional<std::string> ScreenSnapshot::TextIn(std::string_view elementName) const {
    const ScreenElement* root = Find(elementName);
    if (!root) return std::nullopt;
    if (root->hasText) return root->text;
    // Descendants follow their ancestors in drawing order.
    for (size_t i = static_cast<size_t>(root->order) + 1; i < elements.size(); ++i) {
        int up = elements[i].parent;
        // A parent's index is lower than its child's, so this climb must end at the root or below
        // it. With a root of order 2, an element whose parent is 3 climbs to 2 and belongs to it,
        // while one whose parent is 0 does not.
        while (up > root->order)
            up = elements[static_cast<size_t>(up)].parent;
        // A subtree is one unbroken run, so the first element outside it ends the search.
        if (up != root->order) break;
        if (elements[i].hasText) return elements[i].text;
    }
    return std::nullopt;
}

std::optional<Vector2> ScreenView::ProjectToCanvas(Vector3 world) const {
    if (!valid) return std::nullopt;
    const Vector3 v = projection.ToView(world);
    // Only a perspective view needs the point in front of the camera; an orthographic one projects
    // it at any depth.
    if (perspective && !(v.z > 0.0f)) return std::nullopt;
    return (Vector2(projection.ViewToPixels(v)) - canvasOrigin) / screenPerCanvas;
}

const ScreenMesh* ScreenSnapshot::FindMesh(std::string_view name) const {
    for (const ScreenMesh& m : meshes)
        if (m.name == name) return &m;
    return nullptr;
}

const ScreenSprite* ScreenSnapshot::FindSprite(std::string_view objectName) const {
    for (const ScreenSprite& s : sprites)
        if (s.name == objectName) return &s;
    return nullptr;
}

ScreenSnapshot ScreenReader::Read() {
    ScreenSnapshot snap;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return snap;
    const Rect canvas = Screen::canvasRect();

    if (EventSystem* events = engine->FindSystem<EventSystem>()) {
        std::vector<Canvas*> canvases = events->RootCanvasesTopFirst();
        // The list comes topmost first; drawing order needs the bottom canvas read first.
        std::reverse(canvases.begin(), canvases.end());
        for (Canvas* c : canvases)
            ReadNode(c->gameObject(), ElementPose{}, -1, snap.elements);
    }

    Camera* camera = Camera::main();
    // The interface needs no camera, so what was gathered is kept and the view stays invalid.
    if (!camera) return snap;
    ScreenView& view = snap.view;
    view.canvasSize = canvas.size();
    view.projection = camera->projection();
    view.canvasOrigin = Screen::CanvasToScreen({0.0f, 0.0f});
    view.screenPerCanvas = Screen::scaleFactor();
    view.perspective = !camera->orthographic;
    if (view.perspective) {
        view.valid = view.screenPerCanvas > 0.0f;
        if (!view.valid) return snap;
    } else {
        const Vector2 centre = canvas.size() * 0.5f;
        view.cameraWorld = Vector2(camera->CanvasToWorldPoint(centre));
        // The scale is measured, not read from the camera: if two canvas points 100 pixels apart
        // are 5 world units apart, there are 20 pixels per unit.
        const Vector2 right(camera->CanvasToWorldPoint(centre + Vector2(100.0f, 0.0f)));
        const float unit = glm::length(right - view.cameraWorld);
        // A zero, NaN or infinite distance gives no usable scale, so the view stays invalid and
        // the world is not walked.
        if (!(unit > 0.0f) || !std::isfinite(unit)) return snap;
        view.pixelsPerUnit = 100.0f / unit;
        view.valid = true;
    }

    // The rectangle starts at (0, 0) because both mappings to the canvas measure from its low
    // corner.
    WorldWalk walk{view, Rect{0.0f, 0.0f, canvas.width, canvas.height}, snap, {}};
    for (const auto& scene : engine->scenes()) {
        if (!scene->isLoaded()) continue;
        for (GameObject* root : scene->GetRootGameObjects())
            walk.Visit(root);
    }
    return snap;
}

} // namespace engine
