// drillville_levelgen: writes the game's fifteen mine levels as Tiled maps, the ores tileset and its tile
// pictures.
//
//     drillville_levelgen [--seed N] [--out DIR] [--preview DIR]
//
// --seed   the level seed (default 20261223, the seed of the checked-in levels)
// --out    where level_00.tmj .. level_14.tmj, ores.tsj and tiles/*.png go (default assets/levels)
// --preview also writes level_XX.png overviews at 8 pixels per cell into DIR (not for the assets): the
//          boxes in yellow, the gem crystals as cyan dots, the reaches the tool counts with at rope levels 1
//          and 5 and at the top level as dotted arcs round the drill's start (see Reach below); and
//          tiles.png, every tile picture enlarged
//
// The same seed always gives byte-identical files: all choices come from our own splitmix64 sequences
// and integer arithmetic. A per-level summary goes to standard output; the tool exits with 1 when a level
// breaks one of the rules below (a tuning mistake, not bad input).
//
// Grid. A map is W (odd) columns by H rows. Tiled column tx is the game's column c = tx - (W - 1) / 2,
// Tiled row ty the game's row r = -1 - ty: the top row lies just under the surface and the middle column
// is the shaft, under the drill's start at (0, 1). A cell (c, r) spans x from c - 0.5 to c + 0.5 and y from
// r to r + 1.
//
// Reach. The tool measures every reach from the drill's start at (0, 1): a cell is within a rope level's
// reach when its centre lies within the hose's length (15 units at rope level 1, 2.5 more a level, 100 at
// level 35) of that point. The game counts the hose the same way, nearly: it hangs from the head frame's
// pulley and runs over a guide at the shaft's mouth, at (0.37, 1) (content::kHoseAnchorX and kHoseGuideY in
// src/content/scenes/MineHaulage.h), and the rope keeps the drill's centre within the hose's length of the
// guide.
//
// Tile healths. A cell starts with health | 25 (a bitwise OR) and every blade hit takes the blade's
// damage: 25 for the first shovel tier ("Shovel_1"), then 35, 50, 60, 75, 80. Every health below has the
// bits of 25 set already (health mod 32 is 25, 27, 29 or 31), so the starting health is the configured
// one and the cell's darkening starts from full brightness.
//
//     tile          health   hits at 25 / 35 / 50 / 80   why
//     Dirt              25        1 /  1 /  1 /  1      the ground breaks at one hit of the first shovel:
//     Stone             25        1 /  1 /  1 /  1      on a 9-column field a new player must dig about
//                                                        a cell a second to finish level 0 in 3-6 minutes
//     Coal              27        2 /  1 /  1 /  1      ores get tougher with their price (7 .. 50)
//     Iron              57        3 /  2 /  2 /  1
//     Gold              89        4 /  3 /  2 /  2
//     Diamond          121        5 /  4 /  3 /  2
//     RedStone         153        7 /  5 /  4 /  2
//     GreenStone       185        8 /  6 /  4 /  3
//     PinkDiamond      217        9 /  7 /  5 /  3
//     BlueDiamond      249       10 /  8 /  5 /  4      the deepest prize: worth a shovel upgrade
//   These were set with the automatic player (docs/BALANCE.md): one and two steps tougher, level 0 took
//   the bot nine to ten minutes.
//     BigStone         121        5 jackhammer hits at the first bit (25)
//     BigCoal          185        8
//     BigIron          249       10
//     None               0        never dug (the game ignores None tiles; also the wall look, id 14)
//
// Dig rate at the start. A new drill carries two first-tier shovels (cells 1 and 3); a cell takes a hit
// only from a blade other than the one that hit it last, so the two blades take turns and a cell in
// contact takes about two hits per turn of the drill head. Under load the head turns only about half a turn
// a second at the first engine level (the angular drag in src/content/prefabs/DrillVehicle.h keeps it
// there), so straight down the drill sinks about 0.6 cells a second through the top ground: 12 cells in its
// first 20 s of digging on level 0, and fewer when it cuts sideways. At that rate level 0's 250 cells,
// mostly dirt and stone with coal and iron, take some seven or eight minutes of digging, plus the cart's
// trips (100 pieces, about 20 s away) and the first upgrades. The jackhammer hits about six times
// a second while its bit rests on a big tile, so big tiles take one to two seconds each once the player
// has switched tools and aimed. Upgraded shovels (35 .. 80) halve to quarter the hits of the deep ores.
//
// Level design rules.
// - Size: every level is 11 columns wide (walls included: the walls at columns -5 and 5, the diggable
//   columns -4 .. 4), so that on a phone held upright the mine camera shows the whole diggable width with
//   half a wall each side, ten cells across the screen. Levels grow deeper instead: level i has
//   60 + round(40 i / 14) rows (60 .. 100, the bottom wall included). The shop sells the hose up to rope
//   level 35, 100 units; the deepest level's bottom row lies just under that reach from (0, 1) at the
//   shaft. Ores and boxes lie within 99.5 units of (0, 1);
//   the bottom corners of the deepest field beyond that hold only dirt and stone.
// - Walls: the leftmost and rightmost columns and the bottom row are undiggable (tile 14).
// - Ground: dirt near the top, turning to stone with depth in soft noise blobs (10 % stone in the top
//   rows, 82 % from row 40 down), so every level opens with quick dirt. No ore lies in the shaft column's
//   top 5 rows: the first dig straight down goes through dirt and stone.
// - Unbreakable rock (tile 13): clusters of 1 to 6 cells, 0.4 % of the field at level 0 up to 2 % at
//   level 14, two cells clear of the walls, the bottom and each other, and none in the shaft column or
//   beside it in the top 15 rows, so the first dig straight down works. In the nine diggable columns
//   that leaves the rock columns -2 .. 2: the two columns along each wall are open in every row, and no
//   cluster is big enough to shut in a cell. The tool checks both: no row is rock from wall to wall, and
//   a walk from the shaft's top through diggable and empty cells reaches every diggable cell.
// - Ores by depth band (permille of the depth, band middle +- half height, at level 0): coal 230 +- 190,
//   iron 380 +- 190, gold 540 +- 170, diamond 640 +- 150, red stone 700 +- 130 (from level 2),
//   green stone 760 +- 120 (from 4), pink diamond 830 +- 110 (from 6), blue diamond 900 +- 90 (from 8).
//   They are painted as veins (coal, iron: long walks along the layers) and small clusters (gold and the
//   gems) until each fills 8 % (coal) down to 2.4 % (blue diamond) of its band; later levels move the
//   bands up to 15 % shallower and fill them up to 70 % more. The deepest kind a level holds reaches
//   down to the bottom. Ores make 10 to 12 % of the diggable cells on the first levels and about 19 % on
//   level 14; the rest is dirt and stone. Level 0's gold and diamonds start around the 25-unit reach
//   and run below the target's rows: a reason to buy more hose.
// - Big tiles from level 1 on (none on level 0): single cells, pairs and 2 x 2 blocks, 0.5 % of the field
//   at level 1 up to 1.8 % at level 14, never in the shaft's top 15 rows. On level 1 one lies within the
//   starting hose's reach (the tool checks it): touching it hands the player the jackhammer.
// - Fortune boxes: one on level 0 (rows 8 to 12, within the starting hose's reach), two or three on
//   later levels (three from level 5), one per depth band between a tenth and nine tenths of the depth.
//   Each sits in an empty pocket of one or two columns by two rows, on solid ground.
// - Completion targets (kProgress in LevelLayout.cpp, the one table to tune): 250 on level 0 (past the
//   tutorial's go-up hint at the 244th piece), then 290, 330, 360 ... 580 on level 14: from about half
//   the diggable cells to about two thirds, as the deeper, tougher ores and the longer cart trips make
//   each cell slower. No target may pass 70 % of its level's diggable cells or the cells the top rope
//   level reaches.
// - Paid for: each target must lie within the hose a player can buy by then. The tool plays the levels
//   in turn (Campaign below): upgrade levels carry over, the player starts with the starting 750 and
//   rope level 1, digs the nearest cells first, sells each at the cart's price, and spends the 750 and
//   half of every sale on rope levels at the drill shop's prices as the hose runs short. The summary's
//   "rope" column is the rope level the model ends each level with, "left" the hose money it has over;
//   a level that the model cannot finish breaks the rule. On level 0 the 750 buys rope level 5
//   (150 + 160 + 170 + 180), about 214 cells; the first sales pay for levels 6 and 7 (30 units) and the
//   rest of the 250. At least 100 cells (a full cart) must lie within the starting 15 units.
// - Gem crystals (the object layer "gems"): point objects "Gem" with the int properties "numberGem"
//   (0, 1, 2 ...) and "gems" (5 for a small crystal, 25 for a big one), in the box pockets' empty cells
//   but never on a box's own cell, the big ones deepest. The gems per level are a designed economy
//   (PlanOfLevel in LevelLayout.cpp tells why): 10 on level 0, 20 on level 1, 60 on levels 2-6 and 125
//   on levels 7-14, so that every crystal up to an island's last level pays for the next island on the
//   world map (25, then 300, then 1000). The crystals dig no cell of their own and draw from a random
//   sequence of their own, after every other pass: adding them left the tiles, boxes and targets as
//   they were. The summary shows each level's gems, its crystals and the gems so far.
#include "LevelLayout.h"
#include "Png.h"
#include "SealedCells.h"
#include "TileArt.h"
#include "Tiles.h"

