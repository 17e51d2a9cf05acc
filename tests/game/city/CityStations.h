#pragma once
// Small city stations for tests, built the way the city scene builds them: plain objects with children
// for the places, ore templates that make a tagged object, and a money wallet. Every builder runs inside a
// scene build (LoadScene) or makes objects in the active scene.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/city/StockOre.h"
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
