#pragma once
// A headless engine for game tests: a fresh install (empty store, no analytics events, audio not paused,
// the services' built-in configuration), the game's real scenes registered and the services hub created,
// as when the game starts.

#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/tilemap/Tilemap.h"
#include "game/mine/LevelItem.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/ServicesConfig.h"

#include <string>
#include <vector>

namespace testing_support {

class GameFixture : public EngineFixture {
protected:
    GameFixture();
    ~GameFixture() override;

    // Events of the analytics sink of this kind (and id, when given).
    int CountEvents(const std::string& kind, const std::string& id = {}) const;
    const std::vector<game::AnalyticsEvent>& events() const;

    // Starts a new run of the same install with this services configuration: the engine restarts, the
    // scenes are registered and the hub is made again; the store is kept, as on a device.
    void NewRun(const game::ServicesConfig& config);

    // The active scene's build index, -1 with none.
    int ActiveScene() const;

    // Loads the real mine scene with the stored level and runs a second of it: the drill is back at its
    // saved place (0.5 s in) and has settled.
    void EnterMineScene();

    // The object of this name under the mine's canvas, the drill vehicle or the services hub (null when none), and
    // whether it is shown.
    static engine::GameObject* Named(const std::string& name);
    static bool Shown(const std::string& name);
};

// A small level for lifecycle tests: a field of dirt `width` columns (centred on the shaft) by `depth`
// rows under the surface, completed by `target` dug cells.
game::LevelItem SmallLevel(int target, int width = 9, int depth = 6);

// Digs a cell as the tile field does: empties it and records it with the running LoadManager.
void Dig(engine::Vector3Int cell);

} // namespace testing_support