#include "engine/store/Json.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/mine/CarController.h"
#include "game/upgrades/DrillPrice.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {
namespace {

namespace fs = std::filesystem;
using engine::Json;

constexpr uint64_t kDefaultSeed = 20261223;
// The world map's islands by gems: after an island's last level, every gem so far must pay for the next
// island and the islands before it (island 1 for 25, island 2 for 300, island 3 for 1000).
constexpr std::array<std::pair<int, int>, 3> kIslandGemsNeeded = {
    {{1, 25}, {6, 25 + 300}, {14, 25 + 300 + 1000}}};
constexpr int kLevelCount = 15;
constexpr const char* kTiledVersion = "1.10.2";
constexpr const char* kFormatVersion = "1.10";

struct TileInfo {
    const char* image; // file name under tiles/, without .png
    const char* typeOre;
    int health;
    bool isBig;
};

// The ores tileset, by tile id (see the table above).
constexpr std::array<TileInfo, kTileCount> kTiles = {{
    {"Dirt", "Dirt", 25, false},
    {"Stone", "Stone", 25, false},
    {"Coal", "Coal", 27, false},
    {"Iron", "Iron", 57, false},
    {"Gold", "Gold", 89, false},
    {"Diamond", "Diamond", 121, false},
    {"RedStone", "RedStone", 153, false},
    {"GreenStone", "GreenStone", 185, false},
    {"PinkDiamond", "PinkDiamond", 217, false},
    {"BlueDiamond", "BlueDiamond", 249, false},
    {"BigStone", "BigStone", 121, true},
    {"BigCoal", "BigCoal", 185, true},
    {"BigIron", "BigIron", 249, true},
    {"None", "None", 0, false},
    {"NoneWall", "None", 0, false},
}};

Json Property(const char* name, const char* type, Json value) {
    Json p = Json::object();
    p["name"] = name;
    p["type"] = type;
    p["value"] = std::move(value);
    return p;
}

bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    return bool(out);
}

