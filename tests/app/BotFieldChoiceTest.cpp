// What the automatic player makes of a field on screen: which cell it digs towards, which pieces it counts.
#include "app/bot/FieldChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using app::bot::ChooseCell;
using app::bot::Reach;
using engine::ScreenSnapshot;
using engine::Vector2;

// A screen whose camera looks at the world's origin, 100 canvas pixels a unit.
ScreenSnapshot Screen() {
    ScreenSnapshot s;
    s.view.valid = true;
    s.view.cameraWorld = {0.0f, 0.0f};
    s.view.pixelsPerUnit = 100.0f;
    s.view.canvasSize = {1080.0f, 1920.0f};
    return s;
}

// Cell (column, row) spans x from column - 0.5 to column + 0.5 and y from row to row + 1.
void AddCell(ScreenSnapshot& s, int column, int row, const std::string& tile) {
    engine::ScreenCell c;
    c.column = column;
    c.row = row;
    c.tile = tile;
    c.rect = engine::Rect::MinMax(s.view.WorldToCanvas({column - 0.5f, static_cast<float>(row)}),
                                  s.view.WorldToCanvas({column + 0.5f, row + 1.0f}));
    s.cells.push_back(c);
}

void AddPiece(ScreenSnapshot& s, Vector2 world, const std::string& sprite = "ore_Coal") {
    engine::ScreenSprite p;
    p.name = "sprite";
    p.sprite = sprite;
    p.center = s.view.WorldToCanvas(world);
    p.rect = {p.center.x - 17, p.center.y - 17, 34, 34};
    s.sprites.push_back(p);
}

