#pragma once
// FactoryDiamondOutput: the refinery's output shelf. The refinery puts one refined ore here for every
// precious ore it refined (PutOre with the raw ore's tag); carriers take them from the top; the sale dock
// pays for them through the output's prices. Every refined ore is recorded with the raw tag it was made
// from until it is sold, and the records are saved under "FactoryDiamondOutput"
// ({"Items":["Diamond","BlueDiamond"]}), so refined ores in a bag or at the dock are back on the shelf
// after a restart. One in the city, reachable through Instance while it lives.
//
// The shelf: 9 places (children 1 to 9), rows 0.5 apart going back along z, 45 ores at most. Ores are
// children of child 0.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/city/OreItemFactory.h"
#include "game/city/ShelfCursor.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class FactoryDiamondOutput : public engine::Component {
public:
    static inline FactoryDiamondOutput* Instance = nullptr;

    static constexpr int kPlaces = 9;
    static constexpr int kLastRow = 5;
    static constexpr int kCapacity = 45;
    static constexpr float kRowDepth = 0.5f;

    std::vector<engine::Transform*> listCellOre;           // the shelf's places
    std::vector<engine::Ref<engine::GameObject>> oreItems; // refined ores on the shelf, oldest first
    // Set in the scene: the refined templates, "DiamondRefined", "RedStoneRefined", "GreenStoneRefined",
    // "PinkDiamondRefined", "BlueDiamondRefined" in that order.
    std::vector<engine::Prefab> listPrefabsOutputOre;
    std::vector<OreItemFactory> _oreItemsSave; // what is saved
    ShelfCursor cursorLastOre;
    int32_t curIdx = 0; // ores on the shelf
    int32_t priceDiamond = 150;
    int32_t priceRedStone = 150;
    int32_t priceGreenStone = 175;
    int32_t pricePinkDiamond = 200;
    int32_t priceBlueDiamond = 250;

    // Makes one refined ore for the raw tag `inputTag` on the shelf; false when the shelf is full or the
    // tag's template is missing.
    bool PutOre(std::string_view inputTag);
    // Takes the top refined ore for a carrier (it stays recorded); nullptr when the shelf is empty.
    engine::GameObject* GetOre();
    // Pays the prices of these ores into the money wallet in one payment and forgets them.
    void SaleOre(const std::vector<engine::GameObject*>& listObj);
    // The money of each sale, after the wallet has been paid (the pacing report counts it).
    static inline engine::Event<int32_t> OnPaid;
    // The price of a refined tag; 0 for any other tag.
    int GetPriceOre(std::string_view tag) const;
    // Writes the raw tags of the records under "FactoryDiamondOutput". Nothing is written before the
    // output has read the saved shelf back (its Start).
    void SaveListOres();

    // The template index for a raw tag: 0 "Diamond", 1 "RedStone", 2 "GreenStone", 3 "PinkDiamond",
    // 4 "BlueDiamond", and 0 for any other tag.
    static int OutputIndex(std::string_view inputTag);
    // The raw tags stored in a "FactoryDiamondOutput" text, in order; a text that is not a list of texts
    // gives none (with JsonHelper's warning). Start rebuilds the shelf from these.
    static std::vector<std::string> ReadSavedTags(std::string_view text);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Vector3 PlaceOf(const ShelfCursor& cursor) const;
    // Child 0 when the scene started (the ores' parent on the shelf), else the output itself.
    engine::Transform* ShelfHolder() const;

    engine::Ref<engine::GameObject> shelfHolder_;
    bool restored_ = false;
};

} // namespace game
