#pragma once
// Small city stations for tests, built the way the city scene builds them: plain objects with children
// for the places, ore templates that make a tagged object, and a money wallet. Every builder runs inside a
// scene build (LoadScene) or makes objects in the active scene.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/city/FactoryDiamond.h"
#include "game/city/FactoryDiamondOutput.h"
#include "game/city/StockOre.h"
#include "game/city/StockSale.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/BalanceController.h"
#include "game/foundation/TypeTile.h"
#include "engine/store/PlayerPrefs.h"

#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

namespace city_test {

// A template of an ore: an object named and tagged `tag`.
inline engine::Prefab OreTemplate(const std::string& tag) {
    return [tag] {
        engine::GameObject* ore = engine::GameObject::Create(tag);
        ore->SetTag(tag);
        return ore;
    };
}

// A loose ore, as a carrier's bag holds it.
inline engine::GameObject* LooseOre(const std::string& tag, engine::Transform* parent = nullptr) {
    engine::GameObject* ore = engine::GameObject::Create(tag, parent);
    ore->SetTag(tag);
    return ore;
}

// `count` children named "<prefix><i>", child i at (i, 0, 0) plus `offset`.
inline void AddPlaces(engine::GameObject* station, const std::string& prefix, int count,
                      engine::Vector3 offset = engine::Vector3(0.0f)) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* place = engine::GameObject::Create(prefix + std::to_string(i), station->transform());
        place->transform()->SetLocalPosition(engine::Vector3(static_cast<float>(i), 0.0f, 0.0f) + offset);
    }
}

// The stock at (100, 0, 0): children 0 to 24 are its floor places, at (i, 0, 3); templates for the first
// `kinds` ore kinds.
inline game::StockOre* BuildStock(int kinds = 13) {
    engine::GameObject* go = engine::GameObject::Create("stockOre");
    go->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    AddPlaces(go, "cell", 25, {0.0f, 0.0f, 3.0f});
    auto* stock = go->AddComponent<game::StockOre>();
    for (int k = 0; k < kinds; ++k)
        stock->prefabsSpawnOres.push_back(OreTemplate(std::string(game::TypeTileName(static_cast<game::TypeTile>(k)))));
    return stock;
}

inline game::BalanceController* BuildWallet() {
    return engine::GameObject::Create("wallet")->AddComponent<game::BalanceController>();
}

// The refinery's output at (0, 0, 50): child 0 holds the ores, children 1 to 9 are the places at
// (i + 1, 0, 2), with the five refined templates.
inline game::FactoryDiamondOutput* BuildOutput() {
    engine::GameObject* go = engine::GameObject::Create("factoryDiamondOutput");
    go->transform()->SetPosition({0.0f, 0.0f, 50.0f});
    engine::GameObject::Create("ores", go->transform());
    AddPlaces(go, "place", 9, {1.0f, 0.0f, 2.0f});
    auto* output = go->AddComponent<game::FactoryDiamondOutput>();
    for (const char* tag : {"DiamondRefined", "RedStoneRefined", "GreenStoneRefined", "PinkDiamondRefined",
                            "BlueDiamondRefined"})
        output->listPrefabsOutputOre.push_back(OreTemplate(tag));
    return output;
}

// The refinery's input at (20, 0, 0), laid out like the output, wired to the stock and the output (either
// may be null), with its machine point, bar, label and help panel.
inline game::FactoryDiamond* BuildInput(game::StockOre* stock, game::FactoryDiamondOutput* output) {
    engine::GameObject* go = engine::GameObject::Create("factoryDiamond");
    go->transform()->SetPosition({20.0f, 0.0f, 0.0f});
    engine::GameObject::Create("ores", go->transform());
    AddPlaces(go, "place", 9, {1.0f, 0.0f, 2.0f});
    auto* input = go->AddComponent<game::FactoryDiamond>();
    input->stockOre = stock;
    input->factoryDiamondOutput = output;
    engine::GameObject* machine = engine::GameObject::Create("factoryPos");
    machine->transform()->SetPosition({20.0f, 1.0f, 10.0f});
    input->factoryPos = machine->transform();
    engine::GameObject* bar = engine::GameObject::Create("fillProcessRefining");
    bar->transform()->SetLocalScale({0.0f, 0.75f, 0.2f});
    input->fillProcessRefining = bar->transform();
    input->loadOreText = engine::GameObject::Create("loadOreText")->AddComponent<engine::Text>();
    input->panelTutorFactoryUI = engine::GameObject::Create("panelTutorFactoryUI");
    input->panelTutorFactoryUI->SetActive(false);
    return input;
}