std::string TilesetJson() {
    Json tiles = Json::array();
    for (int id = 0; id < kTileCount; ++id) {
        const TileInfo& info = kTiles[size_t(id)];
        Json tile = Json::object();
        tile["id"] = id;
        tile["image"] = std::string("tiles/") + info.image + ".png";
        tile["imageheight"] = kTileSize;
        tile["imagewidth"] = kTileSize;
        tile["properties"] =
            Json::array({Property("health", "int", info.health), Property("isBig", "bool", info.isBig),
                         Property("typeOre", "string", info.typeOre)});
        tiles.push_back(std::move(tile));
    }
    Json ts = Json::object();
    ts["columns"] = 0;
    ts["grid"] = Json::object({{"height", 1}, {"orientation", "orthogonal"}, {"width", 1}});
    ts["margin"] = 0;
    ts["name"] = "ores";
    ts["spacing"] = 0;
    ts["tilecount"] = kTileCount;
    ts["tiledversion"] = kTiledVersion;
    ts["tileheight"] = kTileSize;
    ts["tiles"] = std::move(tiles);
    ts["tilewidth"] = kTileSize;
    ts["type"] = "tileset";
    ts["version"] = kFormatVersion;
    return ts.dump(1) + "\n";
}

// A point object of an object layer, at (x, y) in the map's pixels.
Json PointObject(int id, const char* name, Json properties, Json x, Json y) {
    Json o = Json::object();
    o["height"] = 0;
    o["id"] = id;
    o["name"] = name;
    o["point"] = true;
    o["properties"] = std::move(properties);
    o["rotation"] = 0;
    o["type"] = "";
    o["visible"] = true;
    o["width"] = 0;
    o["x"] = std::move(x);
    o["y"] = std::move(y);
    return o;
}

