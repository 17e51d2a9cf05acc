// Tests of the level generator: a seed always gives the same bytes, another seed other maps, the checked-in
// levels are what the generator writes today, and the checked-in maps keep the rules the game relies on
// (the field's shape, walls, the open shaft, no cell shut in by rock, box pockets, the gem crystals in
// them, targets within reach).
#include "engine/store/Json.h"
#include "game/foundation/TypeTile.h"
#include "levelgen/SealedCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using engine::Json;

const fs::path kCheckedIn = fs::path(DRILLVILLE_SOURCE_DIR) / "assets" / "levels";
constexpr int kLevels = 15;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A fresh folder under the system's temporary directory, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "drillville-levelgen-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Runs the generator into dir/out (its summary into dir/summary.txt); true when it exits with 0.
bool Generate(const TempDir& dir, const std::string& extraArgs = "") {
    const std::string command = std::string("'") + DRILLVILLE_LEVELGEN_PATH + "' " + extraArgs + " --out '" +
                                (dir.path() / "out").string() + "' > '" +
                                (dir.path() / "summary.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every file under root by its relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = ReadBytes(entry.path());
    return files;
}

std::string LevelName(int i) {
    return std::string("level_") + (i < 10 ? "0" : "") + std::to_string(i) + ".tmj";
}

// The files of `generated` that `other` lacks or holds with other bytes.
std::vector<std::string> Differences(const std::map<std::string, std::string>& generated,
                                     const std::map<std::string, std::string>& other) {
    std::vector<std::string> differ;
    for (const auto& [name, bytes] : generated) {
        const auto it = other.find(name);
        if (it == other.end() || it->second != bytes) differ.push_back(name);
    }
    return differ;
}

TEST(LevelGenerator, OneSeedGivesTheSameBytesAndTheCheckedInLevelsAreItsOutput) {
    TempDir first, second;
    ASSERT_FALSE(first.path().empty());
    ASSERT_FALSE(second.path().empty());
    ASSERT_TRUE(Generate(first)) << ReadBytes(first.path() / "summary.txt");
    ASSERT_TRUE(Generate(second, "--seed 20261223")) << ReadBytes(second.path() / "summary.txt");

    const auto generated = Tree(first.path() / "out");
    // 15 maps, the tileset and 15 tile pictures.
    ASSERT_EQ(generated.size(), 31u);
    EXPECT_EQ(generated, Tree(second.path() / "out")) << "the default seed is not 20261223, or a run differs";

    const std::vector<std::string> stale = Differences(generated, Tree(kCheckedIn));
    EXPECT_TRUE(stale.empty()) << "assets/levels is not the generator's output (" << stale.size()
                               << " files differ, first " << (stale.empty() ? "" : stale.front())
                               << "): re-run drillville_levelgen --out assets/levels";
}

TEST(LevelGenerator, AnotherSeedGivesOtherMapsWithTheSameTileset) {
    TempDir base, other;
    ASSERT_TRUE(Generate(base)) << ReadBytes(base.path() / "summary.txt");
    ASSERT_TRUE(Generate(other, "--seed 7")) << ReadBytes(other.path() / "summary.txt");
    const auto a = Tree(base.path() / "out"), b = Tree(other.path() / "out");
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        const bool isMap = name.ends_with(".tmj");
        EXPECT_EQ(bytes != b.at(name), isMap)
            << name << (isMap ? " is the same for both seeds" : " depends on the seed");
    }
}

// The member of a Tiled list (layers, properties) with this name; an empty object when there is none.
Json Named(const Json& list, const std::string& name) {
    for (const Json& item : list)
        if (item.value("name", "") == name) return item;
    return Json::object();
}

// What the game reads from the tileset: the kind, whether it is big, its health, by gid.
struct TileKind {
    std::string typeOre;
    bool isBig = false;
    int health = 0;
};

