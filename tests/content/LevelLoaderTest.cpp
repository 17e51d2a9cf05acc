// Levels from Tiled maps: a small map's cells, boxes and gem pickups land where the game expects them, a
// broken file is reported and skipped without harming the others, and the fifteen shipped levels load and
// keep to the level design.
#include "support/EngineFixture.h"

#include "content/levels/LevelLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderers.h"
#include "game/foundation/Layers.h"
#include "game/mine/TileController.h"
#include "game/mine/TileOre.h"
#include "game/rewards/GemPickup.h"

#include "support/OutsideFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using content::LevelData;
using content::LevelLoader;
using engine::Vector3Int;
using game::TileOre;
using game::TypeTile;

// Ids need not be consecutive, and tile 13 gives its typeOre as a number where the others give a
// name. The tests swap exact pieces of this text, and of kMap, so a change of spacing or property
// order here also has to be made in the strings they search for.
const char* kTileset = R"({"type":"tileset","name":"ores","tilewidth":32,"tileheight":32,"tiles":[
 {"id":0,"properties":[{"name":"typeOre","type":"string","value":"Dirt"},{"name":"health","type":"int","value":50},{"name":"isBig","type":"bool","value":false}]},
 {"id":4,"properties":[{"name":"typeOre","type":"string","value":"Gold"},{"name":"health","type":"int","value":150},{"name":"isBig","type":"bool","value":false}]},
 {"id":10,"properties":[{"name":"typeOre","type":"string","value":"BigStone"},{"name":"health","type":"int","value":300},{"name":"isBig","type":"bool","value":true}]},
 {"id":13,"properties":[{"name":"typeOre","type":"int","value":13},{"name":"health","type":"int","value":0},{"name":"isBig","type":"bool","value":false}]}
]})";

// A 3 x 2 map: top row Dirt, empty, Gold; bottom row None, BigStone (flipped), Dirt; one box.
const char* kMap = R"({"type":"map","orientation":"orthogonal","infinite":false,"width":3,"height":2,
 "tilewidth":32,"tileheight":32,"properties":[{"name":"progressCoutTile","type":"int","value":4}],
 "tilesets":[{"firstgid":1,"source":"ores.tsj"}],
 "layers":[{"type":"tilelayer","name":"ground","width":3,"height":2,"data":[1,0,5,14,2147483659,1]},
  {"type":"objectgroup","name":"boxes","objects":[
   {"id":1,"point":true,"x":48,"y":16,"properties":[{"name":"numberBox","type":"int","value":0}]}]}]})";

// GoogleTest builds a new fixture object for each test, so each one works in its own temporary
// folder with a good ores.tsj already in it, and the destructor deletes the folder with whatever
// the test wrote.
class LevelFiles : public testing_support::EngineFixture {
protected:
    LevelFiles() {
        // mkdtemp writes the folder's name over the X's, so the pattern must be a writable array
        // and not a pointer to a literal. If it fails, dir stays empty and the destructor has
        // nothing to remove.
        char pattern[] = "/tmp/drillville-levels-XXXXXX";
        if (mkdtemp(pattern)) dir = pattern;
        Write("ores.tsj", kTileset);
    }
    ~LevelFiles() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file, so the text can be read by the time the path is returned. An existing file of
        // that name is overwritten.
        std::ofstream(fs::path(dir) / name) << text;
        return (fs::path(dir) / name).string();
    }
    // kMap with one piece of text replaced.
    static std::string MapWith(const std::string& from, const std::string& to) {
        std::string map = kMap;
        // The first match is the one replaced, so a search text must be long enough to pick its
        // place: the map and its layer both say "width":3,"height":2, and what follows tells them
        // apart.
        const size_t at = map.find(from);
        // An ASSERT macro returns without a value, which a function returning a string cannot do,
        // so the failure is recorded with EXPECT and the unchanged map is handed back.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) map.replace(at, from.size(), to);
        return map;
    }
    std::string dir;
};

