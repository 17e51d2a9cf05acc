// The suction zone.
#include "game/mine/VacuumArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "game/foundation/Layers.h"
#include "game/foundation/Tags.h"

#include <algorithm>

namespace game {

namespace {

// Moves pieces to the sucked layer as they enter the trigger and back as they leave, and lists
// those inside so that disabling the zone can free them too. Enter and exit share one filter,
// which turns a missing collider or an untagged object into null.
engine::GameObject* Movable(engine::Collider2D* other) {
    if (!other) return nullptr;
    engine::GameObject* go = other->gameObject();
    return go->tag() == Tags::Untagged ? nullptr : go;
}

} // namespace

void VacuumArea::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* go = Movable(other);
    if (!go) return;
    go->SetLayer(Layers::OreSucked);
    inside_.emplace_back(go);
}

void VacuumArea::OnTriggerExit2D(engine::Collider2D* other) {
    engine::GameObject* go = Movable(other);
    if (!go) return;
    // A piece thrown on (flying, or on the conveyor already) keeps the layer it has now.
    if (go->layer() == Layers::OreSucked) go->SetLayer(Layers::OrePiece);
    // The same pass clears references whose object is gone, and a piece listed twice loses both
    // entries.
    std::erase_if(inside_, [go](const engine::Ref<engine::GameObject>& r) { return !r || r.Get() == go; });
}

void VacuumArea::OnDisable() {
    for (const auto& r : inside_)
        if (r && r->layer() == Layers::OreSucked) r->SetLayer(Layers::OrePiece);
    inside_.clear();
}

} // namespace game
