// The ore stock: the pile, its records, its prices and its save.
#include "game/city/StockOre.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/BalanceController.h"
#include "game/foundation/JsonHelper.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/Tags.h"

#include <algorithm>

namespace game {

namespace {

// Removes the first record of this ore, if any.
void Forget(std::vector<OreItem>& records, const engine::GameObject* ore) {
    // Without this guard a null ore would match the first record whose object is gone, since Get
    // gives null there as well.
    if (!ore) return;
    const auto found =
        std::find_if(records.begin(), records.end(), [ore](const OreItem& r) { return r.obj.Get() == ore; });
    if (found != records.end()) records.erase(found);
}

} // namespace

std::map<std::string, int32_t, std::less<>> StockOre::PriceTable() {
    return {{"Dirt", 10},     {"Stone", 16},      {"Coal", 28},       {"Iron", 48},
            {"Gold", 100},    {"Diamond", 120},   {"BigStone", 32},   {"BigCoal", 56},
            {"BigIron", 100}, {"RedStone", 120},  {"GreenStone", 140}, {"PinkDiamond", 160},
            {"BlueDiamond", 200}};
}

std::vector<int32_t> StockOre::ReadSavedKinds(std::string_view text) {
    return JsonHelper::FromJson<int32_t>(text);
}

void StockOre::Awake() {
    Instance = this;
    priceList = PriceTable();
    listCellOre.clear();
    engine::Transform* self = transform();
    // Must run before any ore is spawned: ores become children of this same transform, and they
    // would be taken for floor places if fewer than 25 existed.
    for (int i = 0; i < kFloorPlaces && i < self->childCount(); ++i) listCellOre.push_back(self->GetChild(i));
}

void StockOre::Start() {
    const std::string saved = engine::PlayerPrefs::GetString(Tags::StockOres, KeyDefaults::StockOres);
    int dropped = 0;
    // Replaying the kinds in saved order through AddSpawnOre rebuilds the pile, its records and
    // the cursor together.
    for (const int32_t kind : ReadSavedKinds(saved)) {
        if (!GetDetectPrefabOre(kind)) {
            ++dropped;
            continue;
        }
        AddSpawnOre(kind);
    }
    if (dropped > 0)
        engine::Debug::LogWarning("StockOre: " + std::to_string(dropped) +
                                  " saved ore(s) of a kind the stock has no template for were left out");
    // Set only after the whole pile is back, which is what allows SaveListOres to write.
    restored_ = true;
}

void StockOre::OnDestroy() {
    SaveListOres();
    engine::ClearInstance(Instance, this);
}

const engine::Prefab* StockOre::GetDetectPrefabOre(int idxOre) const {
    if (idxOre < 0 || static_cast<size_t>(idxOre) >= prefabsSpawnOres.size()) return nullptr;
    const engine::Prefab& prefab = prefabsSpawnOres[static_cast<size_t>(idxOre)];
    // An empty template slot counts as no template, the same as an index out of range.
    return prefab ? &prefab : nullptr;
}

engine::Vector3 StockOre::PlaceOf(const ShelfCursor& cursor) const {
    engine::Vector3 place{0.0f};
    if (cursor.x >= 0 && static_cast<size_t>(cursor.x) < listCellOre.size() && listCellOre[cursor.x])
        place = listCellOre[static_cast<size_t>(cursor.x)]->localPosition();
    // The cursor's row becomes height: the 27th ore of a fresh pile has cursor (1, 1), so it lies
    // on floor place 1, raised by 0.5.
    place.y += kLayerHeight * static_cast<float>(cursor.y);
    return place;
}

void StockOre::AddSpawnOre(int numbOre) {
    const engine::Prefab* prefab = GetDetectPrefabOre(numbOre);
    if (!prefab) return;
    engine::GameObject* ore = engine::Instantiate(*prefab, transform(), false);
    if (!ore) return;
    ore->transform()->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // The cursor names the next free place, so it is read here and advanced only once the ore lies
    // there.
    ore->transform()->SetLocalPosition(PlaceOf(cursorLastOre));
    oreItems.emplace_back(ore);
    // The pile and the records are separate lists: GetOre shortens only oreItems, while this entry
    // stays until SaleOre or SubtractOresFromList removes it.
    _oreItemsSave.push_back({ore, numbOre});
    cursorLastOre.Advance(kFloorPlaces, kLastLayer);
    spawnOreEvent.Invoke();
}

engine::GameObject* StockOre::GetOre() {
    while (!oreItems.empty()) {
        engine::GameObject* ore = oreItems.back().Get();
        oreItems.pop_back();
        // Steps back once for each entry removed, including those whose object is gone, so the
        // cursor keeps pace with the list.
        cursorLastOre.StepBack(kFloorPlaces);
        // An ore destroyed by something else only frees its place.
        if (ore) return ore;
    }
    return nullptr;
}

void StockOre::SaleOre(const std::vector<engine::GameObject*>& listObj) {
    int32_t total = 0;
    for (engine::GameObject* ore : listObj) {
        if (!ore) continue;
        // Prices are looked up by the object's tag, not by its record, so unrecorded ores count
        // too. One Diamond and one Coal make a single payment of 120 + 28 = 148.
        total = SaturatingAdd(total, GetPriceOre(ore->tag()));
        Forget(_oreItemsSave, ore);
    }
    if (!BalanceController::Instance) return;
    BalanceController::Instance->Add(total);
    OnPaid.Invoke(total);
}

void StockOre::SubtractOresFromList(const std::vector<engine::GameObject*>& listObj) {
    for (engine::GameObject* ore : listObj) Forget(_oreItemsSave, ore);
}

int StockOre::GetPriceOre(std::string_view tag) const {
    const auto found = priceList.find(tag);
    // The map's transparent comparator lets the string_view be looked up without building a
    // string.
    return found != priceList.end() ? found->second : kUnknownPrice;
}

void StockOre::SaveListOres() {
    if (!restored_) return;
    std::vector<int32_t> kinds;
    kinds.reserve(_oreItemsSave.size());
    // Only the kind is read, never the object, so a record still counts if its ore has already
    // been destroyed, for example while the scene is torn down.
    for (const OreItem& record : _oreItemsSave) kinds.push_back(record.typeOre);
    engine::PlayerPrefs::SetString(Tags::StockOres, JsonHelper::ToJson(kinds));
}

} // namespace game
