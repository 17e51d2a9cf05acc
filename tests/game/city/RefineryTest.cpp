// The refinery in a small test city: the input shelf, the batches and their timing, the label and the bar,
// the output shelf, its sale and its saved list.
#include "CityStations.h"
#include "support/EngineFixture.h"

#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/JsonHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using game::FactoryDiamond;
using game::FactoryDiamondOutput;
using game::StockOre;

// Runs the refinery's input and output in a small city, stepping simulated time to read shelves,
// label and bar at chosen moments. Raw ores come from the stock by way of the bag, wait on the
// input shelf, go into the machine in batches from the top, and come out as refined ores on the
// output shelf, which sells them. BuildCity comes first in each test, because the accessors
// dereference pointers that it sets. The stock and the output keep a save list apart from their
// shelves, so several tests check both. Stored levels and saved lists go into PlayerPrefs before
// BuildCity, and those prefs outlive RestartEngine.
class RefineryTest : public testing_support::EngineFixture {
protected:
    // Each call replaces all the fixture's pointers, so after RestartEngine it must run again
    // before input(), output() or stock() is used. With withStock or withOutput false that pointer
    // is null, and stock(), Carry() or output() must not be called.
    void BuildCity(bool withStock = true, bool withOutput = true) {
        LoadScene(3, "city", [this, withStock, withOutput](engine::Scene&) {
            wallet_ = city_test::BuildWallet();
            stock_ = withStock ? city_test::BuildStock() : nullptr;
            output_ = withOutput ? city_test::BuildOutput() : nullptr;
            // Built after the stock and the output because it is handed both pointers, either of
            // which may be null.
            input_ = city_test::BuildInput(stock_, output_);
            bag_ = GameObject::Create("bag");
        });
        Frames(1);
    }
    FactoryDiamond& input() { return *input_; }
    FactoryDiamondOutput& output() { return *output_; }
    StockOre& stock() { return *stock_; }
    std::string Label() const { return input_->loadOreText->text; }
    // Only the x scale shows progress; it is back at 0 when a batch has ended.
    float BarWidth() const { return input_->fillProcessRefining->localScale().x; }

    // Ores of these kinds made by the stock and carried off in the bag, in order.
    std::vector<GameObject*> Carry(const std::vector<int>& kinds) {
        std::vector<GameObject*> carried;
        for (const int kind : kinds) {
            // Each ore is spawned and taken at once, so the returned order matches kinds. Going
            // through the stock also enters the ore in its save list, where it stays while carried
            // or refined; LooseOre would skip that.
            stock().AddSpawnOre(kind);
            GameObject* ore = stock().GetOre();
            ore->transform()->SetParent(bag_->transform());
            carried.push_back(ore);
        }
        return carried;
    }
    // A destroyed ore's handle reads false, so it is listed as "<gone>" instead of being
    // dereferenced.
    static std::vector<std::string> TagsOf(const std::vector<engine::Ref<GameObject>>& ores) {
        std::vector<std::string> tags;
        for (const auto& ore : ores) tags.push_back(ore ? ore->tag() : "<gone>");
        return tags;
    }

    game::BalanceController* wallet_ = nullptr;
    StockOre* stock_ = nullptr;
    FactoryDiamondOutput* output_ = nullptr;
    FactoryDiamond* input_ = nullptr;
    GameObject* bag_ = nullptr;
};

// The kind numbers AddSpawnOre takes; the ores come out tagged Diamond, RedStone, GreenStone,
// PinkDiamond and BlueDiamond in this order.
constexpr int kDiamond = 5, kRedStone = 6, kGreenStone = 7, kPinkDiamond = 8, kBlueDiamond = 9;