TEST_F(LevelFiles, MapCellsAndBoxesLandOnTheGameGrid) {
    LevelLoader loader;
    std::optional<LevelData> level = loader.Load(Write("level_00.tmj", kMap));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->progressCoutTile, 4);

    std::map<Vector3Int, const TileOre*> cells;
    // cells and tiles run in parallel: tiles[i] stands on cells[i]. The cast gives null for a tile
    // that is not a TileOre.
    for (size_t i = 0; i < level->cells.size(); ++i)
        cells[level->cells[i]] = dynamic_cast<const TileOre*>(level->tiles[i].get());
    // The layer has six entries, but gid 0 means an empty cell and adds nothing, so five remain.
    // Counting the keys of the map also shows that no two tiles landed on the same cell.
    ASSERT_EQ(cells.size(), 5u);
    // The count comes first because operator[] would insert a null entry for an empty cell.
    auto at = [&](int x, int y) { return cells.count({x, y, 0}) ? cells[{x, y, 0}] : nullptr; };
    // Width 3: Tiled columns 0, 1, 2 are grid columns -1, 0, 1; Tiled rows 0, 1 are grid rows -1, -2.
    ASSERT_TRUE(at(-1, -1));
    EXPECT_EQ(at(-1, -1)->typeOre, TypeTile::Dirt);
    EXPECT_EQ(at(-1, -1)->health, 50);
    EXPECT_EQ(at(0, -1), nullptr);
    EXPECT_EQ(at(1, -1)->typeOre, TypeTile::Gold);
    // A gid less the tileset's firstgid is the tile's id: 14 - 1 is tile 13, whose typeOre is the
    // number 13.
    EXPECT_EQ(at(-1, -2)->typeOre, TypeTile::None);    // typeOre given as a number
    // 2147483659 is 2^31 + 11. Tiled keeps flip flags in the top bits of a gid; without them 11
    // remains, and 11 - 1 is tile 10, the BigStone.
    EXPECT_EQ(at(0, -2)->typeOre, TypeTile::BigStone); // the flip flags do not matter
    EXPECT_TRUE(at(0, -2)->isBig);
    // The pointers are compared, not the contents: both cells hold gid 1 and must share one tile
    // object.
    EXPECT_EQ(at(-1, -1), at(1, -2)); // one asset per tile

    ASSERT_EQ(level->boxes.size(), 1u);
    // x = 48 in tiles of 32 is Tiled column 1, which is grid column 1 - 1 = 0; y = 16 is Tiled row
    // 0, which is grid row -1.
    EXPECT_EQ(level->boxes[0].cell, (Vector3Int{0, -1, 0}));

    // The level's object: the grid places column 0 on x = 0 and the box at its cell's centre.
    engine::GameObject* root =
        engine::Instantiate(content::LevelPrefab(std::make_shared<const LevelData>(*level), 0),
                            engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    auto* map = root->GetComponentInChildren<engine::Tilemap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->tileCount(), 5);
    // Columns are centred on whole numbers while rows lie between them: column 1 spans x from 0.5
    // to 1.5, and row -2 spans y from -2 to -1.
    EXPECT_EQ(map->WorldToCell({1.2f, -1.5f, 0.0f}), (Vector3Int{1, -2, 0}));
    EXPECT_EQ(map->GetTile<TileOre>({1, -1, 0})->typeOre, TypeTile::Gold);
    engine::Transform* box = root->transform()->Find("BoxFortune_0");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->gameObject()->tag(), "BoxFortune");
    // The centre of cell (0, -1) is at x = 0 and, half a unit above the row's lower edge, at y =
    // -1 + 0.5 = -0.5.
    EXPECT_FLOAT_EQ(box->position().x, 0.0f);
    EXPECT_FLOAT_EQ(box->position().y, -0.5f);
}

// kMap with a gems layer: a big crystal at the centre of the empty cell (Tiled column 1, row 0) and a
// small one in its lower-left quarter.
std::string MapWithGems(const std::string& objects) {
    // rfind takes the last "]}", because the same two characters also close objects and layers
    // further in. The replacement adds a third layer and then closes the list and the map again.
    std::string map = kMap;
    // The map ends with its layer list and its own brace.
    map.replace(map.rfind("]}"), 2,
                ",\n  {\"type\":\"objectgroup\",\"name\":\"gems\",\"objects\":[" + objects + "]}]}");
    return map;
}
std::string GemObject(const std::string& number, const std::string& grants, const std::string& x,
                      const std::string& y) {
    // The arguments go into the JSON as they are, so a case can pass 2.5, 1e300 or a quoted "5" to
    // get a value of the wrong kind. An empty number or grants leaves that property out, and the
    // comma is written just when both are there.
    return "{\"name\":\"Gem\",\"point\":true,\"x\":" + x + ",\"y\":" + y + ",\"properties\":[" +
           (number.empty() ? "" : "{\"name\":\"numberGem\",\"type\":\"int\",\"value\":" + number + "}") +
           (number.empty() || grants.empty() ? "" : ",") +
           (grants.empty() ? "" : "{\"name\":\"gems\",\"type\":\"int\",\"value\":" + grants + "}") + "]}";
}
// Gem 1 stands before gem 0 in the file, so a loader that kept the file's order would fail the
// test below.
const std::string kTwoGems = GemObject("1", "5", "40", "24") + "," + GemObject("0", "25", "48", "16");

