// The sale dock in a small test city: loading the car, the sale of a full car and who pays for what, the
// car's round trip and its label, the shelf that waits for the car, and what a restart brings back.
#include "CityStations.h"
#include "support/EngineFixture.h"

#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using engine::Vector3;
using game::StockSale;

// Drives the sale dock with ores from the two stations in a small scene and checks where they
// land, what is paid and when the car comes and goes. BuildCity must run before the other fixture
// helpers, because they use the pointers it fills. Raw and Refined make an ore at its station and
// take it off again, so the station still has it on record; the tests then pass it to the dock's
// PutOre and advance the clock. SendCarAway returns the time of the sale, which the timing tests
// use as their zero.
constexpr int kIron = 3, kGold = 4, kDiamond = 5;

class SaleDockTest : public testing_support::EngineFixture {
protected:
    // The callback fills the pointers while the scene loads, and the one frame after it lets the
    // components start before a test touches them. A smaller carPlaces gives the car fewer places
    // to put ores on.
    void BuildCity(int carPlaces = 15) {
        LoadScene(3, "city", [this, carPlaces](engine::Scene&) {
            wallet_ = city_test::BuildWallet();
            stock_ = city_test::BuildStock();
            output_ = city_test::BuildOutput();
            dock_ = city_test::BuildDock(stock_, output_, carPlaces);
            bag_ = GameObject::Create("bag");
        });
        Frames(1);
    }
    StockSale& dock() { return *dock_; }
    std::string Label() const { return dock_->carLoadText->text; }
    float CarX() const { return dock_->carPos->position().x; }

    // A raw ore of this kind made by the stock and carried off.
    GameObject* Raw(int kind) {
        // GetOre takes the newest ore off the pile, so it returns the one just made. Its entry in
        // _oreItemsSave stays until the sale removes it.
        stock_->AddSpawnOre(kind);
        GameObject* ore = stock_->GetOre();
        ore->transform()->SetParent(bag_->transform());
        return ore;
    }
    // A refined ore made by the output for this raw tag and carried off.
    GameObject* Refined(const char* rawTag) {
        output_->PutOre(rawTag);
        GameObject* ore = output_->GetOre();
        ore->transform()->SetParent(bag_->transform());
        return ore;
    }
    // Hands `n` raw ores of a kind over, one a frame.
    void HandOver(int n, int kind) {
        // The frame between two ores staggers their jumps, so the last one handed over is also the
        // last to land.
        for (int i = 0; i < n; ++i) {
            dock().PutOre(Raw(kind));
            Frames(1);
        }
    }
    // Fills the car with 15 irons and runs until it has sold; returns the time of the sale.
    double SendCarAway() {
        // If the dock already holds ores, the car fills before the 15th iron and the rest go to
        // the shelf. With 2 ores loaded, 13 irons fit and 2 wait.
        HandOver(15, kIron);
        engine().RunUntil([this] { return dock_->isCarWay; }, 3.0);
        EXPECT_TRUE(dock().isCarWay);
        return engine::Time::time();
    }

    game::BalanceController* wallet_ = nullptr;
    game::StockOre* stock_ = nullptr;
    game::FactoryDiamondOutput* output_ = nullptr;
    StockSale* dock_ = nullptr;
    GameObject* bag_ = nullptr;
};

