// The flight of thrown pieces up the shaft.
#include "game/mine/ShaftFlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tilemap/Tilemap.h"
#include "game/foundation/Layers.h"
#include "game/mine/TileController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// A box flush against a cell does not overlap it.
constexpr float kFlush = 1e-4f;

struct Bounds {
    engine::Vector2 centre;
    engine::Vector2 half;
};

// The world box round a piece's (possibly turned) box.
Bounds BoundsOf(engine::Transform* t, const engine::BoxCollider2D& box) {
    const engine::Vector3 c = t->TransformPoint({box.offset().x, box.offset().y, 0.0f});
    const engine::Vector3 scale = t->lossyScale();
    const float hx = std::fabs(box.size().x * scale.x) * 0.5f;
    const float hy = std::fabs(box.size().y * scale.y) * 0.5f;
    const float a = t->eulerZ() * 3.14159265f / 180.0f;
    const float cs = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    return {{c.x, c.y}, {cs * hx + sn * hy, sn * hx + cs * hy}};
}

} // namespace

void ShaftFlight::Awake() {
    Instance = this;
}

void ShaftFlight::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

bool ShaftFlight::Launch(engine::GameObject* piece) {
    if (!piece) return false;
    auto* body = piece->GetComponent<engine::Rigidbody2D>();
    auto* box = piece->GetComponent<engine::BoxCollider2D>();
    if (!body || !box || piece->layer() == Layers::OreThrown) return false;
    engine::Transform* t = piece->transform();
    const engine::Vector3 origin = t->position();
    const Bounds b = BoundsOf(t, *box);
    // Where its object is when its box's bottom reaches the surface.
    const float top = surfaceY + b.half.y - (b.centre.y - origin.y);
    if (origin.y >= top) return false; // thrown in the open air: the physics carries it
    const engine::Vector2 v = body->velocity();
    const float drag = body->drag();
    // The whole sideways part of the throw: what the drag lets the sideways speed carry it.
    const float drift = drag > 0.0f ? v.x / drag : 0.0f;
    flights_.push_back({piece,
                        body,
                        box,
                        v,
                        origin.x,
                        origin.x + drift,
                        origin.y,
                        top,
                        {b.centre.x - origin.x, b.centre.y - origin.y},
                        b.half});
    piece->SetLayer(Layers::OreThrown);
    // The box first: a box without a body would get a fixed body of its own.
    box->SetEnabled(false);
    body->SetEnabled(false); // it keeps the velocity to report
    return true;
}

void ShaftFlight::FixedUpdate() {
    std::erase_if(flights_, [](Flight& f) { return Advance(f); });
}

bool ShaftFlight::Advance(Flight& f) {
    // Gone, or taken off its flight by something else: nothing more to do with it.
    if (!f.piece || f.piece->IsMarkedForDestruction() || f.piece->layer() != Layers::OreThrown || !f.body ||
        !f.box)
        return true;
    engine::Rigidbody2D& body = *f.body;
    const float h = engine::Time::fixedDeltaTime();
    const float damping = 1.0f + h * body.drag();
    // Up: faster than the physics could move it, the drag only; otherwise the physics' own step.
    float vy = f.velocity.y / damping;
    const bool fast = std::fabs(vy) * h > engine::Physics2D::maxTranslationPerStep();
    if (!fast) vy = (f.velocity.y + h * body.gravityScale() * engine::Physics2D::gravity().y) / damping;
    engine::Transform* t = f.piece->transform();
    const engine::Vector3 p = t->position();
    const float y = p.y + h * vy;
    // Sideways: as much of the drift as of the climb to the surface, so it comes out of the shaft's top
    // where the throw ends, over the middle column.
    const float climbed = std::clamp((y - f.startY) / (f.topY - f.startY), 0.0f, 1.0f);
    const float x = f.startX + (f.endX - f.startX) * climbed;
    f.velocity = {(x - p.x) / h, vy};
    body.SetVelocity(f.velocity);
    t->SetPosition({x, y, p.z});

    // Rising: once it is out of the shaft's top, slow enough for the physics. Falling (a throw that fell
    // short): wherever it is in the open.
    if (vy > 0.0f && (fast || climbed < 1.0f)) return false;
    if (!InOpenSpace({x + f.centreOffset.x, y + f.centreOffset.y}, f.half)) return false;
    Land(f);
    return true;
}

void ShaftFlight::Land(Flight& f) {
    f.piece->SetLayer(Layers::OrePiece);
    f.box->SetIsTrigger(false);
    f.body->SetVelocity({0.0f, f.velocity.y}); // out of the shaft, straight up
    // The body first, so that the box goes onto it.
    f.body->SetEnabled(true);
    f.box->SetEnabled(true);
}

bool ShaftFlight::InOpenSpace(engine::Vector2 centre, engine::Vector2 half) {
    const TileController* field = TileController::Instance;
    if (!field || !field->tilemap) return true;
    const engine::Tilemap& map = *field->tilemap;
    const engine::Vector3Int lo =
        map.WorldToCell({centre.x - half.x + kFlush, centre.y - half.y + kFlush, 0.0f});
    const engine::Vector3Int hi =
        map.WorldToCell({centre.x + half.x - kFlush, centre.y + half.y - kFlush, 0.0f});
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x)
            if (map.HasTile({x, y, 0})) return false;
    return true;
}

} // namespace game