// A short clip of silence.
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    return engine::AudioClip::Create(name, std::vector<int16_t>(static_cast<size_t>(seconds * 8000.0f), 0), 8000);
}

// The sale dock at (0, 0, -20): child 0 holds the shelf ores, child 1 is its trigger, children 2 to 26 the
// shelf places at (i - 2, 0, 1). The car at (23, 0, -30) with no parent, its load area "carCells" 1 above
// it with `carPlaces` load places at (0.3 k, 0, 0), two wheels, a sound source with a looping clip of its
// own, the two clips, the label and the money burst.
inline game::StockSale* BuildDock(game::StockOre* stock, game::FactoryDiamondOutput* output, int carPlaces = 15) {
    engine::GameObject* car = engine::GameObject::Create("carPos");
    car->transform()->SetPosition({23.0f, 0.0f, -30.0f});
    engine::GameObject* cells = engine::GameObject::Create("carCellsPos", car->transform());
    cells->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    engine::GameObject::Create("load", cells->transform());
    for (int k = 1; k <= carPlaces; ++k)
        engine::GameObject::Create("carPlace" + std::to_string(k), cells->transform())
            ->transform()
            ->SetLocalPosition({0.3f * static_cast<float>(k), 0.0f, 0.0f});
    auto* sound = car->AddComponent<engine::AudioSource>();
    sound->clip = Clip("carDriving", 2.0f);
    sound->loop = true;

    engine::GameObject* go = engine::GameObject::Create("stockSale");
    go->transform()->SetPosition({0.0f, 0.0f, -20.0f});
    engine::GameObject::Create("ores", go->transform());
    engine::GameObject::Create("trigger", go->transform());
    AddPlaces(go, "shelf", 25, {0.0f, 0.0f, 1.0f});
    auto* dock = go->AddComponent<game::StockSale>();
    dock->stockOre = stock;
    dock->factoryDiamondOutput = output;
    dock->carPos = car->transform();
    dock->carCellsPos = cells->transform();
    dock->audioSourceCar = sound;
    dock->startEngineSound = Clip("startEngine", 0.5f);
    dock->purchaseCashSound = Clip("purchaseCash", 0.5f);
    dock->carWheel1 = engine::GameObject::Create("carWheel1", car->transform())->transform();
    dock->carWheel2 = engine::GameObject::Create("carWheel2", car->transform())->transform();
    dock->carLoadText = engine::GameObject::Create("carLoadText")->AddComponent<engine::Text>();
    dock->psCashSaleCar = engine::GameObject::Create("psCashSaleCar")->AddComponent<engine::ParticleSystem>();
    return dock;
}

// Hears every payment into the wallet: while it lives the store is a file of its own (only file stores tell
// of their writes), and each write records the stored balance. Nothing but the wallet writes during a
// sale, so `balances` lists the balance after each payment.
class Payments {
public:
    Payments() : dir_(std::filesystem::temp_directory_path() /
                      ("drillville-city-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_))) {
        std::filesystem::remove_all(dir_);
        engine::PlayerPrefs::Open(dir_.string());
        heard_ = &balances;
        engine::PlayerPrefs::SetWriteListener([] { heard_->push_back(engine::PlayerPrefs::GetInt("Balance")); });
    }
    ~Payments() {
        engine::PlayerPrefs::SetWriteListener(nullptr);
        heard_ = nullptr;
        engine::PlayerPrefs::OpenInMemory();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Payments(const Payments&) = delete;
    Payments& operator=(const Payments&) = delete;

    std::vector<int> balances;

private:
    static inline std::vector<int>* heard_ = nullptr;
    static inline int serial_ = 0;
    std::filesystem::path dir_;
};

} // namespace city_test