struct ChoiceCase {
    const char* name;
    std::function<void(ScreenSnapshot&)> field;
    Vector2 drill;
    std::optional<Reach> reach;
    std::vector<Vector2> givenUp;
    std::optional<std::pair<int, int>> chosen; // column, row; nullopt when nothing is to be dug
    bool climbs = false;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class BotChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(BotChoice, PicksTheCellAPlayerWouldDigNext) {
    const ChoiceCase& c = GetParam();
    ScreenSnapshot s = Screen();
    c.field(s);
    const std::optional<app::bot::Choice> choice = ChooseCell(s, c.drill, c.reach, c.givenUp, c.climbs);
    if (!c.chosen) {
        EXPECT_FALSE(choice) << choice->column << ", " << choice->row;
        return;
    }
    ASSERT_TRUE(choice);
    EXPECT_EQ(std::make_pair(choice->column, choice->row), *c.chosen);
    EXPECT_NEAR(choice->world.x, static_cast<float>(c.chosen->first), 1e-3f);
    EXPECT_NEAR(choice->world.y, c.chosen->second + 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BotChoice,
    testing::Values(ChoiceCase{"the nearest plain cell",
                               [](ScreenSnapshot& s) {
                                   AddCell(s, 3, -1, "Dirt");
                                   AddCell(s, 1, -1, "Stone");
                               },
                               {0.0f, -0.5f},
                               std::nullopt,
                               {},
                               std::pair{1, -1}},
                    ChoiceCase{"an ore a little further beats plain ground",
                               [](ScreenSnapshot& s) {
                                   AddCell(s, 1, -1, "Dirt");
                                   AddCell(s, 3, -1, "Coal");
                               },
                               {0.0f, -0.5f},
                               std::nullopt,
                               {},
                               std::pair{3, -1}},
                    ChoiceCase{"down before up",
                               [](ScreenSnapshot& s) {
                                   AddCell(s, 0, 2, "Dirt");
                                   AddCell(s, 0, -4, "Dirt");
                               },
                               {0.0f, 0.0f},
                               std::nullopt,
                               {},
                               std::pair{0, -4}},
                    ChoiceCase{"down before up, even further down",
                               [](ScreenSnapshot& s) {
                                   AddCell(s, 0, 2, "Dirt");
                                   AddCell(s, 0, -7, "Dirt");
                               },
                               {0.0f, 0.0f},
                               std::nullopt,
                               {},
                               std::pair{0, -7}},
                    ChoiceCase{"up first when that is nearer, once the drill is known to climb",
                               [](ScreenSnapshot& s) {
                                   AddCell(s, 0, 2, "Dirt");
                                   AddCell(s, 0, -7, "Dirt");
                               },
                               {0.0f, 0.0f},
                               std::nullopt,
                               {},
                               std::pair{0, 2},
                               true},
                    ChoiceCase{"empty cells, rock nothing digs and big tiles are passed over",
                               [](ScreenSnapshot& s) {
                                   AddCell(s, 1, -1, "");
                                   AddCell(s, -1, -1, "None");
                                   AddCell(s, 0, -2, "BigStone");
                                   AddCell(s, 4, -1, "Dirt");
                               },
                               {0.0f, -0.5f},
                               std::nullopt,
                               {},
                               std::pair{4, -1}},
                    ChoiceCase{"cells it could not reach are given up",
                               [](ScreenSnapshot& s) {
                                   AddCell(s, 1, -1, "Dirt");
                                   AddCell(s, 2, -1, "Dirt");
                               },
                               {0.0f, -0.5f},
                               std::nullopt,
                               {Vector2{1.0f, -0.5f}},
                               std::pair{2, -1}},
                    ChoiceCase{"past the hose's reach nothing is chosen, however good",
                               [](ScreenSnapshot& s) {
                                   AddCell(s, 0, -12, "Gold");
                                   AddCell(s, 3, -9, "Dirt");
                               },
                               {0.0f, -9.5f},
                               Reach{{0.0f, 0.0f}, 9.5f},
                               {},
                               std::pair{3, -9}},
                    ChoiceCase{"held by the hose, the cells above are worth climbing to",
                               [](ScreenSnapshot& s) {
                                   AddCell(s, 0, -12, "Dirt");
                                   AddCell(s, 2, -7, "Dirt");
                                   AddCell(s, -5, -9, "Dirt"); // in reach, but further than the one above
                               },
                               {0.0f, -9.5f},
                               Reach{{0.0f, 0.0f}, 9.5f},
                               {},
                               std::pair{2, -7}},
                    ChoiceCase{"nothing left on view",
                               [](ScreenSnapshot& s) {
                                   AddCell(s, 1, -1, "");
                                   AddCell(s, 2, -1, "None");
                               },
                               {0.0f, -0.5f},
                               std::nullopt,
                               {},
                               std::nullopt}));

TEST(BotField, CountsThePiecesInTheGroundNearTheDrillOnly) {
    ScreenSnapshot s = Screen();
    for (int c = -4; c <= 4; ++c)
        AddCell(s, c, -1, "Dirt"); // the ground's top is y = 0
    AddPiece(s, {0.5f, -2.0f});
    AddPiece(s, {-1.0f, -3.0f});
    AddPiece(s, {0.0f, -2.5f}, "ore_Gold");
    AddPiece(s, {0.0f, 1.5f});                // on the surface: the conveyor's
    AddPiece(s, {0.0f, -9.0f});               // too far
    AddPiece(s, {0.0f, -2.0f}, "drill_head"); // not a piece
    EXPECT_EQ(app::bot::CountPieces(s, {0.0f, -2.0f}, 3.0f), 3);
    EXPECT_EQ(app::bot::CountPieces(s, {0.0f, -2.0f}, 10.0f), 4);
    s.cells.clear();
    EXPECT_EQ(app::bot::CountPieces(s, {0.0f, -2.0f}, 10.0f), 0) << "no ground on view, no piece in it";
}

TEST(BotField, TellsThePiecesBelowTheDrillFromThoseOnALedgeBesideIt) {
    // The drill high up an open shaft: three pieces on a ledge at its side, two at the shaft's bottom.
    ScreenSnapshot s = Screen();
    for (int row = -10; row <= -1; ++row)
        for (int column = -2; column <= 2; ++column)
            AddCell(s, column, row, column == 0 || (column == 1 && row == -3) ? "" : "Stone");
    const Vector2 drill{0.0f, -2.5f};
    AddPiece(s, {1.0f, -2.8f}); // on the ledge, a little lower than the drill
    AddPiece(s, {1.2f, -2.6f});
    AddPiece(s, {0.8f, -2.2f});
    AddPiece(s, {0.0f, -5.6f}); // down the shaft
    AddPiece(s, {0.1f, -5.7f});
    EXPECT_EQ(app::bot::CountPieces(s, drill, 5.0f), 5);
    EXPECT_EQ(app::bot::CountPiecesUnder(s, drill, 5.0f), 2);
    EXPECT_EQ(app::bot::CountPiecesUnder(s, drill, 2.0f), 0) << "those below, within the reach only";
    EXPECT_FALSE(app::bot::GroundBelow(s, drill, 2.5f));
}

TEST(BotField, ACellIsThereUntilDugAndOnlyWhileOnView) {
    ScreenSnapshot s = Screen();
    AddCell(s, 2, -3, "Coal");
    AddCell(s, 3, -3, "");
    EXPECT_TRUE(app::bot::CellStillThere(s, {2.0f, -2.5f}));
    EXPECT_FALSE(app::bot::CellStillThere(s, {3.0f, -2.5f}));
    EXPECT_FALSE(app::bot::CellStillThere(s, {7.0f, -2.5f}));
}

// Whether the heavy vacuum would come to rest close below the drill or sink down an open shaft.
struct GroundCase {
    const char* name;
    std::function<void(ScreenSnapshot&)> field;
    Vector2 drill;
    bool ground;
};

void PrintTo(const GroundCase& c, std::ostream* os) {
    *os << c.name;
}

class BotGround : public testing::TestWithParam<GroundCase> {};

TEST_P(BotGround, SeesWhetherTheVacuumWouldRestCloseBelowTheDrill) {
    const GroundCase& c = GetParam();
    ScreenSnapshot s = Screen();
    c.field(s);
    EXPECT_EQ(app::bot::GroundBelow(s, c.drill, 2.5f), c.ground);
}

// A shaft dug down column 0 from row -1 to row `bottom`, its sides and the rows below it solid.
void Shaft(ScreenSnapshot& s, int bottom) {
    for (int row = -12; row <= -1; ++row)
        for (int column = -2; column <= 2; ++column)
            AddCell(s, column, row, column == 0 && row >= bottom ? "" : "Stone");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BotGround,
    testing::Values(GroundCase{"at the shaft's bottom", [](ScreenSnapshot& s) { Shaft(s, -8); }, {0.0f, -7.5f}, true},
                    GroundCase{"two cells above the bottom", [](ScreenSnapshot& s) { Shaft(s, -8); },
                               {0.0f, -6.1f}, true},
                    GroundCase{"three cells above the bottom", [](ScreenSnapshot& s) { Shaft(s, -8); },
                               {0.0f, -5.5f}, false},
                    GroundCase{"high up an open shaft, with ground beside it",
                               [](ScreenSnapshot& s) { Shaft(s, -8); },
                               {0.0f, -2.5f},
                               false},
                    GroundCase{"the next column's ground is beside, not below",
                               [](ScreenSnapshot& s) { Shaft(s, -8); },
                               {0.4f, -2.5f},
                               false},
                    GroundCase{"rock nothing digs is ground too",
                               [](ScreenSnapshot& s) {
                                   Shaft(s, -8);
                                   for (engine::ScreenCell& c : s.cells)
                                       if (c.column == 0 && c.row == -4) c.tile = "None";
                               },
                               {0.0f, -2.5f},
                               true},
                    GroundCase{"the cell above the drill is not below it",
                               [](ScreenSnapshot& s) { AddCell(s, 0, -1, "Dirt"); },
                               {0.0f, -2.5f},
                               false},
                    GroundCase{"nothing on view", [](ScreenSnapshot&) {}, {0.0f, -2.5f}, false}));

// The field as the bot remembers it: what it saw, wherever the camera is now.
struct MemoryCase {
    const char* name;
    std::function<void(ScreenSnapshot&)> field;
    Vector2 drill;
    std::optional<Reach> reach;
    std::vector<Vector2> givenUp;
    std::optional<std::pair<int, int>> chosen;
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.name;
}

class BotMemory : public testing::TestWithParam<MemoryCase> {};

TEST_P(BotMemory, DigsTheRowsItHasSeenFromTheTopDown) {
    const MemoryCase& c = GetParam();
    ScreenSnapshot s = Screen();
    c.field(s);
    app::bot::FieldMemory memory;
    memory.See(s);
    const std::optional<app::bot::Choice> choice = memory.Choose(c.drill, c.reach, c.givenUp);
    if (!c.chosen) {
        EXPECT_FALSE(choice) << choice->column << ", " << choice->row;
        return;
    }
    ASSERT_TRUE(choice);
    EXPECT_EQ(std::make_pair(choice->column, choice->row), *c.chosen);
    EXPECT_NEAR(choice->world.y, c.chosen->second + 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BotMemory,
    testing::Values(
        MemoryCase{"the drill's own row before two rows down, though that cell is nearer",
                   [](ScreenSnapshot& s) {
                       AddCell(s, 4, -3, "Dirt");
                       AddCell(s, 0, -5, "Dirt");
                   },
                   {0.0f, -2.5f},
                   std::nullopt,
                   {},
                   std::pair{4, -3}},
        MemoryCase{"cells left above are climbed back to before going three rows deeper, even for an ore",
                   [](ScreenSnapshot& s) {
                       AddCell(s, -3, -2, "Dirt");
                       AddCell(s, 0, -10, "Iron");
                   },
                   {0.0f, -6.5f},
                   std::nullopt,
                   {},
                   std::pair{-3, -2}},
        MemoryCase{"dug cells, rock nothing digs and big tiles are passed over",
                   [](ScreenSnapshot& s) {
                       AddCell(s, 1, -1, "");
                       AddCell(s, -1, -1, "None");
                       AddCell(s, 0, -1, "BigStone");
                       AddCell(s, 3, -2, "Stone");
                   },
                   {0.0f, -0.5f},
                   std::nullopt,
                   {},
                   std::pair{3, -2}},
        MemoryCase{"past the hose's reach nothing is chosen, given-up cells neither",
                   [](ScreenSnapshot& s) {
                       AddCell(s, 0, -12, "Gold");
                       AddCell(s, 1, -9, "Dirt");
                       AddCell(s, 4, -9, "Dirt");
                   },
                   {0.0f, -9.5f},
                   Reach{{0.0f, 0.0f}, 9.6f},
                   {Vector2{1.0f, -8.5f}},
                   std::pair{4, -9}},
        MemoryCase{"nothing diggable seen",
                   [](ScreenSnapshot& s) { AddCell(s, 2, -1, "None"); },
                   {0.0f, -0.5f},
                   std::nullopt,
                   {},
                   std::nullopt}));

TEST(BotMemory, RemembersCellsOutOfViewAndForgetsThoseSeenDug) {
    app::bot::FieldMemory memory;
    ScreenSnapshot top = Screen();
    AddCell(top, -4, -1, "Dirt");
    AddCell(top, 3, -2, "Coal");
    memory.See(top);

    // The camera goes down with the drill: the first cells are out of view now, and still there to dig.
    ScreenSnapshot deep = Screen();
    deep.view.cameraWorld = {0.0f, -20.0f};
    AddCell(deep, 0, -20, "");
    memory.See(deep);
    EXPECT_FALSE(app::bot::CellOnView(deep, {3.0f, -1.5f}));
    std::optional<app::bot::Choice> choice = memory.Choose({0.0f, -19.5f}, std::nullopt, {});
    ASSERT_TRUE(choice);
    EXPECT_EQ(std::make_pair(choice->column, choice->row), std::make_pair(3, -2));

    // Back up, the coal is seen dug: the dirt is what is left.
    ScreenSnapshot again = Screen();
    AddCell(again, -4, -1, "Dirt");
    AddCell(again, 3, -2, "");
    memory.See(again);
    choice = memory.Choose({0.0f, -19.5f}, std::nullopt, {});
    ASSERT_TRUE(choice);
    EXPECT_EQ(std::make_pair(choice->column, choice->row), std::make_pair(-4, -1));
    AddCell(again, -4, -1, "");
    again.cells.erase(again.cells.begin());
    memory.See(again);
    EXPECT_FALSE(memory.Choose({0.0f, -19.5f}, std::nullopt, {}));
}

TEST(BotMemory, NamesTheCellsStillToDigRoundASpotOnViewOrNot) {
    // Round a drill wedged at (1.9, -39): what it would give up there.
    app::bot::FieldMemory memory;
    ScreenSnapshot s = Screen();
    s.view.cameraWorld = {0.0f, -39.0f};
    AddCell(s, 1, -40, "Diamond");   // beside it: near
    AddCell(s, 2, -41, "Stone");     // below: near
    AddCell(s, 2, -40, "");          // dug
    AddCell(s, 3, -39, "None");      // rock nothing digs
    AddCell(s, 1, -38, "BigIron");   // the jackhammer's
    AddCell(s, -1, -40, "Stone");    // three cells off
    memory.See(s);
    ScreenSnapshot away = Screen(); // the camera elsewhere: the cells are remembered
    memory.See(away);
    std::vector<std::pair<float, float>> near;
    for (Vector2 w : memory.Near({1.9f, -39.0f}, 1.6f))
        near.emplace_back(w.x, w.y);
    std::sort(near.begin(), near.end());
    EXPECT_EQ(near, (std::vector<std::pair<float, float>>{{1.0f, -39.5f}, {2.0f, -40.5f}}));
}

} // namespace