// An object layer holding `objects`.
Json ObjectLayer(int id, const char* name, Json objects) {
    Json layer = Json::object();
    layer["draworder"] = "topdown";
    layer["id"] = id;
    layer["name"] = name;
    layer["objects"] = std::move(objects);
    layer["opacity"] = 1;
    layer["type"] = "objectgroup";
    layer["visible"] = true;
    layer["x"] = 0;
    layer["y"] = 0;
    return layer;
}

// The map in Tiled's JSON form. The tile layer's data is written one map row per line, which nlohmann's
// printer cannot do, so the document carries a marker there that is replaced after printing.
std::string MapJson(const Level& level) {
    constexpr const char* kDataMarker = "@ground-data@";
    Json ground = Json::object();
    ground["data"] = kDataMarker;
    ground["height"] = level.height;
    ground["id"] = 1;
    ground["name"] = "ground";
    ground["opacity"] = 1;
    ground["type"] = "tilelayer";
    ground["visible"] = true;
    ground["width"] = level.width;
    ground["x"] = 0;
    ground["y"] = 0;

    Json objects = Json::array();
    for (size_t k = 0; k < level.boxes.size(); ++k) {
        const FortuneBox& box = level.boxes[k];
        // The cell's centre, in pixels.
        objects.push_back(PointObject(int(k) + 1, "BoxFortune", Json::array({Property("numberBox", "int", int(k))}),
                                      box.tx * kTileSize + kTileSize / 2, box.ty * kTileSize + kTileSize / 2));
    }
    Json boxes = ObjectLayer(2, "boxes", std::move(objects));

    Json gemObjects = Json::array();
    for (size_t k = 0; k < level.gems.size(); ++k) {
        const GemCrystal& gem = level.gems[k];
        gemObjects.push_back(PointObject(
            int(level.boxes.size() + k) + 1, "Gem",
            Json::array({Property("gems", "int", gem.gems), Property("numberGem", "int", int(k))}), gem.px, gem.py));
    }
    Json gems = ObjectLayer(3, "gems", std::move(gemObjects));

    Json map = Json::object();
    map["compressionlevel"] = -1;
    map["height"] = level.height;
    map["infinite"] = false;
    map["layers"] = Json::array({std::move(ground), std::move(boxes), std::move(gems)});
    map["nextlayerid"] = 4;
    map["nextobjectid"] = int(level.boxes.size() + level.gems.size()) + 1;
    map["orientation"] = "orthogonal";
    map["properties"] = Json::array({Property("progressCoutTile", "int", level.progress)});
    map["renderorder"] = "right-down";
    map["tiledversion"] = kTiledVersion;
    map["tileheight"] = kTileSize;
    map["tilesets"] = Json::array({Json::object({{"firstgid", 1}, {"source", "ores.tsj"}})});
    map["tilewidth"] = kTileSize;
    map["type"] = "map";
    map["version"] = kFormatVersion;
    map["width"] = level.width;

    std::string text = map.dump(1);
    const std::string quoted = std::string("\"") + kDataMarker + "\"";
    const size_t at = text.find(quoted);
    const size_t lineStart = text.rfind('\n', at) + 1;
    const std::string indent(text.find_first_not_of(' ', lineStart) - lineStart, ' ');
    std::string data = "[\n";
    for (int ty = 0; ty < level.height; ++ty) {
        data += indent + " ";
        for (int tx = 0; tx < level.width; ++tx) {
            data += std::to_string(level.At(tx, ty) + 1); // gid: 0 empty, else id + 1
            if (tx + 1 < level.width || ty + 1 < level.height) data += ',';
        }
        data += '\n';
    }
    data += indent + "]";
    text.replace(at, quoted.size(), data);
    return text + "\n";
}

