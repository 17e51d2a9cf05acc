// The game fixture and the small test level.
#include "support/GameFixture.h"

#include "content/levels/LevelLoader.h"
#include "content/prefabs/ServicesHub.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/mine/LoadManager.h"
#include "game/mine/TileOre.h"
#include "game/services/ProductAnalytics.h"
#include "game/services/ServicesConfig.h"

namespace testing_support {

// The base constructor has already opened the empty store and made the engine. The configuration
// is set before the hub is created, so the hub never starts under one left by an earlier test.
GameFixture::GameFixture() {
    game::AnalyticsSink::Clear();
    game::ProductAnalytics::ResetForTests();
    engine::AudioListener::SetPause(false);
    // The install's key (and so its A/B sample) is the same on every run of the tests.
    game::ServicesConfig config;
    config.deviceKeySeed = 1;
    game::ServicesConfig::SetCurrent(config);
    content::RegisterGameScenes();
    content::CreateServicesHub();
}

// Runs before the base destructor, so the engine is still alive here. These settings are static
// and would otherwise carry over into the next test in the process.
GameFixture::~GameFixture() {
    engine::AudioListener::SetPause(false);
    game::ServicesConfig::SetCurrent({});
    game::AnalyticsSink::Clear();
}

// An empty id matches every event of the kind, so events with an empty id can't be counted on
// their own.
int GameFixture::CountEvents(const std::string& kind, const std::string& id) const {
    int n = 0;
    for (const game::AnalyticsEvent& e : game::AnalyticsSink::events())
        n += e.kind == kind && (id.empty() || e.id == id);
    return n;
}

const std::vector<game::AnalyticsEvent>& GameFixture::events() const {
    return game::AnalyticsSink::events();
}

// The configuration changes first, so the old engine also shuts down under the new one. The
// analytics sink is not cleared here, so counts can span both runs.
void GameFixture::NewRun(const game::ServicesConfig& config) {
    game::ServicesConfig::SetCurrent(config);
    RestartEngine();
    content::RegisterGameScenes();
    content::CreateServicesHub();
}

int GameFixture::ActiveScene() const {
    return engine::SceneManager::GetActiveScene().buildIndex;
}

void GameFixture::EnterMineScene() {
    engine::SceneManager::LoadSceneAsync(content::kMineScene);
    Frames(2);
    Seconds(1.0);
}

// Roots are searched in the order listed and a missing one is skipped, so a name found under both
// Canvas and Drill gives the Canvas object.
engine::GameObject* GameFixture::Named(const std::string& name) {
    for (const char* rootName : {"Canvas", "Drill", "BrenmoorManager"})
        if (engine::GameObject* root = engine::GameObject::Find(rootName))
            if (engine::Transform* t = root->transform()->FindDeep(name)) return t->gameObject();
    return nullptr;
}

// False covers both a hidden object and a missing one; check Named as well when the difference
// matters.
bool GameFixture::Shown(const std::string& name) {
    engine::GameObject* go = Named(name);
    return go && go->activeInHierarchy();
}

// With the defaults, columns run from -4 to 4 and rows from -1 down to -6, giving 54 cells. They
// all share one TileOre, so changing its health changes the whole field.
game::LevelItem SmallLevel(int target, int width, int depth) {
    auto dirt = std::make_shared<game::TileOre>();
    dirt->health = 50;
    dirt->typeOre = game::TypeTile::Dirt;
    auto level = std::make_shared<content::LevelData>();
    level->width = width;
    level->height = depth;
    level->progressCoutTile = target;
    for (int c = -(width / 2); c <= width / 2; ++c)
        for (int r = -1; r >= -depth; --r) {
            // Cells and tiles are parallel lists: entry i of one belongs to entry i of the other,
            // so push to both together.
            level->cells.push_back({c, r, 0});
            level->tiles.push_back(dirt);
        }
    // Built by the game's own level template, so it is placed as the shipped levels are.
    return {content::LevelPrefab(level, 0), target};
}

// Does nothing when no LoadManager is running; without a tilemap the cell is still recorded.
void Dig(engine::Vector3Int cell) {
    game::LoadManager* manager = game::LoadManager::Instance;
    if (!manager) return;
    if (manager->tilemap) manager->tilemap->SetTile(cell, nullptr);
    manager->SaveTile(cell);
}

} // namespace testing_support
