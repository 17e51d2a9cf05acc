#pragma once
// StockOre: the city's pile of raw ore, where the mine's production arrives (AddSpawnOre, one ore for
// every four pieces of a kind the mine sold). Carriers take ores from the top of the pile; the sale dock
// pays for them through the stock's price list; the refinery tells it which ones it refined. The stock
// keeps a record of every ore it made until the ore is sold or refined, and saves the kinds of those
// records under "StockOres" ({"Items":[3,3,4]}), so ores in a bag, on the refinery's shelf or at the
// dock are back on the pile after a restart. One in the city, reachable through Instance while it lives.
//
// The pile: 25 floor places (the stock's children 0 to 24) and 6 layers 0.5 apart; past 150 ores new
// ones cycle through the top layer's places.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/city/OreItem.h"
#include "game/city/ShelfCursor.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class StockOre : public engine::Component {
public:
    static inline StockOre* Instance = nullptr;

    static constexpr int kFloorPlaces = 25;
    static constexpr int kLastLayer = 5;
    static constexpr float kLayerHeight = 0.5f;
    static constexpr int32_t kUnknownPrice = 30;

    // Set in the scene: one template per ore kind in TypeTile order, each tagged with its kind's name.
    std::vector<engine::Prefab> prefabsSpawnOres;

    std::vector<engine::Transform*> listCellOre;            // the floor places
    std::vector<engine::Ref<engine::GameObject>> oreItems;  // the pile, oldest first; the last is the top
    std::vector<OreItem> _oreItemsSave;                     // what is saved
    ShelfCursor cursorLastOre;                              // the next place: floor place x, layer y
    engine::Event<> spawnOreEvent;                          // after every ore added to the pile
    std::map<std::string, int32_t, std::less<>> priceList;  // the city price of each raw kind

    // Adds one ore of kind `numbOre` (a TypeTile value) on the pile and records it; a kind without a
    // template adds and records nothing.
    void AddSpawnOre(int numbOre);
    // Takes the top ore off the pile for a carrier (it stays recorded); nullptr when the pile is empty.
    engine::GameObject* GetOre();
    // Pays the prices of these ores into the money wallet in one payment and forgets them (ores it never
    // recorded are paid too). The objects are left to the caller.
    void SaleOre(const std::vector<engine::GameObject*>& listObj);
    // The money of each sale, after the wallet has been paid (the pacing report counts it).
    static inline engine::Event<int32_t> OnPaid;
    // Forgets these ores without paying (the refinery refined them).
    void SubtractOresFromList(const std::vector<engine::GameObject*>& listObj);
    // The price list's entry for the tag, or 30 for a tag it does not hold.
    int GetPriceOre(std::string_view tag) const;
    // The template of kind idxOre; nullptr when there is none.
    const engine::Prefab* GetDetectPrefabOre(int idxOre) const;
    // Writes the kinds of the records under "StockOres". Nothing is written before the stock has read
    // the saved pile back (its Start): that would replace the pile it has yet to restore.
    void SaveListOres();

    // The kinds stored in a "StockOres" text, in order; a text that is not a list of integers gives none
    // (with JsonHelper's warning). Start rebuilds the pile from these.
    static std::vector<int32_t> ReadSavedKinds(std::string_view text);
    // The price list of raw ores.
    static std::map<std::string, int32_t, std::less<>> PriceTable();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The local position of the cursor's place (the stock's own origin for a missing floor place).
    engine::Vector3 PlaceOf(const ShelfCursor& cursor) const;

    bool restored_ = false;
};

} // namespace game
