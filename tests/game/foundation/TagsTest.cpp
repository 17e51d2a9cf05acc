// Tests of the fixed key and tag texts, the key builders and the ore kinds.
#include "game/foundation/Tags.h"
#include "game/foundation/TypeTile.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using game::Tags;
using game::TypeTile;

// Every constant's text must equal its field name; a typo in either shows here.
TEST(TagsTest, EveryTextEqualsItsName) {
// The name is written once and used twice, as text and as the field, so the pair cannot drift
// apart; a name that Tags lacks does not compile.
#define TAG(name)                                                                                            \
    { #name, Tags::name }
    // The list is kept by hand: a new constant in Tags is checked only once it has a line here.
    const std::vector<std::pair<std::string_view, std::string_view>> tags = {
        TAG(Balance),
        TAG(BalanceGem),
        TAG(SaveTileItem),
        TAG(DepthDrillX),
        TAG(DepthDrillY),
        TAG(CountOreTruck),
        TAG(Cell1),
        TAG(Cell2),
        TAG(Cell3),
        TAG(Cell4),
        TAG(Cell5),
        TAG(Engine),
        TAG(Rope),
        TAG(Car),
        TAG(DrillHammer),
        TAG(Tutorial),
        TAG(Sound),
        TAG(Music),
        TAG(SelectedLevel),
        TAG(IslandOpen),
        TAG(Dynamite),
        TAG(AvaibleDrillHammer),
        TAG(AvaibleTutorDrillHammer),
        TAG(Achievements),
        TAG(AchievCurrentGroup),
        TAG(CityTutorial),
        TAG(StackMax),
        TAG(SpeedMax),
        TAG(Worker2),
        TAG(Worker1Lvl),
        TAG(Worker2Lvl),
        TAG(FactoryDiamondOutput),
        TAG(FactoryDiamondMaxOre),
        TAG(FactoryDiamondSpeed),
        TAG(Untagged),
        TAG(Drill),
        TAG(Shovel_1),
        TAG(Shovel_2),
        TAG(Shovel_3),
        TAG(Shovel_4),
        TAG(Shovel_5),
        TAG(Shovel_6),
        TAG(Player),
        TAG(BoxFortune),
        TAG(Dirt),
        TAG(Stone),
        TAG(Coal),
        TAG(Iron),
        TAG(Gold),
        TAG(Diamond),
        TAG(RedStone),
        TAG(GreenStone),
        TAG(PinkDiamond),
        TAG(BlueDiamond),
        TAG(BigStone),
        TAG(BigCoal),
        TAG(BigIron),
        TAG(DiamondRefined),
        TAG(RedStoneRefined),
        TAG(GreenStoneRefined),
        TAG(PinkDiamondRefined),
        TAG(BlueDiamondRefined),
        TAG(Escalator),
        TAG(FirsLoad),
        TAG(BoxFortuneSpin),
        TAG(StockOre),
        TAG(StockSale),
        TAG(StockCash),
        TAG(Worker1),
    };
#undef TAG
    for (const auto& [name, text] : tags)
        EXPECT_EQ(text, name);
    // This constant's text differs from its name, so it cannot go in the table: TAG would compare
    // "Level" with "LevelCompleted".
    EXPECT_EQ(Tags::LevelCompleted, "Level");
}

TEST(TagsTest, FormattedKeys) {
    // Key joins prefix, underscore and number, without padding and with the minus sign kept, so X
    // and -7 give X_-7; an empty prefix still leaves the underscore. In the two-number keys the
    // second underscore keeps pairs apart: without it (1, 12) and (11, 2) would both end in 112.
    const std::vector<std::pair<std::string, std::string>> keys = {
        {Tags::Key(Tags::LevelCompleted, 0), "Level_0"},
        {Tags::Key(Tags::LevelCompleted, 14), "Level_14"},
        {Tags::Key(Tags::SaveTileItem, 7), "SaveTileItem_7"},
        {Tags::Key(Tags::DepthDrillY, 10), "DepthDrillY_10"},
        {Tags::Key(Tags::IslandOpen, 3), "IslandOpen_3"},
        {Tags::Key("Gym", 100), "Gym_100"},
        {Tags::Key("", 5), "_5"},
        {Tags::Key("X", -7), "X_-7"},
        {Tags::Key("X", INT_MIN), "X_-2147483648"},
        {Tags::Key("X", INT_MAX), "X_2147483647"},
        {Tags::BoxKey(3, 12), "Box_3_12"},
        {Tags::BoxKey(0, 0), "Box_0_0"},
        {Tags::BoxKey(10, 105), "Box_10_105"},
        {Tags::BoxKey(-1, -20), "Box_-1_-20"},
        {Tags::GemKey(4, 2), "Gem_4_2"},
        {Tags::GemKey(14, 10), "Gem_14_10"},
    };
    for (const auto& [built, expected] : keys)
        EXPECT_EQ(built, expected);
}

TEST(TagsTest, OreKindsHaveFixedNumbersAndTheirNamesAreTheTags) {
    // Checked by the compiler: a change of the underlying type stops the build instead of failing
    // at run time.
    static_assert(std::is_same_v<std::underlying_type_t<TypeTile>, int32_t>);
    struct Kind {
        TypeTile type;
        int32_t value;
        std::string_view tag;
    };
    // The numbers run from 0 to 13 without a gap and are written out, so inserting or reordering a
    // kind in the enum fails here even though it still compiles.
    const std::vector<Kind> kinds = {
        {TypeTile::Dirt, 0, Tags::Dirt},
        {TypeTile::Stone, 1, Tags::Stone},
        {TypeTile::Coal, 2, Tags::Coal},
        {TypeTile::Iron, 3, Tags::Iron},
        {TypeTile::Gold, 4, Tags::Gold},
        {TypeTile::Diamond, 5, Tags::Diamond},
        {TypeTile::RedStone, 6, Tags::RedStone},
        {TypeTile::GreenStone, 7, Tags::GreenStone},
        {TypeTile::PinkDiamond, 8, Tags::PinkDiamond},
        {TypeTile::BlueDiamond, 9, Tags::BlueDiamond},
        {TypeTile::BigStone, 10, Tags::BigStone},
        {TypeTile::BigCoal, 11, Tags::BigCoal},
        {TypeTile::BigIron, 12, Tags::BigIron},
        {TypeTile::None, 13, "None"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.tag);
        // The checks go both ways: the kind Gold gives 4 and "Gold", and 4 and "Gold" each give
        // the kind back.
        EXPECT_EQ(static_cast<int32_t>(k.type), k.value);
        EXPECT_EQ(game::TypeTileName(k.type), k.tag);
        EXPECT_EQ(game::TypeTileFromName(k.tag), k.type);
        EXPECT_EQ(game::TypeTileFromValue(k.value), k.type);
    }
    // Names match exactly, so a different case or a trailing space finds nothing. DiamondRefined
    // and Untagged are valid tags, but no ore kind carries them.
    for (std::string_view name : {"dirt", "GOLD", "Gold ", "", "DiamondRefined", "Untagged"})
        EXPECT_EQ(game::TypeTileFromName(name), std::nullopt) << name;
    // One past None and one below Dirt, the two edges of the range.
    EXPECT_EQ(game::TypeTileFromValue(14), std::nullopt);
    EXPECT_EQ(game::TypeTileFromValue(-1), std::nullopt);
    // No kind has the number 14, yet the cast yields a TypeTile holding it, so the name lookup has
    // to cope: it returns an empty text.
    EXPECT_EQ(game::TypeTileName(static_cast<TypeTile>(14)), "");
}

} // namespace