TEST_F(RefineryTest, TheInputStartsWithTheStoredUpgradeLevels) {
    struct Case {
        int speedLevel;
        int capacityLevel;
        float timeRefining;
        float maxCountOre;
        const char* label;
    };
    // Negative levels give the level 0 values: speed -3 still means 10 s and capacity -1 still
    // means 2. A capacity level as high as 40 gives 24, not the starting value.
    const Case cases[] = {
        {0, 0, 10.0f, 2.0f, "0/2"},
        {9, 9, 5.5f, 11.0f, "0/11"},
        {-3, 40, 10.0f, 24.0f, "0/24"},
        {14, -1, 4.0f, 2.0f, "0/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speedLevel << ", capacity " << c.capacityLevel);
        PlayerPrefs::SetInt("FactoryDiamondSpeed", c.speedLevel);
        PlayerPrefs::SetInt("FactoryDiamondMaxOre", c.capacityLevel);
        BuildCity();
        EXPECT_FLOAT_EQ(input().timeRefining, c.timeRefining);
        EXPECT_FLOAT_EQ(input().maxCountOre, c.maxCountOre);
        EXPECT_EQ(Label(), c.label);
        // The next case needs a fresh input, since the levels are read when the city is built.
        RestartEngine();
    }
}

TEST_F(RefineryTest, DroppedOresJumpOntoTheShelfAndTheFortySixthIsRefused) {
    BuildCity();
    const std::vector<GameObject*> ores = Carry(std::vector<int>(46, kDiamond));
    engine::Transform* holder = input().transform()->GetChild(0);
    for (int i = 0; i < 45; ++i) input().PutOre(ores[static_cast<size_t>(i)]);
    EXPECT_EQ(input().oreItems.size(), 45u);
    EXPECT_EQ(ores[0]->transform()->parent(), holder);
    // A refused ore is not reparented, so it stays with whoever carried it.
    input().PutOre(ores[45]);
    EXPECT_EQ(input().oreItems.size(), 45u);
    EXPECT_EQ(ores[45]->transform()->parent(), bag_->transform()) << "the carrier keeps the 46th";
    input().PutOre(nullptr);
    EXPECT_EQ(input().oreItems.size(), 45u);

    // The jumps take half a second; the batch only starts a second after the shelf filled.
    Seconds(0.25);
    EXPECT_GT(ores[0]->transform()->localPosition().y, 0.5f) << "an ore on its way jumps";
    Seconds(0.35);
    struct Case {
        int ore; // 1-based
        Vector3 place;
    };
    // Nine ores to a row, x from 1 to 9, each further row 0.5 lower in z. Ore n stands at x = 1 +
    // (n - 1) % 9 and z = 2 - 0.5 * ((n - 1) / 9): ore 10 starts the second row at (1, 0, 1.5),
    // and ore 45 ends the fifth at (9, 0, 0).
    const Case cases[] = {{1, {1, 0, 2}}, {9, {9, 0, 2}}, {10, {1, 0, 1.5f}}, {45, {9, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("ore " + std::to_string(c.ore));
        const engine::Transform* t = ores[static_cast<size_t>(c.ore - 1)]->transform();
        EXPECT_EQ(t->localPosition(), c.place);
        EXPECT_EQ(t->rotation(), engine::Quaternion(1, 0, 0, 0));
    }
    // The cursor is the next free place as column and row; after 45 ores it stands at the start of
    // a sixth row, which the shelf does not have.
    EXPECT_EQ(input().cursorLastOre, (game::ShelfCursor{0, 5}));
    EXPECT_TRUE(input().loadOres.empty()) << "no batch before a second has passed";
}

TEST_F(RefineryTest, FiveWaitingOresAreRefinedInBatchesOfTwoTwoAndOne) {
    BuildCity();
    const std::vector<GameObject*> ores = Carry({kDiamond, kRedStone, kGreenStone, kPinkDiamond, kBlueDiamond});
    for (GameObject* ore : ores) input().PutOre(ore);
    // Handles, because the raw pointers in ores dangle once the batch is destroyed, while a handle
    // then reads false.
    const engine::Ref<GameObject> blue(ores[4]), pink(ores[3]);
    EXPECT_EQ(stock()._oreItemsSave.size(), 5u);

    // A second later the two top ores go into the machine.
    Seconds(0.9);
    EXPECT_TRUE(input().loadOres.empty());
    Seconds(0.2);
    EXPECT_EQ(TagsOf(input().loadOres), (std::vector<std::string>{"BlueDiamond", "PinkDiamond"}));
    EXPECT_EQ(TagsOf(input().oreItems), (std::vector<std::string>{"Diamond", "RedStone", "GreenStone"}));
    // Three ores remain, so the next one dropped would take the fourth place of the first row.
    EXPECT_EQ(input().cursorLastOre, (game::ShelfCursor{3, 0}));
    EXPECT_EQ(Label(), "0/2") << "the label counts an ore once its move into the machine ends";
    Seconds(1.0);
    EXPECT_EQ(Label(), "2/2");
    EXPECT_FALSE(ores[4]->activeSelf()) << "a loaded ore is hidden in the machine";
    // A loaded ore still exists, inactive at the machine's position, until its batch ends.
    EXPECT_EQ(ores[4]->transform()->position(), Vector3(20, 1, 10));

    // The bar runs for 10 s after half a second; then the batch is refined.
    Seconds(5.0); // 7.1 s in: 5.6 s of the 10
    EXPECT_GT(BarWidth(), 0.5f);
    EXPECT_LT(BarWidth(), 4.0f);
    EXPECT_FLOAT_EQ(input().fillProcessRefining->localScale().y, 0.75f);
    EXPECT_FLOAT_EQ(input().fillProcessRefining->localScale().z, 0.2f);
    EXPECT_TRUE(output().oreItems.empty());
    // The batch is due at 11.5 s: 1 s of waiting, 0.5 s of loading and 10 s of refining. The
    // checks at 11.3 and 11.7 s bracket that moment.
    Seconds(4.2); // 11.3 s
    EXPECT_TRUE(output().oreItems.empty());
    Seconds(0.4); // 11.7 s
    EXPECT_EQ(TagsOf(output().oreItems), (std::vector<std::string>{"BlueDiamondRefined", "PinkDiamondRefined"}));
    EXPECT_FLOAT_EQ(BarWidth(), 0.0f);
    EXPECT_EQ(Label(), "0/2");
    // An ore leaves the stock's save list only when refined, so two of the five are gone and the
    // three waiting ones stay.
    EXPECT_EQ(stock()._oreItemsSave.size(), 3u) << "the stock forgets the refined ores";
    Frames(1);
    EXPECT_FALSE(blue) << "the refined raw ores are destroyed";
    EXPECT_FALSE(pink);

    // The next batch: GreenStone and RedStone; then Diamond alone.
    Seconds(1.2);
    EXPECT_EQ(TagsOf(input().loadOres), (std::vector<std::string>{"GreenStone", "RedStone"}));
    Seconds(11.0);
    EXPECT_EQ(output().oreItems.size(), 4u);
    Seconds(2.2);
    EXPECT_EQ(TagsOf(input().loadOres), (std::vector<std::string>{"Diamond"}));
    EXPECT_EQ(Label(), "1/2");
    Seconds(11.0);
    EXPECT_EQ(TagsOf(output().oreItems),
              (std::vector<std::string>{"BlueDiamondRefined", "PinkDiamondRefined", "GreenStoneRefined",
                                        "RedStoneRefined", "DiamondRefined"}));
    EXPECT_TRUE(stock()._oreItemsSave.empty());
    EXPECT_FALSE(input().isProcessRefining);
    EXPECT_EQ(input().cursorLastOre, (game::ShelfCursor{0, 0}));
}

// The name passed to UpdateFactorySettings picks the value to change, so 99 under "StackMax"
// changes neither. The label takes its second number from the new capacity at once, but the loaded
// batch is not topped up from the waiting ore and keeps the refining time it started with.
TEST_F(RefineryTest, AnUpgradeDuringABatchShowsAtOnceAndTheBatchKeepsItsOresAndTiming) {
    BuildCity();
    for (GameObject* ore : Carry({kDiamond, kDiamond, kDiamond})) input().PutOre(ore);
    Seconds(2.2);
    ASSERT_EQ(input().loadOres.size(), 2u);
    EXPECT_EQ(Label(), "2/2");

    input().UpdateFactorySettings(5.0f, "FactoryDiamondMaxOre");
    input().UpdateFactorySettings(4.0f, "FactoryDiamondSpeed");
    input().UpdateFactorySettings(99.0f, "StackMax");
    EXPECT_EQ(Label(), "2/5");
    EXPECT_FLOAT_EQ(input().maxCountOre, 5.0f);
    EXPECT_FLOAT_EQ(input().timeRefining, 4.0f);
    EXPECT_EQ(input().loadOres.size(), 2u);
    EXPECT_EQ(input().oreItems.size(), 1u);

    // The running batch still takes its 10 s (done 11.5 s after the drop); the next one takes 4.
    Seconds(9.0); // 11.2 s
    EXPECT_TRUE(output().oreItems.empty());
    Seconds(0.5);
    EXPECT_EQ(output().oreItems.size(), 2u);
    EXPECT_EQ(Label(), "0/5");
    // 12.9 s in, the last ore has left the shelf but is still moving into the machine, so it does
    // not count yet; a second later it does.
    Seconds(1.2);
    EXPECT_EQ(Label(), "0/5");
    Seconds(1.0);
    EXPECT_EQ(Label(), "1/5");
    Seconds(3.0); // 4.35 s after the batch started, which ends at 4.5
    EXPECT_EQ(output().oreItems.size(), 2u);
    Seconds(0.3);
    EXPECT_EQ(output().oreItems.size(), 3u);
    // A batch size is shown in its shortest form.
    input().UpdateFactorySettings(2.5f, "FactoryDiamondMaxOre");
    EXPECT_EQ(Label(), "0/2.5");
}

// PutOre reports a full shelf by returning false, yet the batch ends as usual: the raw ores are
// destroyed, the stock forgets them, and nothing is added to the shelf or its save list.
TEST_F(RefineryTest, AFullOutputShelfConsumesTheBatch) {
    BuildCity();
    for (int i = 0; i < 45; ++i) ASSERT_TRUE(output().PutOre("Diamond"));
    EXPECT_FALSE(output().PutOre("Diamond"));
    const std::vector<GameObject*> ores = Carry({kBlueDiamond, kBlueDiamond});
    const engine::Ref<GameObject> first(ores[0]), second(ores[1]);
    for (GameObject* ore : ores) input().PutOre(ore);
    // Just past the 11.5 s that one batch takes from the drop.
    Seconds(12.0);
    EXPECT_EQ(output().oreItems.size(), 45u);
    EXPECT_EQ(output()._oreItemsSave.size(), 45u);
    EXPECT_TRUE(stock()._oreItemsSave.empty());
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Label(), "0/2");
}

// A batch's end normally updates the stock's list and fills the output shelf. With both null it
// must still destroy the ore, clear isProcessRefining and reset the label.
TEST_F(RefineryTest, WithoutStockOrOutputABatchStillEnds) {
    BuildCity(false, false);
    // Made loose because Carry needs a stock.
    const engine::Ref<GameObject> ore = city_test::LooseOre("Diamond", bag_->transform());
    input().PutOre(ore.Get());
    Seconds(12.0);
    EXPECT_FALSE(ore);
    EXPECT_FALSE(input().isProcessRefining);
    EXPECT_EQ(Label(), "0/2");
}

TEST_F(RefineryTest, TheOutputShelfFillsRowByRowAndGivesFromTheTop) {
    BuildCity();
    EXPECT_EQ(output().GetOre(), nullptr);
    // PutOre takes the raw tag and adds the refined ore. Tags it does not know, here "Gold", "",
    // "Ruby" and "diamond" in lower case, become DiamondRefined instead of being refused.
    for (const char* tag : {"Diamond", "RedStone", "GreenStone", "PinkDiamond", "BlueDiamond", "Gold", "", "Ruby",
                            "diamond", "Diamond"})
        ASSERT_TRUE(output().PutOre(tag)) << tag;
    EXPECT_EQ(TagsOf(output().oreItems),
              (std::vector<std::string>{"DiamondRefined", "RedStoneRefined", "GreenStoneRefined",
                                        "PinkDiamondRefined", "BlueDiamondRefined", "DiamondRefined",
                                        "DiamondRefined", "DiamondRefined", "DiamondRefined", "DiamondRefined"}));
    EXPECT_EQ(output().curIdx, 10);
    engine::Transform* holder = output().transform()->GetChild(0);
    EXPECT_EQ(output().oreItems[0]->transform()->parent(), holder);
    EXPECT_EQ(output().oreItems[0]->transform()->localPosition(), Vector3(1, 0, 2));
    EXPECT_EQ(output().oreItems[8]->transform()->localPosition(), Vector3(9, 0, 2));
    EXPECT_EQ(output().oreItems[9]->transform()->localPosition(), Vector3(1, 0, 1.5f));

    GameObject* top = output().oreItems[9].Get();
    EXPECT_EQ(output().GetOre(), top);
    EXPECT_EQ(output().curIdx, 9);
    // Taking the tenth ore moves the cursor back to the first place of the second row, so the next
    // ore fills the gap.
    EXPECT_EQ(output().cursorLastOre, (game::ShelfCursor{0, 1}));
    EXPECT_EQ(output()._oreItemsSave.size(), 10u) << "a taken refined ore stays recorded";
    ASSERT_TRUE(output().PutOre("GreenStone"));
    EXPECT_EQ(output().oreItems.back()->transform()->localPosition(), Vector3(1, 0, 1.5f));
}

TEST_F(RefineryTest, TheOutputSalePaysRefinedTagsInOnePaymentAndNothingForOthers) {
    PlayerPrefs::SetInt("Balance", 100);
    BuildCity();
    output().priceGreenStone = 500; // the scene may set its own prices
    for (const char* tag : {"Diamond", "RedStone", "GreenStone", "PinkDiamond", "BlueDiamond", "Diamond"})
        output().PutOre(tag);
    std::vector<GameObject*> load;
    // Taken from the top, so the first Diamond put in is the one left on the shelf.
    for (int i = 0; i < 5; ++i) load.push_back(output().GetOre());
    load.push_back(city_test::LooseOre("Diamond"));
    load.push_back(city_test::LooseOre("Gold"));
    load.push_back(city_test::LooseOre("Refined"));

    struct Case {
        const char* tag;
        int price;
    };
    const Case prices[] = {{"DiamondRefined", 150},    {"RedStoneRefined", 150},    {"GreenStoneRefined", 500},
                           {"PinkDiamondRefined", 200}, {"BlueDiamondRefined", 250}, {"Diamond", 0},
                           {"diamondrefined", 0},      {"", 0}};
    // The match is exact and case-sensitive; a raw tag, a lower-case one or an empty one is worth
    // 0.
    for (const Case& c : prices) EXPECT_EQ(output().GetPriceOre(c.tag), c.price) << c.tag;

    city_test::Payments payments;
    output().SaleOre(load);
    // The five top ores: Diamond, BlueDiamond, PinkDiamond, GreenStone and RedStone refined.
    EXPECT_EQ(payments.balances, (std::vector<int>{100 + 150 + 250 + 200 + 500 + 150}));
    ASSERT_EQ(output()._oreItemsSave.size(), 1u);
    // The save list keeps the raw tag, although the object itself is tagged DiamondRefined.
    EXPECT_EQ(output()._oreItemsSave[0].typeOre, "Diamond");
    EXPECT_EQ(output()._oreItemsSave[0].obj.Get(), output().oreItems[0].Get());
}

TEST_F(RefineryTest, TheOutputShelfComesBackAfterARestartWithTheCarriedOres) {
    BuildCity();
    for (const char* tag : {"Diamond", "BlueDiamond", "Ruby"}) output().PutOre(tag);
    output().GetOre()->transform()->SetParent(bag_->transform());
    output().SaveListOres();
    // Raw tags are saved as they were given, "Ruby" included, and the ore in the bag is still
    // listed because only a sale removes it.
    EXPECT_EQ(PlayerPrefs::GetString("FactoryDiamondOutput"), R"({"Items":["Diamond","BlueDiamond","Ruby"]})");
    output().PutOre("GreenStone"); // saved when the output goes

    RestartEngine();
    BuildCity();
    // The carried ore is back on the shelf in its old place. "Ruby" shows as DiamondRefined again,
    // while the list saved below still says "Ruby".
    EXPECT_EQ(TagsOf(output().oreItems), (std::vector<std::string>{"DiamondRefined", "BlueDiamondRefined",
                                                                   "DiamondRefined", "GreenStoneRefined"}));
    EXPECT_EQ(output().curIdx, 4);
    output().SaveListOres();
    EXPECT_EQ(PlayerPrefs::GetString("FactoryDiamondOutput"),
              R"({"Items":["Diamond","BlueDiamond","Ruby","GreenStone"]})");
}

TEST_F(RefineryTest, ARestoredShelfStopsAtItsCapacityAndABadSaveGivesAnEmptyShelf) {
    std::vector<std::string> many(50, "PinkDiamond");
    PlayerPrefs::SetString("FactoryDiamondOutput", game::JsonHelper::ToJson(many));
    BuildCity();
    EXPECT_EQ(output().oreItems.size(), 45u);
    EXPECT_EQ(output().curIdx, 45);
    RestartEngine();

    for (const char* text : {R"({"Items":[5]})", "[\"Diamond\"]", "{", R"({"Items":"Diamond"})"}) {
        SCOPED_TRACE(text);
        // Set after the restart, because the output saves its own list as it goes and would
        // overwrite this text.
        PlayerPrefs::SetString("FactoryDiamondOutput", text);
        // Cleared so that a line logged for an earlier text cannot satisfy the check below.
        ClearLog();
        BuildCity();
        EXPECT_TRUE(output().oreItems.empty());
        EXPECT_TRUE(FactoryDiamondOutput::ReadSavedTags(text).empty());
        EXPECT_TRUE(Logged("JsonHelper"));
        RestartEngine();
    }
}

// Nothing of the input is saved: its ores, on the shelf or in a batch, are still the stock's.
TEST_F(RefineryTest, AfterARestartTheInputsOresAreBackOnTheStockPile) {
    BuildCity();
    for (GameObject* ore : Carry({kDiamond, kRedStone, kGreenStone})) input().PutOre(ore);
    Seconds(3.0); // two in the machine, one on the shelf
    ASSERT_EQ(input().loadOres.size(), 2u);
    RestartEngine();
    BuildCity();
    std::vector<std::string> pile;
    for (const auto& ore : stock().oreItems) pile.push_back(ore->tag());
    // The pile comes back in the order the ores were spawned, not the order in which the machine
    // took them.
    EXPECT_EQ(pile, (std::vector<std::string>{"Diamond", "RedStone", "GreenStone"}));
    EXPECT_TRUE(input().oreItems.empty());
    EXPECT_TRUE(output().oreItems.empty());
}

TEST_F(RefineryTest, TheHelpPanelPopsIn) {
    BuildCity();
    engine::Transform* panel = input().panelTutorFactoryUI->transform();
    input().ShowPanelTutorUI();
    EXPECT_TRUE(input().panelTutorFactoryUI->activeSelf());
    // The scale is already 0 when the call returns, before any frame has run; the panel then grows
    // to exactly 1 within 0.4 s.
    EXPECT_EQ(panel->localScale(), Vector3(0.0f));
    Seconds(0.2);
    EXPECT_GT(panel->localScale().x, 0.5f);
    Seconds(0.2);
    EXPECT_EQ(panel->localScale(), Vector3(1.0f));
}

} // namespace
