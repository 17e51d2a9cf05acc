// The hose rope: its length by upgrade level and the line that draws it.
#include "game/mine/RopeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/render/Renderers.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"

#include <cmath>

namespace game {

namespace {

// Channels come in as 0 to 255 and leave as 0 to 1, so 224 becomes about 0.88; alpha is fixed at
// opaque.
constexpr engine::Color Rgb255(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

} // namespace

std::vector<float> RopeController::DistanceRopeTable() {
    // The push order ties index to rope level: this seed is level 0, the loop fills 1 to 35 and
    // the last three become 36 to 38.
    std::vector<float> t{15.0f};
    for (int lvl = 1; lvl <= 35; ++lvl)
        t.push_back(15.0f + 2.5f * static_cast<float>(lvl - 1)); // 15 to 100
    for (float v : {105.0f, 110.0f, 120.0f})
        t.push_back(v);
    return t;
}

void RopeController::Awake() {
    Instance = this;
    // Filled before Start so that an UpdateDistance call arriving earlier finds the table, not the
    // fallback length.
    listDistanceRope = DistanceRopeTable();
}

void RopeController::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

void RopeController::Start() {
    startColor = Rgb255(224, 62, 62);
    endColor = Rgb255(255, 150, 150);

    lr = GetComponent<engine::LineRenderer>();
    if (lr) {
        // DrawLine moves only point 1, so point 0 stays at this position.
        lr->positions.assign(2, transform()->position());
        lr->startColor = engine::Color::White();
        lr->endColor = engine::Color::White();
    }

    listDistanceRope = DistanceRopeTable();
    UpdateDistance(engine::PlayerPrefs::GetInt(Tags::Rope, KeyDefaults::Rope));
}

void RopeController::Update() {
    DrawLine();
}

void RopeController::UpdateDistance(int lvl) {
    // Levels 0 to 38 read the table; -1 or 39 gets the fallback of 30.
    const bool inTable = lvl >= 0 && lvl < static_cast<int>(listDistanceRope.size());
    const float length = inTable ? listDistanceRope[static_cast<size_t>(lvl)] : kFallbackDistance;
    if (distanceJoint2D) distanceJoint2D->SetDistance(length);
}

void RopeController::DrawLine() {
    if (!lr || lr->positionCount() < 2 || !posEnd) return;
    const engine::Vector3 end = posEnd->transform()->position();
    lr->SetPosition(1, end);

    // Without an anchor or a joint the line still follows the drill but keeps its last colours.
    if (!posStart || !distanceJoint2D) return;
    // In the plane: the depth of a position plays no part.
    const engine::Vector3 start = posStart->transform()->position();
    const float d = std::hypot(end.x - start.x, end.y - start.y);
    // Measured from the anchor's present position, not from the line's point 0. A 15-unit hose
    // turns red at 14.75.
    if (d >= distanceJoint2D->distance() - kTautMargin) {
        lr->startColor = startColor;
        lr->endColor = endColor;
    } else if (lr->startColor != engine::Color::White()) {
        lr->startColor = engine::Color::White();
        lr->endColor = engine::Color::White();
    }
}

} // namespace game