// Counts the summary reports and the checks use.
struct Stats {
    int diggable = 0;  // non-empty, non-None cells
    int within15 = 0;  // of them, centres within 15 units of (0, 1): the starting hose, as the tool reaches
    int within25 = 0;  // 25 units: rope level 5, what the starting 750 buys
    int withinMax = 0; // 100 units: rope level 35
    int rocks = 0;     // None cells inside the field
    int big = 0;
    int sealed = 0;    // diggable cells that no way through diggable and empty cells joins to the shaft's top
};

// The diggable cells that rock shuts in (see SealedCells.h).
int SealedCells(const Level& level) {
    auto open = [&](int tx, int ty) {
        const int t = level.At(tx, ty);
        return t == Empty || IsDiggable(t);
    };
    auto diggable = [&](int tx, int ty) { return IsDiggable(level.At(tx, ty)); };
    return levelgen::SealedCells(level.width, level.height, open, diggable);
}

Stats Measure(const Level& level) {
    Stats s;
    for (int ty = 0; ty < level.height; ++ty)
        for (int tx = 0; tx < level.width; ++tx) {
            const int t = level.At(tx, ty);
            if (t == None) ++s.rocks;
            if (!IsDiggable(t)) continue;
            ++s.diggable;
            if (IsBig(t)) ++s.big;
            const int64_t r4 = level.Reach4(tx, ty);
            s.within15 += r4 <= RopeReach4(1);
            s.within25 += r4 <= RopeReach4(5);
            s.withinMax += r4 <= RopeReach4(kMaxRopeLevel);
        }
    s.sealed = SealedCells(level);
    return s;
}

// Campaign: the hose a player can pay for, level after level. The player starts with the game's
// starting money and the first rope level, and upgrade levels carry over from level to level. On each
// level the model digs the cells nearest the drill's start first (in a nine-column field that is row by
// row), sells each at the cart's price for its kind, and puts the starting money and half of every sale
// into hose (the other half goes to the engine, the shovels and the cart); it buys the next rope level,
// at the drill shop's price, whenever the next cell lies beyond the hose it has. A level whose target
// cannot be dug that way asks for more hose than its ground pays for.
class Campaign {
public:
    // Plays one level; true when its target is dug. rope() is the rope level it ended with.
    bool Play(const Level& level) {
        struct Cell {
            int64_t reach4;
            int price;
        };
        const std::map<std::string, int> prices = game::CarController::PriceTable();
        std::vector<Cell> cells;
        for (int ty = 0; ty < level.height; ++ty)
            for (int tx = 0; tx < level.width; ++tx) {
                const int t = level.At(tx, ty);
                if (!IsDiggable(t)) continue;
                const auto price = prices.find(KindName(t));
                cells.push_back({level.Reach4(tx, ty), price != prices.end() ? price->second : 0});
            }
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Cell& a, const Cell& b) { return a.reach4 < b.reach4; });
        int dug = 0;
        for (const Cell& cell : cells) {
            if (dug >= level.progress) break;
            while (cell.reach4 > RopeReach4(rope_)) {
                if (rope_ >= kMaxRopeLevel) return false;
                const int64_t price = game::DrillPrice::GetShopPrice(rope_ - 1, game::Tags::Rope);
                if (Money() < price) return false;
                spent_ += price;
                ++rope_;
            }
            earned_ += cell.price;
            ++dug;
        }
        return dug >= level.progress;
    }

    int rope() const { return rope_; }
    // What the model holds for hose now.
    int64_t Money() const { return game::KeyDefaults::Balance + earned_ * kHoseSharePercent / 100 - spent_; }

private:
    static constexpr int64_t kHoseSharePercent = 50;
    static std::string KindName(int tile) { return kTiles[size_t(tile)].typeOre; }

    int rope_ = game::KeyDefaults::Rope;
    int64_t earned_ = 0; // the sales so far
    int64_t spent_ = 0;  // on hose
};

