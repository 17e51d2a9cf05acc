// Fuzzes the level loader on a Tiled map and its tileset. The input is the map's text, then a line
// "--- tileset ---", then the tileset's text (every external tileset of the map reads that text; with
// no such line it is empty). A level that loads keeps the loader's promises: an odd width, every
// cell inside the map with a tile, boxes numbered 0, 1, 2 ... on the map, gem pickups numbered 0, 1,
// 2 ... on the map, each granting 1 to 1000 gems.
#include "FuzzTarget.h"

#include "content/levels/LevelLoader.h"

#include <string>

namespace fuzz {
namespace {

constexpr std::string_view kSeparator = "\n--- tileset ---\n";

void LevelLoaderEntry(const uint8_t* data, size_t size) {
    SilenceLog();
    const std::string_view text = Text(data, size);
    const size_t cut = text.find(kSeparator);
    content::LevelLoader loader;
    // Always a given text, so that a map never makes the fuzzer read files.
    loader.UseTilesetText(cut == std::string_view::npos ? std::string()
                                                        : std::string(text.substr(cut + kSeparator.size())));
    const std::optional<content::LevelData> level =
        loader.LoadText(text.substr(0, cut), "fuzz/levels/level_00.tmj");
    if (!level) return;

    Require(level->file == "level_00.tmj", "the level is named by its file");
    Require(level->width > 0 && level->width % 2 == 1 && level->height > 0,
            "a level has an odd width and a height");
    Require(level->progressCoutTile > 0, "a level's target is positive");
    Require(level->cells.size() == level->tiles.size(), "every cell has its tile");
    Require(level->cells.size() <= static_cast<size_t>(level->width) * static_cast<size_t>(level->height),
            "no more cells than the map holds");
    const int half = (level->width - 1) / 2;
    auto onMap = [&](const engine::Vector3Int& c) {
        return c.x >= -half && c.x <= half && c.y <= -1 && c.y >= -level->height && c.z == 0;
    };
    for (size_t i = 0; i < level->cells.size(); ++i) {
        Require(onMap(level->cells[i]), "every cell lies on the map");
        Require(level->tiles[i] != nullptr, "every cell's tile exists");
    }
    for (size_t k = 0; k < level->boxes.size(); ++k) {
        Require(level->boxes[k].numberBox == static_cast<int>(k), "boxes are numbered 0, 1, 2 ... in order");
        Require(onMap(level->boxes[k].cell), "every box lies on the map");
    }
    for (size_t k = 0; k < level->gems.size(); ++k) {
        const content::LevelGem& gem = level->gems[k];
        Require(gem.numberGem == static_cast<int>(k), "gems are numbered 0, 1, 2 ... in order");
        Require(gem.gems >= 1 && gem.gems <= 1000, "a gem pickup grants 1 to 1000 gems");
        Require(onMap(gem.cell), "every gem lies on the map");
        // Its point lies in its cell: x from the column - 0.5 to + 0.5, y from the row to the row + 1.
        Require(gem.position.x >= static_cast<float>(gem.cell.x) - 0.5f &&
                    gem.position.x <= static_cast<float>(gem.cell.x) + 0.5f &&
                    gem.position.y >= static_cast<float>(gem.cell.y) &&
                    gem.position.y <= static_cast<float>(gem.cell.y) + 1.0f,
                "every gem's point lies in its cell");
    }
}

} // namespace
} // namespace fuzz

DRILLVILLE_FUZZ_TARGET("level_loader", fuzz::LevelLoaderEntry)
