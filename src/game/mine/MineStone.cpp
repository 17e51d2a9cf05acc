// The mine stone's count.
#include "game/mine/MineStone.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "game/city/StockOre.h"
#include "game/foundation/TypeTile.h"

namespace game {

// Each object entering the trigger has its tag counted, a completed stack's number goes to
// StockOre, and the object is destroyed whether or not it completed one.
void MineStone::Awake() {
    Instance = this;
}

void MineStone::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

void MineStone::Start() {
    listCountOre.clear();
}

void MineStone::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    // This tests that a number came back, not its value, so a kind numbered 0 still reaches the
    // stock.
    if (const std::optional<int> kind = CheckIsFullStack(other->gameObject()->tag()); kind && StockOre::Instance)
        StockOre::Instance->AddSpawnOre(*kind);
    engine::Destroy(other->gameObject());
}

std::optional<int> MineStone::CheckIsFullStack(const std::string& tagOre) {
    auto found = listCountOre.find(tagOre);
    if (found == listCountOre.end()) {
        listCountOre.emplace(tagOre, 1);
        return std::nullopt;
    }
    // The first piece was stored as 1, so later ones make 2, 3, then 4; after the reset to 0, four
    // more are needed.
    if (++found->second < 4) return std::nullopt;
    found->second = 0;
    const std::optional<TypeTile> kind = TypeTileFromName(tagOre);
    if (!kind) return std::nullopt;
    return static_cast<int>(*kind);
}

} // namespace game