// The rules every level must keep; returns the broken ones. `paid` tells whether the campaign's hose
// reached the level's target.
std::vector<std::string> Check(const Level& level, const Stats& s, bool paid) {
    std::vector<std::string> errors;
    auto fail = [&](const std::string& what) {
        errors.push_back("level " + std::to_string(level.index) + ": " + what);
    };
    if (level.width != kLevelWidth) fail("not " + std::to_string(kLevelWidth) + " columns wide");
    for (int ty = 0; ty < level.height; ++ty)
        if (!IsUndiggable(level.At(0, ty)) || !IsUndiggable(level.At(level.width - 1, ty)))
            fail("side wall open");
    for (int tx = 0; tx < level.width; ++tx)
        if (!IsUndiggable(level.At(tx, level.height - 1))) fail("bottom open");
    const int shaft = (level.width - 1) / 2;
    for (int ty = 0; ty < std::min(15, level.height - 1); ++ty)
        if (!IsDiggable(level.At(shaft, ty)) || IsBig(level.At(shaft, ty)))
            fail("shaft blocked near the top");
    for (int ty = 0; ty + 1 < level.height; ++ty) {
        bool open = false;
        for (int tx = 1; tx + 1 < level.width; ++tx)
            open |= !IsUndiggable(level.At(tx, ty));
        if (!open) fail("row " + std::to_string(ty) + " is rock from wall to wall");
    }
    if (s.sealed > 0) fail(std::to_string(s.sealed) + " diggable cells sealed off by rock");
    const size_t wantBoxes = level.index == 0 ? 1 : 2;
    if (level.boxes.size() < wantBoxes || level.boxes.size() > 3) fail("wrong number of fortune boxes");
    for (const FortuneBox& box : level.boxes)
        if (level.At(box.tx, box.ty) != Empty) fail("a fortune box's cell is not empty");
    int gems = 0, smallestDeep = -1;
    for (size_t k = 0; k < level.gems.size(); ++k) {
        const GemCrystal& gem = level.gems[k];
        gems += gem.gems;
        if (gem.gems != kSmallGem && gem.gems != kBigGem) fail("a gem crystal is neither small nor big");
        const int tx = gem.px / kTileSize, ty = gem.py / kTileSize;
        if (gem.px < 0 || gem.py < 0 || tx >= level.width || ty >= level.height ||
            level.At(tx, ty) != Empty) {
            fail("gem crystal " + std::to_string(k) + " is not in an empty cell");
            continue;
        }
        for (const FortuneBox& box : level.boxes)
            if (box.tx == tx && box.ty == ty)
                fail("gem crystal " + std::to_string(k) + " lies on a fortune box");
        for (size_t j = 0; j < k; ++j) {
            const GemCrystal& other = level.gems[j];
            const bool sameCell = other.px / kTileSize == tx && other.py / kTileSize == ty;
            if (other.px == gem.px && other.py == gem.py)
                fail("two gem crystals on one spot");
            else if (sameCell && (gem.gems == kBigGem || other.gems == kBigGem))
                fail("a big gem crystal shares its cell");
        }
        // The big crystals lie no shallower than the small ones.
        if (gem.gems == kSmallGem)
            smallestDeep = std::max(smallestDeep, ty);
        else if (ty < smallestDeep)
            fail("a big gem crystal lies above a small one");
    }
    if (gems != GemsOfLevel(level.index))
        fail(std::to_string(gems) + " gems in the crystals, not the plan's " +
             std::to_string(GemsOfLevel(level.index)));
    if (level.index == 0 && s.big > 0) fail("big tiles on the first level");
    if (level.progress * 10 > s.diggable * 7) fail("target above 70 % of the diggable cells");
    if (level.progress > s.withinMax) fail("target above the cells the top rope reaches");
    if (!paid) fail("target beyond the hose that the level's sales pay for");
    if (level.index == 0) {
        if (level.progress <= 244) fail("target not past the tutorial's 244th piece");
        if (s.within15 < 100) fail("fewer than 100 cells within 15 units");
        for (const FortuneBox& box : level.boxes)
            if (level.Reach4(box.tx, box.ty) > RopeReach4(1)) fail("the fortune box lies beyond the first hose");
    }
    if (level.index == 1) {
        bool teaching = false;
        for (int ty = 0; ty < level.height; ++ty)
            for (int tx = 0; tx < level.width; ++tx)
                teaching |= IsBig(level.At(tx, ty)) && level.Reach4(tx, ty) <= RopeReach4(1);
        if (!teaching) fail("no big tile within the first hose's reach");
    }
    return errors;
}

