// The refinery's output shelf: making refined ores, taking, selling and the saved shelf.
#include "game/city/FactoryDiamondOutput.h"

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

// Keeps the refined ores in two lists with different lifetimes. PutOre adds to both the shelf and
// the saved records, GetOre removes an ore from the shelf only, and SaleOre removes its record
// when it is sold. Start replays the saved raw tags through PutOre, and OnDestroy writes the
// remaining ones back. Raw tags choose the template, while refined tags set the price.
int FactoryDiamondOutput::OutputIndex(std::string_view inputTag) {
    if (inputTag == Tags::RedStone) return 1;
    if (inputTag == Tags::GreenStone) return 2;
    if (inputTag == Tags::PinkDiamond) return 3;
    if (inputTag == Tags::BlueDiamond) return 4;
    return 0; // "Diamond", and whatever else was handed in
}

std::vector<std::string> FactoryDiamondOutput::ReadSavedTags(std::string_view text) {
    return JsonHelper::FromJson<std::string>(text);
}

void FactoryDiamondOutput::Awake() {
    Instance = this;
    listCellOre.clear();
    engine::Transform* self = transform();
    for (int i = 1; i <= kPlaces && i < self->childCount(); ++i) listCellOre.push_back(self->GetChild(i));
    shelfHolder_ = self->childCount() > 0 ? self->GetChild(0)->gameObject() : nullptr;
}

engine::Transform* FactoryDiamondOutput::ShelfHolder() const {
    return shelfHolder_ ? shelfHolder_->transform() : transform();
}

void FactoryDiamondOutput::Start() {
    const std::string saved =
        engine::PlayerPrefs::GetString(Tags::FactoryDiamondOutput, KeyDefaults::FactoryDiamondOutput);
    for (const std::string& tag : ReadSavedTags(saved)) PutOre(tag);
    // Set only after the replay: SaveListOres does nothing until then, so an output destroyed
    // before Start cannot replace the saved shelf with an empty list.
    restored_ = true;
}

void FactoryDiamondOutput::OnDestroy() {
    SaveListOres();
    engine::ClearInstance(Instance, this);
}

engine::Vector3 FactoryDiamondOutput::PlaceOf(const ShelfCursor& cursor) const {
    engine::Vector3 place{0.0f};
    if (cursor.x >= 0 && static_cast<size_t>(cursor.x) < listCellOre.size() && listCellOre[cursor.x])
        place = listCellOre[static_cast<size_t>(cursor.x)]->localPosition();
    // Each row sits 0.5 behind the one before: row 3 is 1.5 back from the place in the first row.
    place.z -= kRowDepth * static_cast<float>(cursor.y);
    return place;
}

bool FactoryDiamondOutput::PutOre(std::string_view inputTag) {
    if (oreItems.size() >= static_cast<size_t>(kCapacity)) return false;
    const size_t index = static_cast<size_t>(OutputIndex(inputTag));
    if (index >= listPrefabsOutputOre.size() || !listPrefabsOutputOre[index]) return false;
    engine::GameObject* ore = engine::Instantiate(listPrefabsOutputOre[index], transform(), false);
    // Each refusal comes before the lists, the count and the cursor change, so a failed call
    // leaves them as they were.
    if (!ore) return false;
    oreItems.emplace_back(ore);
    // The raw tag is recorded, not the refined one, because Start hands it back to PutOre, which
    // picks the template from raw tags.
    _oreItemsSave.push_back({ore, std::string(inputTag)});
    ore->transform()->SetParent(ShelfHolder(), true);
    ore->transform()->SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    ore->transform()->SetLocalPosition(PlaceOf(cursorLastOre));
    if (curIdx <= kCapacity - 1) ++curIdx;
    cursorLastOre.Advance(kPlaces, kLastRow);
    return true;
}

engine::GameObject* FactoryDiamondOutput::GetOre() {
    if (curIdx <= 0 || static_cast<size_t>(curIdx - 1) >= oreItems.size()) return nullptr;
    // curIdx is a count, so the top ore is one below it: with 3 ores on the shelf, index 2 is
    // taken.
    const auto top = oreItems.begin() + (curIdx - 1);
    engine::GameObject* ore = top->Get();
    --curIdx;
    // The cursor steps back with the count, so the next PutOre fills the place just freed.
    cursorLastOre.StepBack(kPlaces);
    oreItems.erase(top);
    return ore;
}

void FactoryDiamondOutput::SaleOre(const std::vector<engine::GameObject*>& listObj) {
    int32_t total = 0;
    for (engine::GameObject* ore : listObj) {
        if (!ore) continue;
        // A tag without a price adds 0, yet its record is still removed below. At the default
        // prices, one refined Diamond and one refined BlueDiamond make 150 + 250 = 400.
        total = SaturatingAdd(total, GetPriceOre(ore->tag()));
        // Matched by object, not by tag, since several records can share the same raw tag.
        const auto found = std::find_if(_oreItemsSave.begin(), _oreItemsSave.end(),
                                        [ore](const OreItemFactory& r) { return r.obj.Get() == ore; });
        if (found != _oreItemsSave.end()) _oreItemsSave.erase(found);
    }
    if (!BalanceController::Instance) return;
    BalanceController::Instance->Add(total);
    OnPaid.Invoke(total);
}

int FactoryDiamondOutput::GetPriceOre(std::string_view tag) const {
    if (tag == Tags::DiamondRefined) return priceDiamond;
    if (tag == Tags::RedStoneRefined) return priceRedStone;
    if (tag == Tags::GreenStoneRefined) return priceGreenStone;
    if (tag == Tags::PinkDiamondRefined) return pricePinkDiamond;
    if (tag == Tags::BlueDiamondRefined) return priceBlueDiamond;
    return 0;
}

void FactoryDiamondOutput::SaveListOres() {
    if (!restored_) return;
    std::vector<std::string> tags;
    tags.reserve(_oreItemsSave.size());
    // One entry per record, repeats included, in the order the ores were made.
    for (const OreItemFactory& record : _oreItemsSave) tags.push_back(record.typeOre);
    engine::PlayerPrefs::SetString(Tags::FactoryDiamondOutput, JsonHelper::ToJson(tags));
}

} // namespace game
