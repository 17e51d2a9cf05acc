// Fuzzes the reader of the ore stock's saved pile ("StockOres", {"Items":[3,3,4]}) and what the stock
// builds from it: any text gives a list of kinds (none when it is not a list of integers) that reads back
// the same once written, and a stock started on a tiny engine with that text in the store makes exactly
// one ore per kind it has a template for, in order, never more ores than the list is long, and saves
// back exactly those kinds.
#include "FuzzTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/city/StockOre.h"
#include "game/foundation/JsonHelper.h"
#include "game/foundation/TypeTile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {
namespace {

// Templates for the first 11 kinds only (Dirt .. BigStone), so saved kinds without one show up too.
constexpr int kTemplates = 11;

void StockOresEntry(const uint8_t* data, size_t size) {
    SilenceLog();
    const std::string_view text = Text(data, size);
    const std::vector<int32_t> kinds = game::StockOre::ReadSavedKinds(text);
    Require(game::StockOre::ReadSavedKinds(game::JsonHelper::ToJson(kinds)) == kinds,
            "a read pile reads back the same once written");
    std::vector<int32_t> kept;
    for (const int32_t kind : kinds)
        if (kind >= 0 && kind < kTemplates) kept.push_back(kind);

    engine::PlayerPrefs::OpenInMemory();
    engine::PlayerPrefs::SetString("StockOres", text);
    std::string saved;
    {
        engine::Engine engine;
        game::StockOre* stock = nullptr;
        engine::SceneManager::RegisterScene(3, "city", [&stock](engine::Scene&) {
            engine::GameObject* go = engine::GameObject::Create("stockOre");
            for (int i = 0; i < game::StockOre::kFloorPlaces; ++i)
                engine::GameObject::Create("cell", go->transform())
                    ->transform()
                    ->SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
            stock = go->AddComponent<game::StockOre>();
            for (int k = 0; k < kTemplates; ++k) {
                const std::string tag(game::TypeTileName(static_cast<game::TypeTile>(k)));
                stock->prefabsSpawnOres.push_back([tag] {
                    engine::GameObject* ore = engine::GameObject::Create(tag);
                    ore->SetTag(tag);
                    return ore;
                });
            }
        });
        engine::SceneManager::LoadSceneAsync(3);
        engine.RunFrames(2);
        Require(stock != nullptr, "the stock is built");
        Require(stock->oreItems.size() <= kinds.size(), "the pile never holds more ores than the list is long");
        Require(stock->oreItems.size() == kept.size(), "one ore for every saved kind that has a template");
        for (size_t i = 0; i < kept.size(); ++i)
            Require(stock->oreItems[i] &&
                        stock->oreItems[i]->tag() == game::TypeTileName(static_cast<game::TypeTile>(kept[i])),
                    "the pile comes back in its saved order");
        const engine::Vector3 top = stock->oreItems.empty() ? engine::Vector3(0.0f)
                                                            : stock->oreItems.back()->transform()->localPosition();
        Require(top.y <= game::StockOre::kLayerHeight * game::StockOre::kLastLayer, "no ore above the top layer");
    }
    // The stock saved itself when the engine shut down.
    saved = engine::PlayerPrefs::GetString("StockOres");
    Require(game::StockOre::ReadSavedKinds(saved) == kept, "the saved pile is the kinds that were rebuilt");
    engine::PlayerPrefs::Close();
}

} // namespace
} // namespace fuzz

DRILLVILLE_FUZZ_TARGET("stock_ores", fuzz::StockOresEntry)
