#pragma once
// RopeController: the hose from the surface down to the drill vehicle. A rope joint between the anchor and
// the drill keeps the drill within the hose's length, which grows with the rope upgrade; the hose is drawn
// as a straight line from where the anchor stood at start to the drill, and shows red while it is pulled
// (nearly) taut. One per level, reachable through Instance while it lives.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class DistanceJoint2D;
class GameObject;
class LineRenderer;
} // namespace engine

namespace game {

class RopeController : public engine::Component {
public:
    static inline RopeController* Instance = nullptr;

    // Set in the scene.
    engine::Ref<engine::GameObject> posStart;             // the anchor
    engine::Ref<engine::GameObject> posEnd;               // the hose's end at the drill
    engine::Ref<engine::DistanceJoint2D> distanceJoint2D; // its distance is the hose's length

    // Taken from this object at start.
    engine::Ref<engine::LineRenderer> lr;

    // The hose's colours while taut: deep red at the anchor, paler at the drill.
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();

    std::vector<float> listDistanceRope; // hose length by rope level

    // The hose's length for rope level `lvl`, at once; the drill shop calls it after a rope upgrade.
    void UpdateDistance(int lvl);
    // Moves the hose's end to the drill and colours it by how taut it is.
    void DrawLine();

    // Hose length by rope level, 39 entries: 15 at levels 0 and 1, 2.5 more a level up to 100 at 35, then
    // 105, 110 and 120.
    static std::vector<float> DistanceRopeTable();
    // The length of a level outside the table.
    static constexpr float kFallbackDistance = 30.0f;
    // The hose shows red from this close to its full length.
    static constexpr float kTautMargin = 0.25f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace game