std::map<int, TileKind> ReadTileset(const fs::path& file) {
    std::map<int, TileKind> kinds;
    const auto ts = engine::ParseJson(ReadBytes(file));
    if (!ts) return kinds;
    for (const Json& tile : ts->value("tiles", Json::array())) {
        TileKind kind;
        for (const Json& p : tile.value("properties", Json::array())) {
            const std::string name = p.value("name", "");
            if (name == "typeOre") kind.typeOre = p.value("value", "");
            if (name == "isBig") kind.isBig = p.value("value", false);
            if (name == "health") kind.health = p.value("value", 0);
        }
        kinds[1 + tile.value("id", -2)] = kind; // the maps use firstgid 1
    }
    return kinds;
}

TEST(LevelGenerator, CheckedInTilesetNamesEveryKindByItsNumber) {
    auto ts = engine::ParseJson(ReadBytes(kCheckedIn / "ores.tsj"));
    ASSERT_TRUE(ts.has_value());
    EXPECT_EQ((*ts)["name"], "ores");
    EXPECT_EQ((*ts)["tilewidth"], 32);
    EXPECT_EQ((*ts)["tileheight"], 32);
    for (Json tile : (*ts)["tiles"]) {
        ASSERT_EQ(tile["properties"].size(), 3u) << tile["id"];
        // A picture that exists and is 32 x 32 (the width and height of a PNG's IHDR).
        const std::string image = tile.value("image", "");
        const std::string png = ReadBytes(kCheckedIn / image);
        ASSERT_GE(png.size(), 24u) << image;
        EXPECT_EQ(png.substr(12, 12), std::string("IHDR\0\0\0\x20\0\0\0\x20", 12)) << image;
    }
    const auto kinds = ReadTileset(kCheckedIn / "ores.tsj");
    ASSERT_GE(kinds.size(), 14u);
    for (int id = 0; id < 14; ++id) {
        const TileKind& kind = kinds.at(1 + id);
        EXPECT_EQ(kind.typeOre, game::TypeTileName(game::TypeTile(id))) << "tile id " << id;
        EXPECT_EQ(kind.isBig, id >= 10 && id <= 12) << kind.typeOre;
        if (id < 13) {
            EXPECT_GT(kind.health, 0) << kind.typeOre;
        }
    }
    for (const auto& [gid, kind] : kinds) {
        if (gid > 14) {
            EXPECT_EQ(kind.typeOre, "None") << "extra tile " << gid - 1 << " must be undiggable";
        }
    }
}

using levelgen::SealedCells;

TEST(LevelGenerator, SealedCellsFindsAPocketShutInByRock) {
    // A 7 x 5 field ('#' rock or wall, '.' diggable, ' ' empty): the cell at (4, 2) is shut in by rock on
    // its four sides, while the empty cell at (1, 3) is open to the shaft.
    const std::vector<std::string> rows = {"#.....#", "#..#..#", "#.#.#.#", "# .#..#", "#######"};
    auto open = [&](int x, int y) { return rows[size_t(y)][size_t(x)] != '#'; };
    auto diggable = [&](int x, int y) { return rows[size_t(y)][size_t(x)] == '.'; };
    EXPECT_EQ(SealedCells(7, 5, open, diggable), 1);
    // The rock above it dug away, nothing is shut in.
    std::vector<std::string> opened = rows;
    opened[1][3] = '.';
    auto openAfter = [&](int x, int y) { return opened[size_t(y)][size_t(x)] != '#'; };
    auto diggableAfter = [&](int x, int y) { return opened[size_t(y)][size_t(x)] == '.'; };
    EXPECT_EQ(SealedCells(7, 5, openAfter, diggableAfter), 0);
}

