#pragma once
// Loads the mine's levels from Tiled maps (JSON .tmj with the tileset ores.tsj) into level records.
//
// Cell placement: a map of odd width W puts its Tiled column tx at grid column tx - (W - 1) / 2 (so the
// middle column is the shaft column 0) and its Tiled row ty (0 = top) at grid row -1 - ty (the top row
// lies just under the surface at y = 0). Fortune boxes are the point objects of the object layer "boxes",
// numbered by their int property "numberBox" (0, 1, 2 ... without gaps), placed at the centre of the
// cell under the point. Gem pickups are the point objects "Gem" of the object layer "gems", numbered by
// their int property "numberGem" (0, 1, 2 ... without gaps) and granting their int property "gems" (1 to
// 1000) once the drill touches them; they stay where the point lies (small ones share a cell). Tiles carry
// the properties "typeOre" (a kind's name, or its number), "health" (int) and "isBig" (bool). The map
// property "progressCoutTile" (int) is the level's target.
//
// A missing or malformed file never stops the game: the loader logs "level <file>: <what is wrong>" and
// that level has no record.

#include "engine/core/Math.h"
#include "engine/store/Json.h"
#include "engine/tilemap/Tilemap.h"
#include "game/mine/LevelItem.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

constexpr int kLevelCount = 15;

struct LevelBox {
    int numberBox = 0;
    engine::Vector3Int cell;
};

struct LevelGem {
    int numberGem = 0;
    int gems = 0;             // what picking it up grants
    engine::Vector3Int cell;  // the cell under the point
    engine::Vector3 position; // the point in the level's space (the grid puts column 0 on x = 0)
};

struct LevelData {
    std::string file; // the file name, for logs
    int width = 0;
    int height = 0;
    int progressCoutTile = 0;
    std::vector<engine::Vector3Int> cells; // every cell holding a tile, with its tile in `tiles`
    std::vector<engine::TilePtr> tiles;
    std::vector<LevelBox> boxes; // in box-number order
    std::vector<LevelGem> gems;  // in gem-number order
};

// The grid cell of a Tiled map cell.
constexpr engine::Vector3Int TiledToCell(int tx, int ty, int width) {
    return {tx - (width - 1) / 2, -1 - ty, 0};
}

// The level's point of a place in Tiled cells (fractional: cx from the left edge, cy from the top): cell
// (tx, ty) spans x from its column - 0.5 to + 0.5 and y from its row to row + 1.
inline engine::Vector3 TiledToWorld(double cx, double cy, int width) {
    return {static_cast<float>(cx - (width - 1) / 2 - 0.5), static_cast<float>(-cy), 0.0f};
}

// Reads tilesets once per file, so every level shares the same tile assets.
class LevelLoader {
public:
    // Reads the map file at `path` and loads it as LoadText does.
    std::optional<LevelData> Load(const std::string& path);
    // Loads a map from its text: `path` names it in logs, and its external tilesets are read relative to
    // the folder of `path`.
    std::optional<LevelData> LoadText(std::string_view mapText, const std::string& path);
    // Every external tileset of the maps loaded from now on is read from this text instead of its file
    // (for tools and tests that hold the texts themselves).
    void UseTilesetText(std::string text);

private:
    struct Tileset {
        std::vector<engine::TilePtr> tiles; // by local tile id; null for ids without a tile
    };
    // A tileset file, read once; throws the loader's error when it cannot be used.
    std::shared_ptr<const Tileset> LoadTileset(const std::string& path);
    // The tiles of a tileset object (a file's or one embedded in a map); `name` names it in errors.
    static std::shared_ptr<const Tileset> ReadTileset(const engine::Json& owner, const std::string& name);
    std::map<std::string, std::shared_ptr<const Tileset>> tilesets_;
    std::optional<std::string> tilesetText_;
};

// "level_00.tmj" ... "level_14.tmj".
std::string LevelFileName(int index);

// The level files of a folder as records by level index (a record without a template for a level that
// did not load). Not cached.
std::vector<game::LevelItem> LoadLevelItems(const std::string& levelsDir);

// The game's levels from <assets>/levels, loaded on first use and kept for the run.
const std::vector<game::LevelItem>& GameLevels();

// The template that builds a level's object: "Level_<index>" holding the grid "Grid" (its Tilemap placed
// so that column 0 is centred on x = 0), the fortune boxes "BoxFortune_<k>" and the gem pickups "Gem_<k>".
engine::Prefab LevelPrefab(std::shared_ptr<const LevelData> level, int index);

} // namespace content
