// The ore stock in a small test city: the pile's places, taking, selling, forgetting, and the saved pile.
#include "CityStations.h"
#include "support/EngineFixture.h"

#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using game::StockOre;

// Calls the ore stock directly and compares its two lists: oreItems, the ores on the pile now, and
// _oreItemsSave, the record of ores not yet sold or used up. AddSpawnOre adds to both, GetOre
// takes from the pile only, and SaleOre and SubtractOresFromList remove from the record. The saved
// text is made from the record, so an ore carried about is not lost. A test that needs saved
// values sets them before BuildCity, since the stock reads its pile when it starts, in the frame
// that BuildCity runs.
class StockOreTest : public testing_support::EngineFixture {
protected:
    // A city with a wallet and a stock (templates for the first `kinds` kinds), started.
    void BuildCity(int kinds = 13) {
        LoadScene(3, "city", [this, kinds](engine::Scene&) {
            wallet_ = city_test::BuildWallet();
            stock_ = city_test::BuildStock(kinds);
        });
        Frames(1);
        // PileTags reads through this static pointer, so it must name the stock of the current
        // city. A failed ASSERT here leaves only BuildCity, and the test's body goes on.
        ASSERT_EQ(StockOre::Instance, stock_);
    }
    StockOre& stock() { return *stock_; }
    static std::vector<std::string> PileTags() {
        std::vector<std::string> tags;
        // A destroyed ore shows up as a readable entry in the comparison instead of being
        // dereferenced.
        for (const auto& ore : StockOre::Instance->oreItems) tags.push_back(ore ? ore->tag() : "<gone>");
        return tags;
    }

    game::BalanceController* wallet_ = nullptr;
    StockOre* stock_ = nullptr;
};

// Floor place x of the test stock is at (x, 0, 3); layers are 0.5 apart.
Vector3 Place(int x, int layer) {
    // For example, Place(0, 1) is (0, 0.5, 3), the place of the 26th ore.
    return {static_cast<float>(x), 0.5f * static_cast<float>(layer), 3.0f};
}