TEST(LevelGenerator, CheckedInMapsKeepTheFieldRules) {
    const auto kinds = ReadTileset(kCheckedIn / "ores.tsj");
    ASSERT_FALSE(kinds.empty());
    auto diggable = [&](int gid) { return gid != 0 && kinds.count(gid) && kinds.at(gid).typeOre != "None"; };
    auto big = [&](int gid) { return gid != 0 && kinds.count(gid) && kinds.at(gid).isBig; };

    int previousTarget = 0, previousHeight = 0, gemsSoFar = 0;
    for (int i = 0; i < kLevels; ++i) {
        SCOPED_TRACE(LevelName(i));
        auto map = engine::ParseJson(ReadBytes(kCheckedIn / LevelName(i)));
        ASSERT_TRUE(map.has_value());
        const int w = (*map)["width"], h = (*map)["height"];
        // Every level is the walls and nine diggable columns, and the levels grow deeper instead of wider:
        // about 60 rows at the first, never shallower than the one before, and at most 100 at the last.
        ASSERT_EQ(w, 11);
        EXPECT_GE(h, previousHeight);
        previousHeight = h;
        if (i == 0) {
            EXPECT_GE(h, 55);
            EXPECT_LE(h, 65);
        }
        if (i == kLevels - 1) {
            EXPECT_GE(h, 95);
            EXPECT_LE(h, 100);
        }
        Json ground = Named((*map)["layers"], "ground");
        Json boxes = Named((*map)["layers"], "boxes");
        ASSERT_EQ(ground["type"], "tilelayer");
        ASSERT_EQ(boxes["type"], "objectgroup");
        const std::vector<int> data = ground["data"].get<std::vector<int>>();
        ASSERT_EQ(data.size(), size_t(w) * size_t(h));
        auto at = [&](int tx, int ty) { return data[size_t(ty) * size_t(w) + size_t(tx)]; };

        for (int ty = 0; ty < h; ++ty) {
            EXPECT_TRUE(at(0, ty) != 0 && !diggable(at(0, ty))) << "left wall, row " << ty;
            EXPECT_TRUE(at(w - 1, ty) != 0 && !diggable(at(w - 1, ty))) << "right wall, row " << ty;
        }
        for (int tx = 0; tx < w; ++tx)
            EXPECT_TRUE(at(tx, h - 1) != 0 && !diggable(at(tx, h - 1))) << "bottom";
        for (int ty = 0; ty < 15; ++ty)
            EXPECT_TRUE(diggable(at((w - 1) / 2, ty)) && !big(at((w - 1) / 2, ty))) << "shaft, row " << ty;
        // No row is rock from wall to wall, and no diggable cell is shut in by rock.
        for (int ty = 0; ty + 1 < h; ++ty) {
            int passable = 0;
            for (int tx = 1; tx + 1 < w; ++tx)
                passable += at(tx, ty) == 0 || diggable(at(tx, ty));
            EXPECT_GT(passable, 0) << "row " << ty << " is blocked across the field";
        }
        EXPECT_EQ(SealedCells(
                      w, h, [&](int tx, int ty) { return at(tx, ty) == 0 || diggable(at(tx, ty)); },
                      [&](int tx, int ty) { return diggable(at(tx, ty)); }),
                  0)
            << "diggable cells sealed off from the shaft";

        const Json objects = boxes["objects"];
        EXPECT_GE(objects.size(), i == 0 ? 1u : 2u);
        EXPECT_LE(objects.size(), 3u);
        for (size_t k = 0; k < objects.size(); ++k) {
            Json box = objects[k];
            EXPECT_EQ(Named(box["properties"], "numberBox")["value"], int(k));
            // The box stands in an empty cell: the one under its point (the generator uses the centre).
            const double x = box["x"], y = box["y"];
            const int tx = int(std::floor(x / 32)), ty = int(std::floor(y / 32));
            ASSERT_TRUE(tx > 0 && tx < w - 1 && ty >= 0 && ty < h - 1) << "box " << k << " outside the field";
            EXPECT_EQ(at(tx, ty), 0) << "box " << k << " is buried";
            if (i == 0) {
                // The first level's box lies within the starting hose's 15 units of the drill's start.
                const int64_t c = tx - (w - 1) / 2, dy2 = 2 * ty + 3;
                EXPECT_LE(4 * c * c + dy2 * dy2, 4 * 15 * 15) << "level 0's box is beyond the first hose";
            }
        }

        // Gem crystals lie in the pockets' empty cells beside the boxes, numbered 0, 1, 2 ..., small (5)
        // or big (25), the big ones no shallower than the small ones.
        Json gems = Named((*map)["layers"], "gems");
        ASSERT_EQ(gems["type"], "objectgroup");
        int levelGems = 0, deepestSmall = -1;
        for (size_t k = 0; k < gems["objects"].size(); ++k) {
            Json gem = gems["objects"][k];
            EXPECT_EQ(gem["name"], "Gem");
            EXPECT_EQ(Named(gem["properties"], "numberGem")["value"], int(k));
            const int grants = Named(gem["properties"], "gems")["value"];
            EXPECT_TRUE(grants == 5 || grants == 25) << "gem " << k << " grants " << grants;
            levelGems += grants;
            const double x = gem["x"], y = gem["y"];
            const int tx = int(std::floor(x / 32)), ty = int(std::floor(y / 32));
            ASSERT_TRUE(tx > 0 && tx < w - 1 && ty >= 0 && ty < h - 1) << "gem " << k << " outside the field";
            EXPECT_EQ(at(tx, ty), 0) << "gem " << k << " is buried in rock or ground";
            for (const Json& box : objects)
                EXPECT_FALSE(int(std::floor(double(box["x"]) / 32)) == tx &&
                             int(std::floor(double(box["y"]) / 32)) == ty)
                    << "gem " << k << " lies on a fortune box";
            if (grants == 5)
                deepestSmall = std::max(deepestSmall, ty);
            else
                EXPECT_GE(ty, deepestSmall) << "big gem " << k << " above a small one";
        }
        gemsSoFar += levelGems;
        // Every crystal up to an island's last level opens the next island on the world map (25, then
        // 300, then 1000 more), but not a whole level early: the crystals before that level fall short.
        const struct {
            int lastLevel, gemsNeeded;
        } islands[] = {{1, 25}, {6, 25 + 300}, {14, 25 + 300 + 1000}};
        for (const auto& island : islands) {
            if (i == island.lastLevel) {
                EXPECT_GE(gemsSoFar, island.gemsNeeded) << "by the island's end";
            }
            if (i == island.lastLevel - 1) {
                EXPECT_LT(gemsSoFar, island.gemsNeeded) << "before its last level";
            }
        }

        Json progress = Named((*map)["properties"], "progressCoutTile");
        ASSERT_EQ(progress["type"], "int");
        const int target = progress["value"];
        EXPECT_GT(target, previousTarget);
        previousTarget = target;

        // Diggable cells within a reach of the drill's start (0, 1), by their centres (c, r + 0.5) with
        // c = tx - (w - 1) / 2 and r = -1 - ty; 4 d^2 = (2c)^2 + (2ty + 3)^2.
        auto within = [&](int reach) {
            int n = 0;
            for (int ty = 0; ty < h; ++ty)
                for (int tx = 0; tx < w; ++tx) {
                    const int64_t c = tx - (w - 1) / 2, dy2 = 2 * ty + 3;
                    if (diggable(at(tx, ty)) && 4 * c * c + dy2 * dy2 <= 4 * int64_t(reach) * reach) ++n;
                }
            return n;
        };
        const int cells = int(std::count_if(data.begin(), data.end(), diggable));
        EXPECT_LE(target, within(100)) << "more cells to dig than the longest hose reaches";
        EXPECT_LE(target * 10, cells * 7) << "the target asks for more than 70 % of the " << cells << " cells";
        if (i == 0) {
            // The tutorial level: past the go-up hint at the 244th piece, within the 30 units of rope level
            // 7 (what the starting 750 and the first sales buy), a full cart of 100 pieces within the first
            // 15 units, and no big tile before the jackhammer.
            EXPECT_GT(target, 244);
            EXPECT_LE(target, within(30));
            EXPECT_GE(within(15), 100);
            EXPECT_TRUE(std::none_of(data.begin(), data.end(), big));
        }
        if (i == 1) {
            // The jackhammer's lesson: a big tile within the starting hose's reach.
            bool teaching = false;
            for (int ty = 0; ty < h; ++ty)
                for (int tx = 0; tx < w; ++tx) {
                    const int64_t c = tx - (w - 1) / 2, dy2 = 2 * ty + 3;
                    teaching |= big(at(tx, ty)) && 4 * c * c + dy2 * dy2 <= 4 * 15 * 15;
                }
            EXPECT_TRUE(teaching) << "no big tile within 15 units on level 1";
        }
    }
}

} // namespace
