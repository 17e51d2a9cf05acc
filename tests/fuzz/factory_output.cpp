// Fuzzes the reader of the refinery output's saved shelf ("FactoryDiamondOutput",
// {"Items":["Diamond","BlueDiamond"]}) and what the output builds from it: any text gives a list of raw
// tags (none when it is not a list of texts) that reads back the same once written, and an output
// started on a tiny engine with that text in the store holds one refined ore per saved tag up to its 45
// places (a refined Diamond for a tag it does not know), never more than the list is long, and saves
// back the tags it kept.
#include "FuzzTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/city/FactoryDiamondOutput.h"
#include "game/foundation/JsonHelper.h"

#include <algorithm>
#include <string>
#include <vector>

namespace fuzz {
namespace {

const char* const kRefined[] = {"DiamondRefined", "RedStoneRefined", "GreenStoneRefined", "PinkDiamondRefined",
                                "BlueDiamondRefined"};

void FactoryOutputEntry(const uint8_t* data, size_t size) {
    SilenceLog();
    const std::string_view text = Text(data, size);
    const std::vector<std::string> tags = game::FactoryDiamondOutput::ReadSavedTags(text);
    Require(game::FactoryDiamondOutput::ReadSavedTags(game::JsonHelper::ToJson(tags)) == tags,
            "a read shelf reads back the same once written");
    const std::vector<std::string> kept(
        tags.begin(), tags.begin() + static_cast<std::ptrdiff_t>(
                                         std::min(tags.size(), size_t{game::FactoryDiamondOutput::kCapacity})));

    engine::PlayerPrefs::OpenInMemory();
    engine::PlayerPrefs::SetString("FactoryDiamondOutput", text);
    {
        engine::Engine engine;
        game::FactoryDiamondOutput* output = nullptr;
        engine::SceneManager::RegisterScene(3, "city", [&output](engine::Scene&) {
            engine::GameObject* go = engine::GameObject::Create("factoryDiamondOutput");
            engine::GameObject::Create("ores", go->transform());
            for (int i = 0; i < game::FactoryDiamondOutput::kPlaces; ++i)
                engine::GameObject::Create("place", go->transform());
            output = go->AddComponent<game::FactoryDiamondOutput>();
            for (const char* tag : kRefined)
                output->listPrefabsOutputOre.push_back([tag] {
                    engine::GameObject* ore = engine::GameObject::Create(tag);
                    ore->SetTag(tag);
                    return ore;
                });
        });
        engine::SceneManager::LoadSceneAsync(3);
        engine.RunFrames(2);
        Require(output != nullptr, "the output is built");
        Require(output->oreItems.size() <= tags.size(), "the shelf never holds more ores than the list is long");
        Require(output->oreItems.size() == kept.size(), "one refined ore per saved tag, up to the shelf's places");
        Require(output->curIdx == static_cast<int32_t>(kept.size()), "the count follows the shelf");
        for (size_t i = 0; i < kept.size(); ++i)
            Require(output->oreItems[i] &&
                        output->oreItems[i]->tag() == kRefined[game::FactoryDiamondOutput::OutputIndex(kept[i])],
                    "each saved tag gives its refined ore, in order");
    }
    Require(game::FactoryDiamondOutput::ReadSavedTags(engine::PlayerPrefs::GetString("FactoryDiamondOutput")) == kept,
            "the saved shelf is the tags that were rebuilt");
    engine::PlayerPrefs::Close();
}

} // namespace
} // namespace fuzz

DRILLVILLE_FUZZ_TARGET("factory_output", fuzz::FactoryOutputEntry)