TEST_F(SaleDockTest, TheFifteenthOreSellsTheLoadWhenItsJumpEnds) {
    // The saved balance must be in place before the city is built, since it is what the wallet
    // starts from.
    PlayerPrefs::SetInt("Balance", 0);
    BuildCity();
    EXPECT_EQ(Label(), "") << "the label waits for the first change";
    std::vector<GameObject*> load;
    // One ore short of a full load, all handed over in the same frame, so their jumps run
    // together.
    for (int i = 0; i < 14; ++i) {
        load.push_back(Raw(kIron));
        dock().PutOre(load.back());
    }
    EXPECT_EQ(Label(), "14/15");
    // The new parent and the label's count come with PutOre, while the ore is still in the air.
    EXPECT_EQ(load[0]->transform()->parent(), dock().carCellsPos->GetChild(0));
    Seconds(1.1);
    // The k-th ore flies to load place k.
    EXPECT_EQ(load[0]->transform()->localPosition(), Vector3(0.3f, 0, 0));
    EXPECT_EQ(load[13]->transform()->localPosition(), Vector3(0.3f * 14, 0, 0));
    EXPECT_EQ(load[13]->transform()->rotation(), engine::Quaternion(1, 0, 0, 0));
    EXPECT_FALSE(dock().isCarWay);
    EXPECT_EQ(wallet_->balance, 0);

    // Created only now, so it records just the payments that follow. Each entry is the balance
    // after one payment.
    city_test::Payments payments;
    load.push_back(Raw(kIron));
    dock().PutOre(load.back());
    EXPECT_EQ(Label(), "15/15");
    // The steps add up to the 15th ore's jump: at 0.5 + 0.4 = 0.9 s it is still flying, and 0.15 s
    // later, at 1.05 s, it has landed and the load is sold.
    Seconds(0.5);
    GameObject* late = Raw(kGold);
    dock().PutOre(late); // the car is full: the shelf takes it
    EXPECT_EQ(dock().carLoadOres.size(), 15u);
    ASSERT_EQ(dock().oreItems.size(), 1u);
    EXPECT_EQ(late->transform()->parent(), dock().transform()->GetChild(0));
    Seconds(0.4);
    EXPECT_FALSE(dock().isCarWay) << "the 15th ore is still in the air";
    EXPECT_TRUE(payments.balances.empty());
    Seconds(0.15);
    EXPECT_TRUE(dock().isCarWay);
    EXPECT_EQ(payments.balances, (std::vector<int>{15 * 48}));
    // Sixteen irons and golds were made, and the sale forgot the 15 in the car.
    EXPECT_EQ(stock_->_oreItemsSave.size(), 1u) << "only the ore on the shelf is still recorded";
    EXPECT_TRUE(dock().psCashSaleCar->isPlaying());
    EXPECT_FLOAT_EQ(dock().audioSourceCar->pitch, 1.0f);
    Seconds(0.55);
    EXPECT_FLOAT_EQ(dock().audioSourceCar->pitch, 1.25f);
    EXPECT_EQ(late->transform()->localPosition(), Vector3(0, 0, 1)) << "shelf place 0";
    // Further landings (the last jumps) cannot sell twice.
    EXPECT_EQ(payments.balances.size(), 1u);
}