// A picture of the whole level at 8 pixels per cell, for checking the design by eye.
Image Preview(const Level& level, const std::vector<Image>& tiles) {
    constexpr int P = 8;
    Image image(level.width * P, level.height * P, {22, 19, 26, 255});
    for (int ty = 0; ty < level.height; ++ty)
        for (int tx = 0; tx < level.width; ++tx) {
            const int t = level.At(tx, ty);
            if (t == Empty) continue;
            const Image& art = tiles[size_t(t)];
            const Rgba flat = TileColor(t);
            for (int py = 0; py < P; ++py)
                for (int px = 0; px < P; ++px) {
                    if (flat.a != 0) {
                        // Ores as flat colour with a dark rim, so the veins stand out.
                        const bool rim = px == 0 || py == 0 || px == P - 1 || py == P - 1;
                        image.at(tx * P + px, ty * P + py) =
                            rim ? Rgba{uint8_t(flat.r / 2), uint8_t(flat.g / 2), uint8_t(flat.b / 2), 255}
                                : flat;
                        continue;
                    }
                    // Average the block of the tile picture this pixel stands for.
                    const int block = kTileSize / P;
                    int r = 0, g = 0, b = 0;
                    for (int y = 0; y < block; ++y)
                        for (int x = 0; x < block; ++x) {
                            const Rgba& c = art.at(px * block + x, py * block + y);
                            r += c.r, g += c.g, b += c.b;
                        }
                    const int n = block * block;
                    image.at(tx * P + px, ty * P + py) = {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n),
                                                          255};
                }
        }
    for (const FortuneBox& box : level.boxes)
        for (int py = 0; py < P; ++py)
            for (int px = 0; px < P; ++px)
                image.at(box.tx * P + px, box.ty * P + py) = {255, 214, 40, 255};
    // Gem crystals as cyan dots, 2 px for a small one and 4 px for a big one.
    for (const GemCrystal& gem : level.gems) {
        const int r = gem.gems == kBigGem ? 2 : 1, cx = gem.px * P / kTileSize, cy = gem.py * P / kTileSize;
        for (int py = cy - r; py < cy + r; ++py)
            for (int px = cx - r; px < cx + r; ++px)
                image.at(px, py) = {80, 235, 255, 255};
    }
    // Dotted arcs: the reaches the tool counts with at rope levels 1 (15), 5 (25) and 35 (100), round the
    // drill's start (0, 1).
    const int half = (level.width - 1) / 2;
    for (int py = 0; py < image.height; ++py)
        for (int px = 0; px < image.width; ++px) {
            const double x = px / double(P) - half - 0.5 + 0.5 / P, y = -(py / double(P)) - 0.5 / P;
            const double d = std::sqrt(x * x + (y - 1) * (y - 1));
            for (double reach : {15.0, 25.0, 100.0})
                if (std::abs(d - reach) < 0.13 && (px + py) % 3 == 0) image.at(px, py) = {255, 255, 255, 255};
        }
    return image;
}

// All tile pictures side by side, enlarged: 5 per row, 6 screen pixels per tile pixel.
Image TileSheet(const std::vector<Image>& tiles) {
    constexpr int S = 6, Gap = 8, PerRow = 5;
    const int rows = (int(tiles.size()) + PerRow - 1) / PerRow;
    const int cell = kTileSize * S + Gap;
    Image sheet(PerRow * cell + Gap, rows * cell + Gap, {22, 19, 26, 255});
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int ox = Gap + int(i) % PerRow * cell, oy = Gap + int(i) / PerRow * cell;
        for (int y = 0; y < kTileSize * S; ++y)
            for (int x = 0; x < kTileSize * S; ++x)
                sheet.at(ox + x, oy + y) = tiles[i].at(x / S, y / S);
    }
    return sheet;
}