TEST_F(LevelFiles, GemPickupsLandWhereTheirPointsLieAndGrantTheirGems) {
    LevelLoader loader;
    std::optional<LevelData> level = loader.Load(Write("level_00.tmj", MapWithGems(kTwoGems)));
    ASSERT_TRUE(level) << (logLines().empty() ? "" : logLines()[0]);
    ASSERT_EQ(level->gems.size(), 2u);
    // In number order, whatever the file's order; both in the empty cell (0, -1), which spans x from -0.5
    // to 0.5 and y from -1 to 0.
    EXPECT_EQ(level->gems[0].numberGem, 0);
    // The object's "gems" property is what the pickup grants, and numberGem is its place in the
    // list; 25 belongs to gem 0 although it comes second in the file.
    EXPECT_EQ(level->gems[0].gems, 25);
    EXPECT_EQ(level->gems[0].cell, (Vector3Int{0, -1, 0}));
    EXPECT_FLOAT_EQ(level->gems[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(level->gems[0].position.y, -0.5f);
    EXPECT_EQ(level->gems[1].gems, 5);
    EXPECT_EQ(level->gems[1].cell, (Vector3Int{0, -1, 0}));
    // The point keeps its place within the cell instead of moving to the centre. 40 / 32 is 1.25
    // tiles from the map's left edge, which lies at x = -1.5, and that gives -0.25.
    EXPECT_FLOAT_EQ(level->gems[1].position.x, -0.25f);
    // Tiled's y grows downwards from the map's top edge at y = 0, so 24 / 32 = 0.75 tiles down
    // becomes -0.75.
    EXPECT_FLOAT_EQ(level->gems[1].position.y, -0.75f);

    // The level's object holds them as reward-layer triggers with their pickups, the big crystal shown
    // big; the field lists them in number order.
    engine::GameObject* root =
        engine::Instantiate(content::LevelPrefab(std::make_shared<const LevelData>(*level), 0),
                            engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    auto* field = root->GetComponentInChildren<game::TileController>();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->listGems.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        engine::Transform* gem = root->transform()->Find("Gem_" + std::to_string(k));
        ASSERT_NE(gem, nullptr);
        // Entry k of the field's list must be the very object named Gem_k, so a number leads to
        // the same pickup by either way.
        EXPECT_EQ(field->listGems[size_t(k)].Get(), gem->gameObject());
        EXPECT_EQ(gem->gameObject()->layer(), game::Layers::RewardBox);
        auto* trigger = gem->gameObject()->GetComponent<engine::CircleCollider2D>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        auto* pickup = gem->gameObject()->GetComponent<game::GemPickup>();
        ASSERT_NE(pickup, nullptr);
        EXPECT_EQ(pickup->numberGem, k);
        EXPECT_EQ(pickup->gems, level->gems[size_t(k)].gems);
        // Gem 0 is the one that grants 25, gem 1 the one that grants 5.
        EXPECT_EQ(gem->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite,
                  k == 0 ? "gem_big" : "gem_small");
        EXPECT_FLOAT_EQ(gem->position().x, level->gems[size_t(k)].position.x);
        EXPECT_FLOAT_EQ(gem->position().y, level->gems[size_t(k)].position.y);
    }
}

TEST_F(LevelFiles, ABrokenGemLayerIsRefusedWithItsReason) {
    struct Case {
        std::string objects;
        std::string logged; // empty: the level loads
    };
    // An empty layer is allowed, and so are two gems on one point; the second case also holds the
    // limits of a grant, 1 and 1000. The map is 3 * 32 = 96 wide, so x = 96 is the first place
    // outside. At y = -0.5 a cut towards zero would wrongly give row 0, and 1e300 fits no integer,
    // so the bounds have to be checked before the point is turned into a cell.
    const Case cases[] = {
        {"", ""},
        {GemObject("0", "1", "40", "24") + "," + GemObject("1", "1000", "40", "24"), ""},
        {GemObject("", "5", "40", "24"), "a gem has no property numberGem"},
        {GemObject("0", "", "40", "24"), "gem 0 has no property gems"},
        {GemObject("0", "0", "40", "24"), "gem 0: gems 0 is out of range"},
        {GemObject("0", "1001", "40", "24"), "gem 0: gems 1001 is out of range"},
        {GemObject("0", "-5", "40", "24"), "gem 0: gems -5 is out of range"},
        {GemObject("0", "2.5", "40", "24"), "gem 0: gems is not an integer"},
        {GemObject("0", "\"5\"", "40", "24"), "gem 0: gems is not an integer"},
        {GemObject("-1", "5", "40", "24"), "numberGem -1 is out of range"},
        {GemObject("0", "5", "96", "24"), "gem 0 lies outside the map"},
        {GemObject("0", "5", "40", "-0.5"), "gem 0 lies outside the map"},
        {GemObject("0", "5", "1e300", "24"), "gem 0 lies outside the map"},
        {GemObject("0", "5", "\"40\"", "24"), "gem 0 has no position"},
        {GemObject("1", "5", "40", "24"), "gem numbers must run 0, 1, 2"},
        {GemObject("0", "5", "40", "24") + "," + GemObject("0", "5", "56", "24"),
         "gem numbers must run 0, 1, 2"},
        {GemObject("0", "5", "40", "24") + "," + GemObject("2", "5", "56", "24"),
         "gem numbers must run 0, 1, 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        // The log gathers lines across the loop, and the checks below count them, so it is emptied
        // before each load.
        ClearLog();
        LevelLoader loader;
        const std::optional<LevelData> level = loader.Load(Write("level_07.tmj", MapWithGems(c.objects)));
        if (c.logged.empty()) {
            // GoogleTest evaluates the streamed message just when the check fails, so a good load
            // with an empty log does not reach logLines()[0].
            ASSERT_TRUE(level) << logLines()[0];
            EXPECT_TRUE(logLines().empty());
        } else {
            EXPECT_FALSE(level);
            ASSERT_EQ(logLines().size(), 1u);
            // rfind with position 0 can match nowhere but at the start, so this asks whether the
            // line begins with the prefix. The reason itself is then looked for anywhere in the
            // line.
            EXPECT_EQ(logLines()[0].rfind("warning: level level_07.tmj: ", 0), 0u) << logLines()[0];
            EXPECT_NE(logLines()[0].find(c.logged), std::string::npos) << logLines()[0];
        }
    }
    // The layer's objects must be a list.
    ClearLog();
    std::string map = MapWithGems("");
    // The empty gems layer is the one place with "objects":[] in the text, since the boxes list
    // has an object in it. The 12 is the length of that piece, quotes and brackets included.
    map.replace(map.find("\"objects\":[]"), 12, "\"objects\":{}");
    LevelLoader loader;
    EXPECT_FALSE(loader.Load(Write("level_07.tmj", map)));
    EXPECT_TRUE(Logged("warning: level level_07.tmj: the gems layer's objects are not an array"));
}

TEST_F(LevelFiles, TilesetsAreSharedBetweenLevels) {
    LevelLoader loader;
    auto a = loader.Load(Write("level_00.tmj", kMap));
    auto b = loader.Load(Write("level_01.tmj", kMap));
    ASSERT_TRUE(a && b);
    // One loader read both levels, and the first cell of each holds gid 1, so both must point to
    // the same tile object and not to equal copies.
    EXPECT_EQ(a->tiles[0].get(), b->tiles[0].get());
}

TEST_F(LevelFiles, ABrokenLevelIsReportedAndHasNoRecord) {
    struct Case {
        const char* what;
        std::string text; // empty: no file at all
        std::string logged;
    };
    // The loader refuses an even width because the middle column has to fall on grid column 0, and
    // an even map has no middle column. The lone box is given number 2 in one case, since the
    // numbers must start at 0 even for a single box.
    const Case cases[] = {
        {"missing file", "", "cannot read the file"},
        {"not JSON", "{\"type\":\"map\",", "the file is not valid JSON"},
        {"even width",
         MapWith("\"width\":3,\"height\":2,\n \"tilewidth\"", "\"width\":4,\"height\":2,\n \"tilewidth\""),
         "width 4 is even"},
        {"no target",
         MapWith("\"properties\":[{\"name\":\"progressCoutTile\",\"type\":\"int\",\"value\":4}],", ""),
         "no map property progressCoutTile"},
        {"target not a number",
         MapWith("\"type\":\"int\",\"value\":4}", "\"type\":\"string\",\"value\":\"many\"}"),
         "progressCoutTile is not an integer"},
        {"short layer", MapWith("[1,0,5,14,2147483659,1]", "[1,0,5]"),
         "layer data holds 3 cells, expected 6"},
        {"unknown tile", MapWith("[1,0,5,14,2147483659,1]", "[1,0,5,14,2147483659,99]"),
         "cell (2, 1) holds unknown tile 99"},
        {"compressed",
         MapWith("\"name\":\"ground\",",
                 "\"name\":\"ground\",\"compression\":\"zlib\",\"encoding\":\"base64\","),
         "compressed layer data is not supported"},
        {"no tileset file", MapWith("ores.tsj", "missing.tsj"), "cannot read missing.tsj"},
        {"box numbers", MapWith("\"type\":\"int\",\"value\":0}", "\"type\":\"int\",\"value\":2}"),
         "box numbers must run 0, 1, 2"},
        {"box outside", MapWith("\"x\":48,\"y\":16", "\"x\":480,\"y\":16"), "box 0 lies outside the map"},
        {"box past any cell", MapWith("\"x\":48,\"y\":16", "\"x\":1e300,\"y\":-1e300"),
         "box 0 lies outside the map"},
        {"firstgid 0", MapWith("\"firstgid\":1", "\"firstgid\":0"), "firstgid 0 is out of range"},
        {"firstgid far below", MapWith("\"firstgid\":1", "\"firstgid\":-9223372036854775807"),
         "firstgid -9223372036854775807 is out of range"},
        {"firstgid past 32 bits", MapWith("\"firstgid\":1", "\"firstgid\":4294967296"),
         "firstgid 4294967296 is out of range"},
        {"infinite", MapWith("\"infinite\":false", "\"infinite\":true"), "infinite maps are not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLog();
        // The folder is rebuilt for each case. An empty text writes no level 3 at all, and a file
        // left from the round before would be loaded in its place.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write("ores.tsj", kTileset);
        // Level 3 is the broken one; its neighbours load.
        Write(content::LevelFileName(2), kMap);
        if (!c.text.empty()) Write(content::LevelFileName(3), c.text);
        Write(content::LevelFileName(4), kMap);

        // The folder holds levels 2, 3 and 4 at most, yet the list has fifteen entries, so an
        // entry's index remains its level's number. A level that fails to load keeps its entry,
        // with no prefab and a target of 0.
        const std::vector<game::LevelItem> items = content::LoadLevelItems(dir);
        ASSERT_EQ(items.size(), 15u);
        EXPECT_FALSE(items[3].prefabsLevel);
        EXPECT_EQ(items[3].progressCoutTile, 0);
        EXPECT_TRUE(items[2].prefabsLevel);
        EXPECT_TRUE(items[4].prefabsLevel);
        // The levels without a file have no part in this test, so it looks for level 3's line in
        // the log and does not count the lines.
        EXPECT_TRUE(Logged("warning: level level_03.tmj: " + c.logged))
            << (logLines().empty() ? "" : logLines()[0]);
    }
}

TEST_F(LevelFiles, ATilesetWithoutTheOreProperties) {
    struct Case {
        const char* from;
        const char* to;
        const char* logged;
    };
    // 4294967309 is 2^32 + 13 and -4294967283 is -2^32 + 13. Cut down to 32 bits, both would
    // become 13, which is the number this tile had before, so the check must come before any
    // narrowing.
    const Case cases[] = {
        {R"({"name":"health","type":"int","value":150},)", "", "ores.tsj tile 4 has no property health"},
        {R"("value":"Gold")", R"("value":"Mithril")", "ores.tsj tile 4: typeOre \"Mithril\" is no ore kind"},
        {R"("value":true)", R"("value":"yes")", "ores.tsj tile 10: isBig is not a boolean"},
        // An ore's number past 32 bits is none, not the kind its low bits would name.
        {R"("type":"int","value":13})", R"("type":"int","value":4294967309})",
         "ores.tsj tile 13: typeOre 4294967309 is no ore kind"},
        {R"("type":"int","value":13})", R"("type":"int","value":-4294967283})",
         "ores.tsj tile 13: typeOre -4294967283 is no ore kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        ClearLog();
        std::string tileset = kTileset;
        // If the text is not found, find returns npos and replace throws std::out_of_range, so a
        // search text that no longer fits the tileset fails the test instead of loading the good
        // one.
        tileset.replace(tileset.find(c.from), std::string(c.from).size(), c.to);
        Write("ores.tsj", tileset);
        // A loader shares tiles between the levels it loads, as TilesetsAreSharedBetweenLevels
        // shows, so a new one is used to read the ores.tsj just written.
        LevelLoader loader;
        EXPECT_FALSE(loader.Load(Write("level_05.tmj", kMap)));
        EXPECT_TRUE(Logged(std::string("warning: level level_05.tmj: ") + c.logged));
    }
}

TEST_F(LevelFiles, NumbersOutsideWhatALevelCanBeAreRefusedAndTheirNeighboursLoad) {
    // The piece runs on over the line break to "tilewidth" to name the map's own size. The layer's
    // width and height stay 3 and 2 in each case that uses it.
    const std::string size = "\"width\":3,\"height\":2,\n \"tilewidth\":32";
    // The sides are passed as text because several of them fit no integer type or are no integers
    // at all, such as 18446744073709551615, 1e20 and null.
    auto sized = [&](const std::string& w, const std::string& h) {
        return "\"width\":" + w + ",\"height\":" + h + ",\n \"tilewidth\":32";
    };
    // These pieces lean on the values being different in kMap: 4 is the target's and 0 the box
    // number's, so each search finds its own property.
    const std::string target = "\"type\":\"int\",\"value\":4}";
    const std::string box = "\"type\":\"int\",\"value\":0}";
    const std::string data = "[1,0,5,14,2147483659,1]";
    struct Case {
        bool tileset; // the change is in ores.tsj, else in the map
        std::string from, to;
        std::string logged; // empty: the level loads
    };
    // Several numbers are chosen to look right once cut short. 4611686018427387905 is 2^62 + 1,
    // and times 4 it wraps to 4 in 64 bits; 4294967299 is 2^32 + 3, whose low 32 bits are the true
    // width 3; gid 4294967296 is 2^32, whose low bits would read as an empty cell. The width
    // -2147483648 is even but must be reported as out of range, so the range is checked before
    // evenness. Pairs such as 6 and 7, 4096 and 4097, or 1000000 and 1000001 hold a limit and the
    // first value past it.
    const Case cases[] = {
        // The map's size: each side and their product, which must not overflow.
        {false, size, sized("4611686018427387905", "4"), "size 4611686018427387905 x 4 is out of range"},
        {false, size, sized("4294967299", "2"), "size 4294967299 x 2 is out of range"},
        {false, size, sized("2147483647", "2"), "size 2147483647 x 2 is out of range"},
        {false, size, sized("9223372036854775807", "9223372036854775807"), "is out of range"},
        {false, size, sized("18446744073709551615", "1"), "size 18446744073709551615 x 1 is out of range"},
        {false, size, sized("-2147483648", "2"), "size -2147483648 x 2 is out of range"},
        {false, size, sized("3", "0"), "size 3 x 0 is out of range"},
        {false, size, sized("3.0", "2"), "the map \"width\" is not an integer"},
        {false, size, sized("3", "1e20"), "the map \"height\" is not an integer"},
        {false, size, sized("\"3\"", "2"), "the map \"width\" is not an integer"},
        {false, size, sized("3", "null"), "the map \"height\" is not an integer"},
        // The target: from one cell to every cell of the map.
        {false, target, "\"type\":\"int\",\"value\":6}", ""},
        {false, target, "\"type\":\"int\",\"value\":7}", "progressCoutTile 7 is out of range"},
        {false, target, "\"type\":\"int\",\"value\":0}", "progressCoutTile 0 is out of range"},
        {false, target, "\"type\":\"int\",\"value\":-2147483648}",
         "progressCoutTile -2147483648 is out of range"},
        {false, target, "\"type\":\"int\",\"value\":2147483647}",
         "progressCoutTile 2147483647 is out of range"},
        {false, target, "\"type\":\"int\",\"value\":1e20}", "progressCoutTile is not an integer"},
        // The tileset's first gid.
        {false, "\"firstgid\":1", "\"firstgid\":0", "firstgid 0 is out of range"},
        {false, "\"firstgid\":1", "\"firstgid\":-2147483648", "firstgid -2147483648 is out of range"},
        {false, "\"firstgid\":1", "\"firstgid\":2147483647", "firstgid 2147483647 is out of range"},
        {false, "\"firstgid\":1", "\"firstgid\":1.5", "firstgid is not an integer"},
        // Gids in the layer.
        {false, data, "[1,0,5,14,2147483659,4294967296]", "layer data holds a value that is no tile"},
        {false, data, "[1,0,5,14,2147483659,-1]", "layer data holds a value that is no tile"},
        {false, data, "[1,0,5,14,2147483659,1.0]", "layer data holds a value that is no tile"},
        // The tile size the boxes are placed by.
        {false, "\"tilewidth\":32", "\"tilewidth\":4096", ""},
        {false, "\"tilewidth\":32", "\"tilewidth\":4097", "tilewidth 4097 is out of range"},
        {false, "\"tilewidth\":32", "\"tilewidth\":0", "tilewidth 0 is out of range"},
        {false, "\"tileheight\":32", "\"tileheight\":-32", "tileheight -32 is out of range"},
        {false, "\"tileheight\":32", "\"tileheight\":2147483647", "tileheight 2147483647 is out of range"},
        {false, "\"tilewidth\":32", "\"tilewidth\":1e20", "tilewidth is not an integer"},
        // A box's position and number.
        {false, "\"x\":48", "\"x\":95.9", ""},
        {false, "\"x\":48", "\"x\":96", "box 0 lies outside the map"},
        {false, "\"x\":48", "\"x\":-0.5", "box 0 lies outside the map"},
        {false, "\"x\":48", "\"x\":1e300", "box 0 lies outside the map"},
        {false, "\"x\":48", "\"x\":-1e300", "box 0 lies outside the map"},
        {false, "\"y\":16", "\"y\":1e20", "box 0 lies outside the map"},
        {false, "\"y\":16", "\"y\":\"16\"", "box 0 has no position"},
        {false, box, "\"type\":\"int\",\"value\":-1}", "numberBox -1 is out of range"},
        {false, box, "\"type\":\"int\",\"value\":2147483647}", "numberBox 2147483647 is out of range"},
        {false, box, "\"type\":\"int\",\"value\":1e20}", "numberBox is not an integer"},
        {false, box, "\"type\":\"int\",\"value\":\"0\"}", "numberBox is not an integer"},
        // The tiles' properties and ids.
        {true, "\"value\":150", "\"value\":1000000", ""},
        {true, "\"value\":150", "\"value\":1000001", "ores.tsj tile 4: health 1000001 is out of range"},
        {true, "\"value\":150", "\"value\":-1", "ores.tsj tile 4: health -1 is out of range"},
        {true, "\"value\":150", "\"value\":1e20", "ores.tsj tile 4: health is not an integer"},
        {true, "\"type\":\"int\",\"value\":13}", "\"type\":\"int\",\"value\":4294967309}",
         "ores.tsj tile 13: typeOre 4294967309 is no ore kind"},
        {true, "\"type\":\"int\",\"value\":13}", "\"type\":\"int\",\"value\":-2147483648}",
         "ores.tsj tile 13: typeOre -2147483648 is no ore kind"},
        {true, "{\"id\":13,", "{\"id\":65536,", "ores.tsj: tile id 65536 is out of range"},
        {true, "{\"id\":13,", "{\"id\":-1,", "ores.tsj: tile id -1 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        ClearLog();
        std::string map = kMap, tileset = kTileset;
        // One of the two texts is changed and the other stays good, but both are written each
        // time, so a tileset changed in an earlier case does not linger.
        std::string& text = c.tileset ? tileset : map;
        const size_t at = text.find(c.from);
        // Without this check, a search text that matches nothing would go unnoticed in the cases
        // that expect the level to load.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        Write("ores.tsj", tileset);
        LevelLoader loader;
        const std::optional<LevelData> level = loader.Load(Write("level_06.tmj", map));
        if (c.logged.empty()) {
            EXPECT_TRUE(level);
            // If this check fails the log has at least one line, so index 0 exists when the
            // message is built.
            EXPECT_TRUE(logLines().empty()) << logLines()[0];
        } else {
            EXPECT_FALSE(level);
            // One refusal gives one line: the loader stops at the first reason and does not go on
            // to report what follows from it.
            ASSERT_EQ(logLines().size(), 1u);
            EXPECT_EQ(logLines()[0].rfind("warning: level level_06.tmj: ", 0), 0u) << logLines()[0];
            EXPECT_NE(logLines()[0].find(c.logged), std::string::npos) << logLines()[0];
        }
    }
}

// Opening a FIFO for reading blocks until a writer comes, and /dev/zero has no end, so the loader
// has to look at the kind and size of a file before it reads it. The same rules hold for the map
// and for the tileset it names, with limits of 16 MB and 1 MB.
TEST_F(LevelFiles, AMapOrTilesetThatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    using Kind = testing_support::OutsideFileKind;
    struct Case {
        const char* what;
        bool tileset;
        Kind kind;
        std::string content; // the text, or the link's target
        std::string logged;
    };
    // The oversized files are good JSON followed by spaces, which JSON allows, so nothing but
    // their size can get them refused. The map is padded to 16 * 2^20 + 1 bytes, one past its
    // limit. A hundred brackets go past the permitted depth of 64.
    const Case cases[] = {
        {"empty map", false, Kind::Text, "", "the file is not valid JSON"},
        {"truncated map", false, Kind::Text, std::string(kMap).substr(0, 120), "the file is not valid JSON"},
        {"map as a list", false, Kind::Text, "[]", "the file is not a JSON object"},
        {"map as a FIFO", false, Kind::Fifo, "", "cannot read the file: it is not a regular file"},
        {"map as a folder", false, Kind::Folder, "", "cannot read the file: it is a folder, not a file"},
        {"map on /dev/zero", false, Kind::Link, "/dev/zero",
         "cannot read the file: it is not a regular file"},
        {"map past 16 MB", false, Kind::Text,
         std::string(kMap) + std::string((16u << 20) - std::string(kMap).size() + 1, ' '),
         "cannot read the file: it is larger than 16 MB"},
        {"map nested deep", false, Kind::Text, std::string(100, '[') + std::string(100, ']'),
         "the file cannot be used: nested more than 64 deep"},
        {"tileset as a FIFO", true, Kind::Fifo, "", "cannot read ores.tsj: it is not a regular file"},
        {"tileset on /dev/zero", true, Kind::Link, "/dev/zero",
         "cannot read ores.tsj: it is not a regular file"},
        {"tileset past 1 MB", true, Kind::Text, std::string(kTileset) + std::string(1u << 20, ' '),
         "cannot read ores.tsj: it is larger than 1 MB"},
        {"empty tileset", true, Kind::Text, "", "ores.tsj is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLog();
        const fs::path file = fs::path(dir) / (c.tileset ? "ores.tsj" : "level_07.tmj");
        // This also clears away the FIFO, folder or link of the round before. remove_all deletes a
        // link itself and does not follow it, so /dev/zero is left alone.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write("ores.tsj", kTileset);
        Write("level_07.tmj", kMap);
        // Both good files are written first and one of them is then replaced, so the other cannot
        // be the reason for the refusal.
        ASSERT_TRUE(testing_support::MakeOutsideFile(file, c.kind, c.content));
        // steady_clock does not jump when the system's time is set, so the difference below is
        // real elapsed time.
        const auto start = std::chrono::steady_clock::now();
        LevelLoader loader;
        EXPECT_FALSE(loader.Load((fs::path(dir) / "level_07.tmj").string()));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "must not hang";
        ASSERT_EQ(logLines().size(), 1u);
        // The whole line is compared here, where the tests above look for a part of it, so a
        // change of wording in these messages shows up in this test.
        EXPECT_EQ(logLines()[0], "warning: level level_07.tmj: " + c.logged);
    }
}

// The shipped levels.
class ShippedLevels : public testing_support::EngineFixture {
protected:
    // The fifteen levels are loaded again for each test, through one loader. A level that fails
    // leaves an empty optional in its place, so loaded[i] remains level i, and the tests assert
    // that it is there before they use it.
    ShippedLevels() {
        const fs::path levels = fs::path(DRILLVILLE_SOURCE_DIR) / "assets" / "levels";
        for (int i = 0; i < content::kLevelCount; ++i)
            loaded.push_back(loader.Load((levels / content::LevelFileName(i)).string()));
    }
    // i counts the filled cells and not the grid's places, so the result is the ore on
    // level.cells[i].
    static const TileOre* Ore(const LevelData& level, size_t i) {
        return dynamic_cast<const TileOre*>(level.tiles[i].get());
    }
    // Diggable cells whose centre lies within `reach` of the drill's start (0, 1).
    static int DiggableWithin(const LevelData& level, float reach) {
        int n = 0;
        for (size_t i = 0; i < level.cells.size(); ++i) {
            // None is the unbreakable rock of the walls. It fills a cell but cannot be dug, so it
            // must not count towards what a player can collect.
            if (Ore(level, i)->typeOre == TypeTile::None) continue;
            // A cell's centre is at its own x but half a unit above its y, and the drill starts at
            // y = 1. Straight down, row -14 is 14.5 away and row -15 is 15.5, so a reach of 15
            // ends between them.
            const float dx = static_cast<float>(level.cells[i].x), dy = level.cells[i].y + 0.5f - 1.0f;
            n += std::sqrt(dx * dx + dy * dy) <= reach;
        }
        return n;
    }
    LevelLoader loader;
    std::vector<std::optional<LevelData>> loaded;
};

TEST_F(ShippedLevels, AllFifteenLoadWithoutComplaint) {
    for (int i = 0; i < content::kLevelCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(loaded[static_cast<size_t>(i)]);
        EXPECT_GT(loaded[static_cast<size_t>(i)]->progressCoutTile, 0);
    }
    // A level could load and still leave a warning, so the log has to be empty as well.
    EXPECT_TRUE(logLines().empty()) << logLines()[0];
}

TEST_F(ShippedLevels, FieldsWidenAndDeepenAndAreWalled) {
    // These carry the size of the level before. A level may be as wide or as deep as the last one,
    // but not smaller; starting from 0 lets the first one pass.
    int width = 0, height = 0;
    for (int i = 0; i < content::kLevelCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(loaded[static_cast<size_t>(i)]);
        const LevelData& level = *loaded[static_cast<size_t>(i)];
        EXPECT_GE(level.width, width);
        EXPECT_GE(level.height, height);
        width = level.width;
        height = level.height;

        std::map<Vector3Int, TypeTile> kinds;
        for (size_t c = 0; c < level.cells.size(); ++c)
            kinds[level.cells[c]] = Ore(level, c)->typeOre;
        // An empty cell gives an empty optional, which equals no TypeTile, so a gap in a wall
        // fails the comparisons below just as a wrong ore does.
        auto kind = [&](int x, int y) {
            auto it = kinds.find({x, y, 0});
            return it == kinds.end() ? std::optional<TypeTile>() : it->second;
        };
        // Width is odd, so the columns run evenly to both sides of 0: a width of 3 gives half = 1
        // and columns -1 to 1.
        const int half = (level.width - 1) / 2;
        // Rows count downwards from -1 at the top to -height at the bottom.
        for (int r = -1; r >= -level.height; --r) {
            EXPECT_EQ(kind(-half, r), TypeTile::None) << "left wall, row " << r;
            EXPECT_EQ(kind(half, r), TypeTile::None) << "right wall, row " << r;
        }
        for (int c = -half; c <= half; ++c)
            EXPECT_EQ(kind(c, -level.height), TypeTile::None) << "bottom, column " << c;
        // The first dig straight down the shaft never meets an unbreakable rock.
        for (int r = -1; r >= -15; --r) {
            // An empty cell is as good as one that can be dug. The bottom row is None at column 0
            // too, so this passes just for levels of at least 16 rows.
            const auto cell = kinds.find({0, r, 0});
            EXPECT_TRUE(cell == kinds.end() || cell->second != TypeTile::None) << "shaft row " << r;
        }
        // Fortune boxes sit in empty pockets.
        for (const content::LevelBox& box : level.boxes)
            EXPECT_FALSE(kinds.count(box.cell)) << "box " << box.numberBox;
        // Gem pickups sit in the pockets too, never on a box.
        EXPECT_FALSE(level.gems.empty());
        // kinds holds the wall cells as well as the ores, so a gem placed inside a wall fails like
        // one buried in dirt.
        for (const content::LevelGem& gem : level.gems) {
            EXPECT_FALSE(kinds.count(gem.cell)) << "gem " << gem.numberGem;
            for (const content::LevelBox& box : level.boxes)
                EXPECT_NE(gem.cell, box.cell) << "gem " << gem.numberGem;
        }
    }
}

TEST_F(ShippedLevels, TheFirstLevelFitsANewPlayer) {
    ASSERT_TRUE(loaded[0]);
    const LevelData& level = *loaded[0];
    // The tutorial's go-to-the-city hint comes with the 244th piece: the level lasts beyond it.
    EXPECT_GT(level.progressCoutTile, 244);
    // With the bound above, the target must lie from 245 to 300 pieces.
    EXPECT_LE(level.progressCoutTile, 300);
    // A full cart within the starting rope (15 units), and the whole target within rope level 7 (30
    // units): the starting 750 buys four upgrades (25 units), the first sales pay for two more.
    EXPECT_GE(DiggableWithin(level, 15.0f), 100);
    // There must be at least as many cells in reach as the target asks for, or the level could not
    // be finished with that rope. The distance is a straight line from the drill's start.
    EXPECT_GE(DiggableWithin(level, 30.0f), level.progressCoutTile);
    for (size_t i = 0; i < level.tiles.size(); ++i)
        EXPECT_FALSE(Ore(level, i)->isBig) << "no big tiles before the jackhammer";
}

TEST_F(ShippedLevels, OresDeepenByValueAndBigTilesComeLater) {
    ASSERT_TRUE(loaded[1] && loaded[14]);
    // One big tile anywhere in the second level is enough. Together with the test above, this
    // makes index 1 the first level that has them.
    bool bigInLevel1 = false;
    for (size_t i = 0; i < loaded[1]->tiles.size(); ++i)
        bigInLevel1 |= Ore(*loaded[1], i)->isBig;
    EXPECT_TRUE(bigInLevel1);

    // In the deepest level the mean depth rises with the value of the ore (dirt and stone fill in between).
    const LevelData& deep = *loaded[14];
    std::map<TypeTile, std::pair<double, int>> depth;
    for (size_t i = 0; i < deep.cells.size(); ++i) {
        // operator[] starts a new ore at a sum of 0.0 and a count of 0, so the first cell of a
        // kind needs no special case.
        auto& d = depth[Ore(deep, i)->typeOre];
        // Rows are negative below the ground, so the sign is turned to make a greater number mean
        // deeper: row -20 adds 20.
        d.first += -deep.cells[i].y;
        d.second += 1;
    }
    // An ore with no cells gives 0.0 instead of a division by zero.
    auto mean = [&](TypeTile t) { return depth[t].second ? depth[t].first / depth[t].second : 0.0; };
    const TypeTile order[] = {TypeTile::Coal, TypeTile::Iron, TypeTile::Gold, TypeTile::Diamond,
                              TypeTile::BlueDiamond};
    // Five ores make four neighbouring pairs, and i + 1 keeps the second of a pair inside the
    // array. Each mean must be strictly deeper than the one before it, so equal depths fail.
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        SCOPED_TRACE(static_cast<int>(order[i + 1]));
        ASSERT_GT(depth[order[i + 1]].second, 0);
        EXPECT_LT(mean(order[i]), mean(order[i + 1]));
    }
}

} // namespace