TEST_F(SaleDockTest, ALoadOfRawAndRefinedOresPaysEachStationInOnePayment) {
    struct Case {
        const char* what;
        // Whether the output's object is active when the car sells.
        bool outputShown;
        std::vector<int> balances;
        size_t refinedStillRecorded;
    };
    // Raw: 4 irons, 4 golds, 2 diamonds = 192 + 400 + 240; refined: 2 Diamond, RedStone, GreenStone,
    // BlueDiamond = 300 + 150 + 175 + 250.
    const Case cases[] = {
        {"output shown", true, {1000 + 832, 1000 + 832 + 875}, 0},
        {"output hidden: refined ores unpaid and kept", false, {1000 + 832}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case, because the first one leaves 1000 + 832 + 875 = 2707 in the
        // store.
        PlayerPrefs::SetInt("Balance", 1000);
        BuildCity();
        std::vector<GameObject*> load;
        const char* refinedTags[] = {"Diamond", "RedStone", "GreenStone", "BlueDiamond", "Diamond"};
        for (int i = 0; i < 10; ++i) {
            // Each odd i adds refined tag i / 2, so refined ores sit at load indexes 2, 5, 8, 11
            // and 14. The sale therefore has to sort a mixed load by station.
            load.push_back(Raw(i < 4 ? kIron : i < 8 ? kGold : kDiamond));
            if (i % 2 == 1) load.push_back(Refined(refinedTags[i / 2]));
        }
        ASSERT_EQ(load.size(), 15u);
        // Switched only after the refined ores were made and moved to the bag, so it hides the
        // station and not the ores.
        output_->gameObject()->SetActive(c.outputShown);
        city_test::Payments payments;
        for (GameObject* ore : load) dock().PutOre(ore);
        Seconds(1.1);
        ASSERT_TRUE(dock().isCarWay);
        EXPECT_EQ(payments.balances, c.balances);
        EXPECT_TRUE(stock_->_oreItemsSave.empty());
        EXPECT_EQ(output_->_oreItemsSave.size(), c.refinedStillRecorded);
        RestartEngine();
    }
}

TEST_F(SaleDockTest, TheCarIsAwayFourteenSecondsAndItsLabelShowsTheLoadUntilTheRoadsEnd) {
    BuildCity();
    const double sold = SendCarAway();
    // Copied before the dock empties its list. A Ref turns false once its object is destroyed,
    // which a raw pointer could not show.
    std::vector<Ref<GameObject>> load(dock().carLoadOres.begin(), dock().carLoadOres.end());
    // Runs to t seconds after the sale. The step is worked out from the current time, so small
    // overshoots of earlier steps do not add up.
    const auto at = [&](double t) { Seconds(sold + t - engine::Time::time()); };

    // The wheels turn 10 degrees a frame while the car is away.
    const engine::Quaternion before = dock().carWheel1->localRotation();
    Frames(1);
    const engine::Quaternion after = dock().carWheel1->localRotation();
    // The inverse of the old rotation times the new one is the turn made in that single frame,
    // seen in the wheel's own axes. Its angle gives the speed and its axis, +x, the direction.
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(before) * after)), 10.0f, 0.01f);
    EXPECT_NEAR(glm::length(glm::axis(glm::inverse(before) * after) - Vector3(1, 0, 0)), 0.0f, 1e-4f);

    // The car leaves its dock at x = 23 towards smaller x. At 4 s it jumps to x = 80, and it comes
    // back to 23 from that side.
    at(2.0);
    EXPECT_LT(CarX(), 23.0f);
    EXPECT_GT(CarX(), -40.0f);
    EXPECT_EQ(Label(), "15/15");
    at(3.95);
    EXPECT_EQ(Label(), "15/15");
    EXPECT_TRUE(load[0]);
    at(4.05);
    EXPECT_EQ(Label(), "0/15");
    EXPECT_TRUE(dock().carLoadOres.empty());
    for (const auto& ore : load) EXPECT_FALSE(ore) << "the sold load is destroyed";
    EXPECT_FLOAT_EQ(CarX(), 80.0f);
    EXPECT_FLOAT_EQ(dock().carPos->position().y, -10.0f) << "lowered out of sight";
    EXPECT_FLOAT_EQ(dock().carPos->position().z, -30.0f);
    EXPECT_TRUE(dock().audioSourceCar->isPlaying()) << "the car's own sound while it is away";
    at(4.4);
    EXPECT_FLOAT_EQ(dock().carPos->position().y, 0.0f);
    at(9.0);
    EXPECT_FLOAT_EQ(CarX(), 80.0f) << "waiting at the road's start";
    // Just short of the 14 s, the car is still on its way in and counts as away, so the dock does
    // not load it yet.
    at(13.9);
    EXPECT_TRUE(dock().isCarWay);
    EXPECT_GT(CarX(), 23.0f);
    at(14.05);
    EXPECT_FALSE(dock().isCarWay);
    EXPECT_FLOAT_EQ(CarX(), 23.0f);
    EXPECT_FALSE(dock().audioSourceCar->isPlaying());
    const engine::Quaternion parked = dock().carWheel1->localRotation();
    Frames(2);
    EXPECT_EQ(dock().carWheel1->localRotation(), parked) << "the wheels rest at the dock";
    // The car takes ores again.
    dock().PutOre(Raw(kGold));
    EXPECT_EQ(dock().carLoadOres.size(), 1u);
    EXPECT_EQ(Label(), "1/15");
}