TEST_F(StockOreTest, OresFillTheFloorPlacesLayerByLayer) {
    BuildCity();
    std::vector<GameObject*> made;
    // One full layer of 25 plus one ore. Even indexes are irons, so counted from 1 the odd ores
    // are irons.
    for (int i = 0; i < 26; ++i) {
        stock().AddSpawnOre(i % 2 == 0 ? 3 : 4);
        made.push_back(stock().oreItems.back().Get());
    }
    struct Case {
        int ore; // 1-based
        Vector3 place;
    };
    // Both ends of layer 0 and the first place above it, where the cursor has to wrap.
    const Case cases[] = {{1, Place(0, 0)}, {2, Place(1, 0)}, {25, Place(24, 0)}, {26, Place(0, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE("ore " + std::to_string(c.ore));
        GameObject* ore = made[static_cast<size_t>(c.ore - 1)];
        ASSERT_NE(ore, nullptr);
        EXPECT_EQ(ore->transform()->parent(), stock().transform());
        EXPECT_EQ(ore->transform()->localPosition(), c.place);
        // The stock stands at x = 100, so local and world places differ by that much.
        EXPECT_EQ(ore->transform()->position(), c.place + Vector3(100.0f, 0.0f, 0.0f));
        EXPECT_EQ(ore->tag(), c.ore % 2 == 1 ? "Iron" : "Gold");
    }
    // The cursor names the next free place: 26 ores use all of layer 0 and place 0 of layer 1.
    EXPECT_EQ(stock().cursorLastOre, (game::ShelfCursor{1, 1}));
    EXPECT_EQ(stock()._oreItemsSave.size(), 26u);

    // Taking the 26th steps back onto its place, and the next ore takes that place again.
    EXPECT_EQ(stock().GetOre(), made[25]);
    EXPECT_EQ(stock().cursorLastOre, (game::ShelfCursor{0, 1}));
    EXPECT_EQ(stock().oreItems.size(), 25u);
    EXPECT_EQ(stock()._oreItemsSave.size(), 26u) << "a taken ore stays recorded";
    stock().AddSpawnOre(5);
    EXPECT_EQ(stock().oreItems.back()->transform()->localPosition(), Place(0, 1));
    // The 25th then comes off layer 0's last place, stepping back over the layer's edge.
    EXPECT_EQ(stock().GetOre()->tag(), "Diamond");
    EXPECT_EQ(stock().GetOre(), made[24]);
    // With 24 ores left, the free place is the last one of layer 0.
    EXPECT_EQ(stock().cursorLastOre, (game::ShelfCursor{24, 0}));
}

TEST_F(StockOreTest, PastTheSixthLayerNewOresCycleThroughTheTopLayer) {
    BuildCity();
    // Two more than the 6 * 25 = 150 places. The pile still accepts them, and both end up sharing
    // a place with an earlier ore.
    for (int i = 0; i < 152; ++i) stock().AddSpawnOre(0);
    // 150 places: ores 126..150 are on layer 5, 151 and 152 go over 126 and 127.
    EXPECT_EQ(stock().oreItems[125]->transform()->localPosition(), Place(0, 5));
    EXPECT_EQ(stock().oreItems[149]->transform()->localPosition(), Place(24, 5));
    EXPECT_EQ(stock().oreItems[150]->transform()->localPosition(), Place(0, 5));
    EXPECT_EQ(stock().oreItems[151]->transform()->localPosition(), Place(1, 5));
    // A 153rd ore would go to place 2 of the top layer, over the 128th.
    EXPECT_EQ(stock().cursorLastOre, (game::ShelfCursor{2, 5}));
}

TEST_F(StockOreTest, AnEmptyPileGivesNothingAndKeepsItsCursor) {
    BuildCity();
    EXPECT_EQ(stock().GetOre(), nullptr);
    // A take from an empty pile must not step the cursor back, or the next ore would miss the
    // first floor place.
    EXPECT_EQ(stock().cursorLastOre, (game::ShelfCursor{0, 0}));
    stock().AddSpawnOre(1);
    ASSERT_NE(stock().GetOre(), nullptr);
    EXPECT_EQ(stock().GetOre(), nullptr);
    EXPECT_EQ(stock().cursorLastOre, (game::ShelfCursor{0, 0}));
    stock().AddSpawnOre(2);
    EXPECT_EQ(stock().oreItems.back()->transform()->localPosition(), Place(0, 0));
}

TEST_F(StockOreTest, AKindWithoutATemplateAddsAndRecordsNothing) {
    BuildCity(10); // templates for Dirt .. BlueDiamond only
    int raised = 0;
    stock().spawnOreEvent.AddListener([&raised] { ++raised; });
    // 10 and 12 are kinds that only lack a template here, 13 is the first number past the 13
    // kinds, and -1 and 1000 are far outside the range. All are refused alike, without an event or
    // a cursor step.
    for (const int kind : {10, 12, 13, -1, 1000}) {
        stock().AddSpawnOre(kind);
        EXPECT_TRUE(stock().oreItems.empty()) << kind;
        EXPECT_TRUE(stock()._oreItemsSave.empty()) << kind;
        EXPECT_EQ(stock().GetDetectPrefabOre(kind), nullptr) << kind;
    }
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(stock().cursorLastOre, (game::ShelfCursor{0, 0}));
    ASSERT_NE(stock().GetDetectPrefabOre(9), nullptr);
    // The template is a callable that makes the object, so it is called here to see the tag.
    EXPECT_EQ(stock().GetDetectPrefabOre(9)->operator()()->tag(), "BlueDiamond");
}

TEST_F(StockOreTest, TheEventIsRaisedOncePerOreWithTheOreOnThePile) {
    BuildCity();
    std::vector<size_t> sizesSeen;
    // The listener notes the pile's size at the time of the event. Sizes 1 and 2 show that the ore
    // is already on the pile, and kind 99 adds no entry.
    stock().spawnOreEvent.AddListener([this, &sizesSeen] { sizesSeen.push_back(stock().oreItems.size()); });
    stock().AddSpawnOre(0);
    stock().AddSpawnOre(7);
    stock().AddSpawnOre(99);
    EXPECT_EQ(sizesSeen, (std::vector<size_t>{1, 2}));
}

TEST_F(StockOreTest, SellingPaysTheListInOnePaymentAndForgetsTheOres) {
    PlayerPrefs::SetInt("Balance", 1000);
    BuildCity();
    struct Case {
        int kind;
        int price;
    };
    const Case kinds[] = {{0, 10},  {1, 16},   {2, 28},   {3, 48},   {4, 100},  {5, 120}, {6, 120},
                          {7, 140}, {8, 160},  {9, 200},  {10, 32},  {11, 56},  {12, 100}};
    std::vector<GameObject*> sold;
    int expected = 0;
    for (const Case& c : kinds) {
        // Each ore is taken at once, so the pile is empty again and GetOre returns the kind just
        // made.
        stock().AddSpawnOre(c.kind);
        sold.push_back(stock().GetOre());
        EXPECT_EQ(stock().GetPriceOre(sold.back()->tag()), c.price) << sold.back()->tag();
        expected += c.price;
    }
    stock().AddSpawnOre(3); // stays on the pile, recorded
    // An ore the stock never made, tagged with no raw kind, and one tagged with a refined kind.
    sold.push_back(city_test::LooseOre("Mystery"));
    sold.push_back(city_test::LooseOre("DiamondRefined"));
    // Neither tag has a price of its own, so each pays the default of 30. The 13 listed prices add
    // up to 1130, which makes 1190 in all.
    expected += 30 + 30;

    city_test::Payments payments;
    stock().SaleOre(sold);
    // A single entry, 1000 + 1190 = 2190, shows that the list was summed before the wallet was
    // paid.
    EXPECT_EQ(payments.balances, (std::vector<int>{1000 + expected}));
    EXPECT_EQ(wallet_->balance, 1000 + expected);
    EXPECT_EQ(PlayerPrefs::GetInt("Balance"), 1000 + expected);
    // Fourteen ores were recorded and 13 of them sold. The two loose ones had no record to remove.
    ASSERT_EQ(stock()._oreItemsSave.size(), 1u);
    EXPECT_EQ(stock()._oreItemsSave[0].obj.Get(), stock().oreItems[0].Get());
    // The stock leaves the sold objects to the dock.
    std::vector<engine::Ref<GameObject>> kept(sold.begin(), sold.end());
    // Gives a pending destruction the time to take effect before the Refs are checked.
    Frames(1);
    for (const auto& ore : kept) EXPECT_TRUE(ore) << "sold ore destroyed by the stock";
}

TEST_F(StockOreTest, PricesOfTagsOutsideTheListAre30) {
    BuildCity();
    // Tags must match exactly: a lower-case letter or a trailing space already turns Dirt's 10
    // into the default.
    for (const std::string tag : {"", "dirt", "Dirt ", "None", "Untagged", "BlueDiamondRefined"})
        EXPECT_EQ(stock().GetPriceOre(tag), 30) << "'" << tag << "'";
}

TEST_F(StockOreTest, SellingUnrecordedOresPaysAndForgetsNothing) {
    PlayerPrefs::SetInt("Balance", 0);
    BuildCity();
    stock().AddSpawnOre(4);
    GameObject* outsider = city_test::LooseOre("Gold");
    // The outsider has the same tag as the recorded gold, but records are matched by object, so
    // that gold stays. Listed twice, the outsider pays 100 + 100.
    stock().SaleOre({outsider, outsider, nullptr});
    EXPECT_EQ(wallet_->balance, 200) << "each listed ore is paid, the null entry is skipped";
    EXPECT_EQ(stock()._oreItemsSave.size(), 1u);
}

TEST_F(StockOreTest, RefinedOresAreForgottenWithoutPay) {
    PlayerPrefs::SetInt("Balance", 0);
    BuildCity();
    for (const int kind : {5, 5, 9}) stock().AddSpawnOre(kind);
    GameObject* top = stock().GetOre();
    GameObject* second = stock().GetOre();
    // The list also holds an ore without a record and the same ore twice. Only the records of the
    // blue diamond and the second diamond go, which leaves the first diamond, still on the pile.
    stock().SubtractOresFromList({top, city_test::LooseOre("Diamond"), second, top});
    EXPECT_EQ(wallet_->balance, 0);
    ASSERT_EQ(stock()._oreItemsSave.size(), 1u);
    EXPECT_EQ(stock()._oreItemsSave[0].typeOre, 5);
    EXPECT_EQ(stock()._oreItemsSave[0].obj.Get(), stock().oreItems[0].Get());
}

// Forgetting must not depend on there being someone to pay.
TEST_F(StockOreTest, WithoutAWalletASaleStillForgets) {
    LoadScene(3, "city", [this](engine::Scene&) { stock_ = city_test::BuildStock(); });
    Frames(1);
    stock().AddSpawnOre(4);
    stock().SaleOre({stock().GetOre()});
    EXPECT_TRUE(stock()._oreItemsSave.empty());
}

// An ore carried off in a bag is still recorded: after a restart it is back on the pile, in its order.
TEST_F(StockOreTest, TheSavedPileComesBackAfterARestartWithTheCarriedOres) {
    BuildCity();
    for (const int kind : {3, 3, 4}) stock().AddSpawnOre(kind);
    GameObject* bag = GameObject::Create("bag");
    // The gold is the newest ore, so it is the one that goes into the bag. The save below still
    // lists its kind, 4.
    stock().GetOre()->transform()->SetParent(bag->transform());
    stock().SaveListOres();
    EXPECT_EQ(PlayerPrefs::GetString("StockOres"), R"({"Items":[3,3,4]})");
    // Sold later, and the scene goes without an explicit save: the stock saves when it is destroyed.
    stock().SaleOre({bag->transform()->GetChild(0)->gameObject()});

    RestartEngine();
    EXPECT_EQ(PlayerPrefs::GetString("StockOres"), R"({"Items":[3,3]})");
    int raised = 0;
    LoadScene(3, "city", [this, &raised](engine::Scene&) {
        stock_ = city_test::BuildStock();
        // Added while the scene loads, before the stock starts, so it also hears the events raised
        // for the ores read back.
        stock_->spawnOreEvent.AddListener([&raised] { ++raised; });
    });
    EXPECT_TRUE(stock().oreItems.empty()) << "the pile is read back when the stock starts";
    Frames(1);
    EXPECT_EQ(PileTags(), (std::vector<std::string>{"Iron", "Iron"}));
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(stock().oreItems[1]->transform()->localPosition(), Place(1, 0));
    EXPECT_EQ(stock()._oreItemsSave.size(), 2u);
}

TEST_F(StockOreTest, SavedKindsWithoutATemplateAreDroppedFromTheNextSave) {
    // 20 and -1 are no kinds at all, and 12 has no template in this city. The three are counted in
    // one log message, and the others keep their order.
    PlayerPrefs::SetString("StockOres", R"({"Items":[3,20,-1,4,12]})");
    BuildCity(10);
    EXPECT_EQ(PileTags(), (std::vector<std::string>{"Iron", "Gold"}));
    EXPECT_EQ(CountLogged("3 saved ore(s)"), 1);
    stock().SaveListOres();
    EXPECT_EQ(PlayerPrefs::GetString("StockOres"), R"({"Items":[3,4]})");
}

TEST_F(StockOreTest, ASaveThatIsNotAListOfKindsGivesAnEmptyPile) {
    struct Case {
        const char* text;
        // Whether the text should be logged as unreadable. An empty text and an empty list are
        // ordinary and stay quiet.
        bool warns;
    };
    // One bad entry rejects the whole list, even the valid 3 before it. 4294967296 is 2^32, which
    // does not fit a 32-bit int and would wrap to 0 if it were cut down.
    const Case cases[] = {
        {"", false},
        {R"({"Items":[]})", false},
        {"not json", true},
        {R"({"Items":["3"]})", true},
        {R"({"Items":[1.5]})", true},
        {R"({"Items":[3, 4294967296]})", true},
        {R"([3,3,4])", true},
        {R"({"items":[3]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set for each case, because a stock that has started writes its own save when the engine
        // restarts.
        PlayerPrefs::SetString("StockOres", c.text);
        // Drops the messages of earlier cases, so the check below sees only what this text caused.
        ClearLog();
        BuildCity();
        EXPECT_TRUE(stock().oreItems.empty());
        EXPECT_TRUE(StockOre::ReadSavedKinds(c.text).empty());
        EXPECT_EQ(Logged("JsonHelper"), c.warns);
        RestartEngine();
    }
    // No key at all.
    PlayerPrefs::OpenInMemory();
    BuildCity();
    EXPECT_TRUE(stock().oreItems.empty());
}

TEST_F(StockOreTest, AStockGoneBeforeItStartedLeavesTheSavedPileAlone) {
    PlayerPrefs::SetString("StockOres", R"({"Items":[5,6]})");
    LoadScene(3, "city", [this](engine::Scene&) { stock_ = city_test::BuildStock(); });
    // No frame has run, so the stock has not read its pile and its record is empty. Writing it
    // now, or when the object is destroyed below, would replace the saved ores with nothing.
    stock().SaveListOres();
    engine::Destroy(stock().gameObject());
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetString("StockOres"), R"({"Items":[5,6]})");
}

} // namespace
