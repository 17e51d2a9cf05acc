#pragma once
// TilemapCollider2D: the physics shape of the Tilemap on the same object: one box per cell that holds a
// tile, all on one static body (or on the body above it, like any collider). Cells that change are
// added or removed at once, batch by batch, without rebuilding the rest.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Collider2D.h"

#include <unordered_map>

namespace engine {

class Tilemap;

class TilemapCollider2D : public Collider2D {
public:
    // The boxes in the physics world now.
    int shapeCount() const { return static_cast<int>(cells_.size()); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void BuildShapes(detail::FixtureBuilder& builder) override;

private:
    friend class PhysicsSystem2D;
    void ForEachFixture(const std::function<void(b2Fixture*)>& visit) const override;
    void AdoptFixtures(std::vector<b2Fixture*>) override {} // kept by cell as they are built
    void ForgetFixtures() override { cells_.clear(); }
    void OnTilesChanged(const std::vector<Vector3Int>& cells);

    Ref<Tilemap> tilemap_; // the grid beside it; may be destroyed before the collider
    ListenerId listener_ = 0;
    std::unordered_map<Vector3Int, b2Fixture*> cells_;
};

} // namespace engine