TEST_F(SaleDockTest, FortyOresWaitingWhenTheCarReturnsLoadFifteenThatSellAtOnce) {
    PlayerPrefs::SetInt("Balance", 0);
    BuildCity();
    const double sold = SendCarAway();
    std::vector<GameObject*> waiting;
    // The car is away, so all 40 go to the shelf: 25 irons fill row 0 and 15 golds the first
    // places of row 1. The cursor names the next free place, hence {15, 1}.
    for (int i = 0; i < 40; ++i) {
        waiting.push_back(Raw(i < 25 ? kIron : kGold));
        dock().PutOre(waiting.back());
    }
    ASSERT_EQ(dock().oreItems.size(), 40u);
    EXPECT_EQ(dock().cursorLastOre, (game::ShelfCursor{15, 1}));
    Seconds(0.6);
    EXPECT_EQ(waiting[25]->transform()->localPosition(), Vector3(0, 0, 0.5f)) << "row 1 is 0.5 further back";
    EXPECT_EQ(waiting[24]->transform()->localPosition(), Vector3(24, 0, 1));

    const int before = wallet_->balance;
    // The limit of 20 s leaves room for the 14 s round trip.
    engine().RunUntil([this, before] { return wallet_->balance != before; }, 20.0);
    // The second sale comes in the frame the car is back, with the 15 golds from the top of the shelf.
    EXPECT_NEAR(engine::Time::time() - sold, 14.0, 0.05);
    EXPECT_EQ(wallet_->balance - before, 15 * 100);
    EXPECT_TRUE(dock().isCarWay);
    EXPECT_EQ(Label(), "15/15");
    ASSERT_EQ(dock().oreItems.size(), 25u);
    EXPECT_EQ(dock().oreItems.back().Get(), waiting[24]);
    // 40 - 15 = 25 ores fill row 0 exactly, and the cursor for that is the start of row 1, not a
    // 26th place in row 0.
    EXPECT_EQ(dock().cursorLastOre, (game::ShelfCursor{0, 1}));
    EXPECT_EQ(dock().carLoadOres.front().Get(), waiting[39]) << "the top of the shelf loads first";
    EXPECT_EQ(waiting[39]->transform()->parent(), dock().carCellsPos->GetChild(0));
    Seconds(1.1);
    EXPECT_EQ(Label(), "15/15");

    // The next return takes 15 of the 25 irons, and 10 stay.
    engine().RunUntil([this, before] { return wallet_->balance != before + 1500; }, 20.0);
    // The first 1500 are the golds, the 15 * 48 = 720 are irons. 40 - 15 - 15 leaves 10 on the
    // shelf, and the stock's record agrees.
    EXPECT_EQ(wallet_->balance - before, 1500 + 15 * 48);
    EXPECT_EQ(dock().oreItems.size(), 10u);
    EXPECT_EQ(stock_->_oreItemsSave.size(), 10u);
}

TEST_F(SaleDockTest, TheShelfHasNoLimitAndItsLastRowTakesTheOverflow) {
    BuildCity();
    SendCarAway();
    // The shelf has 7 rows of 25, or 175 places, so two ores are left over. The car stays away far
    // longer than the 0.6 s below, so none of them is loaded meanwhile.
    for (int i = 0; i < 177; ++i) dock().PutOre(city_test::LooseOre("Dirt"));
    Seconds(0.6);
    // Takes a 1-based ore number. Ore 151 is the first of row 6, at z = 1 - 6 * 0.5 = -2.
    const auto placeOf = [this](int ore) { return dock().oreItems[static_cast<size_t>(ore - 1)]->transform()->localPosition(); };
    EXPECT_EQ(placeOf(151), Vector3(0, 0, 1 - 3.0f));
    EXPECT_EQ(placeOf(175), Vector3(24, 0, 1 - 3.0f));
    EXPECT_EQ(placeOf(176), Vector3(0, 0, 1 - 3.0f)) << "past 175 the last row is reused";
    EXPECT_EQ(placeOf(177), Vector3(1, 0, 1 - 3.0f));
}