int Usage(int code) {
    (code == 0 ? std::cout : std::cerr)
        << "usage: drillville_levelgen [--seed N] [--out DIR] [--preview DIR]\n"
           "  --seed N       level seed (default "
        << kDefaultSeed
        << ")\n"
           "  --out DIR      output folder (default assets/levels)\n"
           "  --preview DIR  also write an 8 px per cell overview of every level into DIR\n";
    return code;
}

int Run(int argc, char** argv) {
    uint64_t seed = kDefaultSeed;
    fs::path out = "assets/levels";
    fs::path preview;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return Usage(0);
        if (i + 1 >= argc) return Usage(2);
        const std::string_view value = argv[++i];
        if (arg == "--seed") {
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc() || end != value.data() + value.size()) return Usage(2);
        } else if (arg == "--out") {
            out = value;
        } else if (arg == "--preview") {
            preview = value;
        } else {
            return Usage(2);
        }
    }

    std::error_code ec;
    fs::create_directories(out / "tiles", ec);
    if (!preview.empty()) fs::create_directories(preview, ec);
    bool written = true;

    std::vector<Image> art;
    for (int id = 0; id < kTileCount; ++id) {
        art.push_back(DrawTile(id));
        written &= WritePng(out / "tiles" / (std::string(kTiles[size_t(id)].image) + ".png"), art.back());
    }
    written &= WriteText(out / "ores.tsj", TilesetJson());
    if (!preview.empty()) written &= WritePng(preview / "tiles.png", TileSheet(art));

    std::vector<std::string> errors;
    Campaign campaign;
    int gemsSoFar = 0;
    std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
    std::printf("level   size    diggable  <=15  <=25  <=100  target  rope  left  boxes (rows)   rocks  big"
                "  gems (crystals)  all gems\n");
    for (int index = 0; index < kLevelCount; ++index) {
        const Level level = GenerateLevel(index, seed);
        const Stats s = Measure(level);
        const bool paid = campaign.Play(level);
        std::string boxRows;
        for (const FortuneBox& box : level.boxes)
            boxRows += (boxRows.empty() ? "" : ",") + std::to_string(box.ty);
        int gems = 0;
        for (const GemCrystal& gem : level.gems)
            gems += gem.gems;
        gemsSoFar += gems;
        std::printf(
            "%5d  %3dx%-3d  %8d  %4d  %4d  %5d  %6d  %4d  %4lld  %zu (%s)%*s%5d  %3d  %4d (%zu)%*s%8d\n",
            index, level.width, level.height, s.diggable, s.within15, s.within25, s.withinMax, level.progress,
            campaign.rope(), static_cast<long long>(campaign.Money()), level.boxes.size(), boxRows.c_str(),
            int(12 - boxRows.size()), "", s.rocks, s.big, gems, level.gems.size(),
            level.gems.size() < 10 ? 8 : 7, "", gemsSoFar);
        for (std::string& e : Check(level, s, paid))
            errors.push_back(std::move(e));
        // The world map's islands: every crystal up to an island's last level pays for the next island.
        for (const auto& [lastLevel, price] : kIslandGemsNeeded)
            if (index == lastLevel && gemsSoFar < price)
                errors.push_back("level " + std::to_string(index) + ": all gems so far, " +
                                 std::to_string(gemsSoFar) + ", do not open the next island (" +
                                 std::to_string(price) + ")");
        char name[32];
        std::snprintf(name, sizeof name, "level_%02d", index);
        written &= WriteText(out / (std::string(name) + ".tmj"), MapJson(level));
        if (!preview.empty())
            written &= WritePng(preview / (std::string(name) + ".png"), Preview(level, art));
    }
    if (!written) {
        std::cerr << "drillville_levelgen: could not write the files under " << out << "\n";
        return 1;
    }
    for (const std::string& e : errors)
        std::cerr << "drillville_levelgen: " << e << "\n";
    return errors.empty() ? 0 : 1;
}

} // namespace
} // namespace levelgen

int main(int argc, char** argv) {
    return levelgen::Run(argc, argv);
}