TEST_F(SaleDockTest, ACarWithFewerPlacesPutsTheRestAtItsLoadAreasOrigin) {
    BuildCity(3);
    std::vector<GameObject*> load;
    for (int i = 0; i < 5; ++i) {
        load.push_back(Raw(kIron));
        dock().PutOre(load.back());
        // Asked after PutOre, so it gives the place of the ore just loaded. Child 0 is the load
        // area itself and the places start at child 1. Without a child for that number the answer
        // is zero.
        EXPECT_EQ(dock().GetPosCellCar(), i < 3 ? dock().carCellsPos->GetChild(i + 1)->localPosition() : Vector3(0.0f));
    }
    Seconds(1.1);
    EXPECT_EQ(load[2]->transform()->localPosition(), Vector3(0.3f * 3.0f, 0, 0));
    EXPECT_EQ(load[3]->transform()->localPosition(), Vector3(0.0f));
    EXPECT_EQ(load[4]->transform()->localPosition(), Vector3(0.0f));
}

// Only the component exists here: no car, label, sound, wallet or stations. The load must still be
// counted, sold, destroyed and replaced from the shelf.
TEST_F(SaleDockTest, ADockWithNothingSetStillSendsItsCarRound) {
    LoadScene(3, "city", [this](engine::Scene&) {
        GameObject* go = GameObject::Create("stockSale");
        dock_ = go->AddComponent<StockSale>();
    });
    Frames(1);
    std::vector<Ref<GameObject>> load;
    // Fifteen fill the car even though it has no places set, and the 16th goes to the shelf.
    for (int i = 0; i < 16; ++i) {
        load.emplace_back(city_test::LooseOre("Gold"));
        dock().PutOre(load.back().Get());
    }
    EXPECT_EQ(dock().oreItems.size(), 1u);
    Seconds(1.1);
    ASSERT_TRUE(dock().isCarWay);
    // The load goes 4 s after the sale, so 1.1 + 4.0 = 5.1 s is just past it. Ten more seconds
    // pass the 14 s return in the same way.
    Seconds(4.0);
    EXPECT_FALSE(load[0]);
    Seconds(10.0);
    EXPECT_FALSE(dock().isCarWay);
    EXPECT_EQ(dock().carLoadOres.size(), 1u) << "the shelf's ore went into the car";
}

// Nothing of the dock is saved: unsold ores in the car or on its shelf are back at their stations.
TEST_F(SaleDockTest, AfterARestartUnsoldOresAreBackAtTheirStations) {
    BuildCity();
    dock().PutOre(Raw(kDiamond));
    dock().PutOre(Refined("BlueDiamond"));
    SendCarAway(); // sells 15 of the 2 + 15
    ASSERT_EQ(dock().oreItems.size(), 2u);
    // The car is away, so this refined ore joins the two irons on the shelf and stays unsold.
    dock().PutOre(Refined("GreenStone"));
    RestartEngine();
    BuildCity();
    std::vector<std::string> pile, shelf;
    for (const auto& ore : stock_->oreItems) pile.push_back(ore->tag());
    for (const auto& ore : output_->oreItems) shelf.push_back(ore->tag());
    // The diamond and the blue diamond were sold with 13 irons, so only the last two irons return.
    EXPECT_EQ(pile, (std::vector<std::string>{"Iron", "Iron"}));
    EXPECT_EQ(shelf, (std::vector<std::string>{"GreenStoneRefined"}));
    EXPECT_TRUE(dock().oreItems.empty());
    EXPECT_TRUE(dock().carLoadOres.empty());
}

} // namespace
