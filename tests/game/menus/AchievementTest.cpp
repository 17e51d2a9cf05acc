// The achievements on the real mine scene: who gets them (the two A/B samples), what counts and when it is
// stored, the toast, claims paid in coins, the group prize and the slide to the next group, the view when
// every group is done, and what a stored list of any shape reads as. Where the designer's targets would
// make a case slow, the test sets the current group's achievements through the controller's fields
// before it starts, keeping the scene's rows.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/BalanceController.h"
#include "game/foundation/JsonHelper.h"
#include "game/foundation/Tags.h"
#include "game/menus/AchievementController.h"
#include "game/mine/ImprovementsController.h"
#include "game/mine/TileController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;
using game::AchievementController;
using game::AchievItem;
using game::AchievSaveItem;
using game::TypeAchiev;

class AchievementTest : public testing_support::GameFixture {
protected:
    using Setup = std::function<void(AchievementController&)>;

    // A new run in this A/B sample ("Control" is neither), then the mine scene; `setup` changes the
    // controller's fields after the scene is built and before anything starts.
    void Enter(const std::string& sample, const Setup& setup = {}) {
        game::ServicesConfig config;
        config.deviceKeySeed = 1;
        config.network.ads = game::AdsMode::Off;
        config.abSample = sample;
        NewRun(config);
        Frames(1);
        engine::SceneManager::LoadSceneAsync(content::kMineScene);
        engine().RunUntil([] { return AchievementController::Instance != nullptr; }, 5.0);
        ASSERT_NE(AchievementController::Instance, nullptr);
        if (setup) setup(*AchievementController::Instance);
        Seconds(1.0);
    }

    // A new install: the running scene goes first (its controller saves as it goes), then the store.
    void FreshInstall() {
        RestartEngine();
        PlayerPrefs::OpenInMemory();
    }

    static AchievementController& achiev() { return *AchievementController::Instance; }
    static AchievItem& Item(int i, int group = -1) {
        AchievementController& c = achiev();
        return c.listGroupAchievItems[static_cast<size_t>(group < 0 ? c.idxCurrentGroup : group)]
            .listAchiev[static_cast<size_t>(i)];
    }
    static std::vector<AchievSaveItem> Stored() {
        return game::JsonHelper::FromJson<AchievSaveItem>(PlayerPrefs::GetString(game::Tags::Achievements));
    }
    static std::string TextOf(const std::string& name) {
        engine::GameObject* go = Named(name);
        return go && go->GetComponent<engine::Text>() ? go->GetComponent<engine::Text>()->text : "<none>";
    }
    static bool ActiveSelf(const std::string& name) {
        engine::GameObject* go = Named(name);
        return go && go->activeSelf();
    }
    static int Balance() { return game::BalanceController::Instance->balance; }

    // The tile field produces one ore piece of this kind, as when a cell breaks.
    static void Produce(game::TypeTile kind, int times = 1) {
        game::TileController* field = game::TileController::Instance;
        ASSERT_NE(field, nullptr);
        const int id = static_cast<int>(kind);
        for (int i = 0; i < times; ++i)
            field->SpawnObject({0, -1, 0}, field->GetDetectPrefabOre(id), id);
    }

    // The current group's rows become these achievements (kind, target, money, dynamite), counted from 0.
    struct Row {
        TypeAchiev type;
        int target;
        int money = 0;
        int dynamite = 0;
    };
    static Setup Rows(std::vector<Row> rows, int prizeMoney = 0, int prizeDynamite = 0) {
        return [rows, prizeMoney, prizeDynamite](AchievementController& c) {
            game::GroupAchievItem& group = c.listGroupAchievItems[0];
            for (size_t i = 0; i < group.listAchiev.size(); ++i) {
                AchievItem& item = group.listAchiev[i];
                const Row s = i < rows.size() ? rows[i] : Row{TypeAchiev::BlueDiamond, 1000, 25};
                item.typeAchiev = s.type;
                item.maxValue = s.target;
                item.money = s.money;
                item.dynamiteCount = s.dynamite;
            }
            group.prizeMoney = prizeMoney;
            group.prizeDynamite = prizeDynamite;
        };
    }
};

TEST_F(AchievementTest, PlayersInNeitherSampleHaveNoButtonAndNothingIsCountedOrStored) {
    Enter("Control");
    EXPECT_FALSE(Shown("btnAchievUI"));
    EXPECT_FALSE(achiev().isAchievEnable);
    EXPECT_FALSE(Shown("toastCompletedAchiev"));
    const int before = Item(1, 0).value;
    Produce(game::TypeTile::Coal, 12);
    achiev().AddAndCheckAchiev(game::Tags::Dynamite);
    EXPECT_EQ(Item(1, 0).value, before);
    EXPECT_FALSE(Shown("toastCompletedAchiev"));
    // The 15 s save has run twice by now, and leaving the scene saves once more.
    Seconds(16.0);
    engine::SceneManager::LoadSceneAsync(content::kMenuScene);
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetString(game::Tags::Achievements, "<never written>"), "<never written>");
}

// Both samples: the first frame's save holds one fresh entry per achievement of the sample's own set,
// and the panel holds that set's rows.
TEST_F(AchievementTest, AFreshPlayersFirstSaveHoldsOneFreshEntryPerAchievementOfTheirSet) {
    struct Case {
        const char* sample;
        const char* shownGroup;
        const char* otherGroup;
    };
    std::vector<size_t> totals;
    for (const Case c : {Case{"Achiev1", "groupAchiev_0", "groupAchievB_0"},
                         Case{"Achiev2", "groupAchievB_0", "groupAchiev_0"}}) {
        SCOPED_TRACE(c.sample);
        FreshInstall();
        Enter(c.sample);
        ASSERT_TRUE(Shown("btnAchievUI"));
        // The first set is the scene's own; the second replaced it as the groups in use.
        const auto& set = std::string(c.sample) == "Achiev1" ? achiev().listGroupAchievItems
                                                             : achiev().listGroupAchievItemsTest1;
        size_t total = 0;
        for (const auto& group : set)
            total += group.listAchiev.size();
        totals.push_back(total);
        const std::vector<AchievSaveItem> stored = Stored();
        ASSERT_EQ(stored.size(), total);
        EXPECT_EQ(static_cast<size_t>(achiev().countAchievTotal), total);
        for (const AchievSaveItem& entry : stored)
            EXPECT_EQ(entry, (AchievSaveItem{0, 0}));
        ASSERT_TRUE(ActiveSelf(c.shownGroup));
        EXPECT_FALSE(ActiveSelf(c.otherGroup));
        engine::Transform* row = Named(c.shownGroup)->transform()->FindDeep("descriptionText_0_0");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->gameObject()->GetComponent<engine::Text>()->text, achiev().Description(Item(0)));
        EXPECT_FALSE(row->gameObject()->GetComponent<engine::Text>()->text.empty());
    }
    EXPECT_NE(totals[0], totals[1]) << "the sets differ in size, so the counts above tell them apart";
}

// What the designer set must be finishable and pay what it shows: at least four groups of three or four,
// money in whole coins (25 a claim, 50 a group prize) or dynamite, and sticks to use only when the group
// before paid at least that many (the player holds them when the group becomes current).
TEST_F(AchievementTest, BothSetsAreFinishableAndPayWhatTheyShow) {
    Enter("Achiev1");
    for (const auto* set : {&achiev().listGroupAchievItems, &achiev().listGroupAchievItemsTest1}) {
        ASSERT_GE(set->size(), 4u);
        int sticksGiven = 0;
        for (size_t g = 0; g < set->size(); ++g) {
            SCOPED_TRACE("group " + std::to_string(g));
            const game::GroupAchievItem& group = (*set)[g];
            EXPECT_GE(group.listAchiev.size(), 3u);
            EXPECT_LE(group.listAchiev.size(), 4u);
            EXPECT_TRUE(group.prizeMoney > 0 ? group.prizeMoney % 50 == 0 : group.prizeDynamite > 0);
            for (const AchievItem& item : group.listAchiev) {
                EXPECT_GT(item.maxValue, 0);
                EXPECT_TRUE(item.money > 0 ? item.money % 25 == 0 : item.dynamiteCount > 0);
                if (item.typeAchiev == TypeAchiev::Dynamite) {
                    EXPECT_LE(item.maxValue, sticksGiven);
                }
            }
            sticksGiven = group.prizeMoney > 0 ? 0 : group.prizeDynamite;
        }
    }
}

TEST_F(AchievementTest, TheTenthCoalFinishesATenCoalAchievementAndTheEleventhChangesNothing) {
    Enter("Achiev1", Rows({{TypeAchiev::Dirt, 30, 50}, {TypeAchiev::Coal, 10, 75}}));
    auto* claim = Named("btnClaim_0_1")->GetComponent<engine::Button>();
    Produce(game::TypeTile::Coal, 9);
    EXPECT_EQ(Item(1).value, 9);
    EXPECT_FALSE(Shown("toastCompletedAchiev"));
    EXPECT_FALSE(ActiveSelf("iconInfo"));
    EXPECT_FALSE(claim->interactable);
    EXPECT_EQ(Stored()[1].value, 0) << "counting alone does not save";

    Produce(game::TypeTile::Coal);
    EXPECT_TRUE(Shown("toastCompletedAchiev"));
    EXPECT_EQ(TextOf("toastDescription"), "Collect 10 Coal");
    EXPECT_TRUE(Shown("iconInfo"));
    EXPECT_TRUE(claim->interactable);
    EXPECT_EQ(TextOf("valueText_0_1"), "10 / 10");
    EXPECT_EQ(Stored()[1], (AchievSaveItem{10, 0})) << "a finish saves at once";

    Seconds(6.0);
    EXPECT_FALSE(Shown("toastCompletedAchiev")) << "gone after its 4 s and the slide up";
    const std::vector<AchievSaveItem> before = Stored();
    Produce(game::TypeTile::Coal);
    EXPECT_EQ(Item(1).value, 10);
    EXPECT_EQ(Item(0).value, 0);
    EXPECT_FALSE(Shown("toastCompletedAchiev"));
    Seconds(16.0);
    EXPECT_EQ(Stored(), before);
}

TEST_F(AchievementTest, TwoCoalAchievementsCountTogetherExceptTheCoalThatFinishesTheFirst) {
    Enter("Achiev1", Rows({{TypeAchiev::Coal, 3, 25}, {TypeAchiev::Coal, 5, 25}}));
    Produce(game::TypeTile::Coal, 2);
    EXPECT_EQ(Item(0).value, 2);
    EXPECT_EQ(Item(1).value, 2);
    Produce(game::TypeTile::Coal);
    EXPECT_EQ(Item(0).value, 3);
    EXPECT_EQ(Item(1).value, 2) << "the coal that finished the first is not counted for the second";
    Produce(game::TypeTile::Coal, 3);
    EXPECT_EQ(Item(0).value, 3);
    EXPECT_EQ(Item(1).value, 5);
}

// The events the game sends: a used stick from the real dynamite, whose blast breaks real cells that
// count by their kinds, and the fortune wheel's "BoxFortune". The state is written by the 15 s save and
// when the scene goes, not by each count.
TEST_F(AchievementTest, DynamiteAndFortuneBoxesCountAndTheTimedSaveAndLeavingStoreTheCounts) {
    PlayerPrefs::SetInt(game::Tags::Dynamite, 1);
    Enter("Achiev1", Rows({{TypeAchiev::Dynamite, 1, 25},
                           {TypeAchiev::BoxFortune, 2, 25},
                           {TypeAchiev::Dirt, 10000, 25},
                           {TypeAchiev::Stone, 10000, 25}}));
    ASSERT_TRUE(TapButton("btnDynamite"));
    Frames(2);
    ASSERT_TRUE(TapButton("btnUseDynamite"));
    EXPECT_EQ(Item(0).value, 1);
    EXPECT_TRUE(Shown("toastCompletedAchiev"));
    const int dirt = static_cast<int>(engine::GameObject::FindGameObjectsWithTag("Dirt").size());
    const int stone = static_cast<int>(engine::GameObject::FindGameObjectsWithTag("Stone").size());
    EXPECT_GT(dirt + stone, 30) << "the blast broke a disc of the field";
    EXPECT_EQ(Item(2).value, dirt);
    EXPECT_EQ(Item(3).value, stone);
    EXPECT_EQ(Stored()[2].value, dirt) << "the finished stick saved everything";

    achiev().AddAndCheckAchiev(game::Tags::BoxFortune);
    Produce(game::TypeTile::Dirt, 3);
    EXPECT_EQ(Item(1).value, 1);
    EXPECT_EQ(Stored()[2].value, dirt) << "counts alone are not stored";
    Seconds(15.0);
    EXPECT_EQ(Stored()[1].value, 1) << "the 15 s save";
    EXPECT_EQ(Stored()[2].value, dirt + 3);

    achiev().AddAndCheckAchiev(game::Tags::BoxFortune);
    Produce(game::TypeTile::Dirt);
    // Leaving for the menu: the controller saves as it goes.
    engine::SceneManager::LoadSceneAsync(content::kMenuScene);
    Frames(3);
    const std::vector<AchievSaveItem> stored = Stored();
    ASSERT_GE(stored.size(), 3u);
    EXPECT_EQ(stored[1], (AchievSaveItem{2, 0}));
    EXPECT_EQ(stored[2].value, dirt + 4);
}

// The game's texts for the kinds, and the tags that count for them.
TEST_F(AchievementTest, EachKindCountsItsOwnTagAndReadsAsItsDescription) {
    Enter("Achiev1", Rows({}));
    const struct {
        TypeAchiev type;
        const char* tag;
        const char* text;
    } cases[] = {{TypeAchiev::Dirt, "Dirt", "Collect 4 Dirt"},
                 {TypeAchiev::RedStone, "RedStone", "Collect 4 Red stone"},
                 {TypeAchiev::PinkDiamond, "PinkDiamond", "Collect 4 Pink diamond"},
                 {TypeAchiev::BlueDiamond, "BlueDiamond", "Collect 4 Blue diamond"},
                 {TypeAchiev::BigCoal, "BigCoal", "Collect 4 Big Coal"},
                 {TypeAchiev::BigIron, "BigIron", "Collect 4 Big Iron"},
                 {TypeAchiev::BoxFortune, "BoxFortune", "Open 4 treasure chest"},
                 {TypeAchiev::Dynamite, "Dynamite", "Use 4 dynamite"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        AchievItem& item = Item(0);
        item.typeAchiev = c.type;
        item.maxValue = 4;
        item.value = 0;
        achiev().AddAndCheckAchiev(c.type == TypeAchiev::Dirt ? "Stone" : "Dirt");
        achiev().AddAndCheckAchiev("Big Coal"); // not a tag
        EXPECT_EQ(item.value, 0);
        achiev().AddAndCheckAchiev(c.tag);
        EXPECT_EQ(item.value, 1);
        EXPECT_EQ(TextOf("descriptionText_0_0"), c.text);
    }
}

// 130 through coins of 25 pays five coins, 125; without the attractor the whole 130 at once.
TEST_F(AchievementTest, AClaimPaysInCoinsOf25OrTheWholeSumWithoutTheAttractor) {
    struct Case {
        bool attractor;
        int paid;
    };
    for (const Case c : {Case{true, 125}, Case{false, 130}}) {
        SCOPED_TRACE(c.attractor ? "coins" : "no attractor");
        FreshInstall();
        Setup rows = Rows({{TypeAchiev::Dirt, 1, 130}});
        Enter("Achiev1", [&](AchievementController& a) {
            rows(a);
            if (!c.attractor) a.particleAttractor = nullptr;
        });
        Produce(game::TypeTile::Dirt);
        ASSERT_TRUE(Shown("iconInfo"));
        ASSERT_TRUE(TapButton("btnAchievUI"));
        ASSERT_TRUE(Shown("panelAchievements"));
        const int before = Balance();
        ASSERT_TRUE(TapButton("btnClaim_0_0"));
        if (c.attractor) {
            EXPECT_EQ(Balance(), before) << "the coins are still on their way";
            EXPECT_TRUE(game::AchievementController::Instance->safeAreaBalanceEffect->activeInHierarchy());
        }
        Seconds(3.0);
        EXPECT_EQ(Balance(), before + c.paid);
        EXPECT_EQ(PlayerPrefs::GetInt(game::Tags::Balance, -1), before + c.paid);
        EXPECT_FALSE(game::AchievementController::Instance->safeAreaBalanceEffect->activeInHierarchy());
        EXPECT_EQ(TextOf("btnClaimText_0_0"), "COMPLETED");
        EXPECT_FALSE(Named("btnClaim_0_0")->GetComponent<engine::Button>()->interactable);
        EXPECT_TRUE(Shown("iconCompleted_0_0"));
        EXPECT_FALSE(ActiveSelf("iconInfo"));
        EXPECT_EQ(Stored()[0], (AchievSaveItem{1, 1}));
        EXPECT_FALSE(TapButton("btnClaim_0_0")) << "claimed once only";
        achiev().OnHandleClaim(0, 0);
        Seconds(3.0);
        EXPECT_EQ(Balance(), before + c.paid);
    }
}

TEST_F(AchievementTest, ADynamitePrizeAddsSticksAndAnUnfinishedAchievementCannotBeClaimed) {
    Enter("Achiev1", Rows({{TypeAchiev::Dirt, 1, 0, 2}, {TypeAchiev::Stone, 5, 50}}));
    EXPECT_TRUE(Shown("btnAchievUI"));
    Produce(game::TypeTile::Dirt);
    Produce(game::TypeTile::Stone);
    const int sticks = game::ImprovementsController::Instance->countDynamite;
    const int money = Balance();
    achiev().OnHandleClaim(1, 0);
    achiev().OnHandleClaim(7, 0);
    achiev().OnHandleClaim(0, 9);
    EXPECT_EQ(Item(1).isClaim, 0);
    achiev().OnHandleClaim(0, 0);
    Seconds(2.0);
    EXPECT_EQ(game::ImprovementsController::Instance->countDynamite, sticks + 2);
    EXPECT_EQ(Balance(), money);
    EXPECT_EQ(TextOf("dynamiteAchiev_0_0Text"), "+2");
    EXPECT_EQ(TextOf("moneyAchiev_0_1Text"), "50$");
}

// The group moves on at once, so a game closed before the prize comes has lost it; the prize (coins of
// 50) follows 2 s after the last claim and the next group's rows show after the slide.
TEST_F(AchievementTest, TheLastClaimOfAGroupStoresTheNextGroupAtOnceAndThePrizeAndTheSlideFollow) {
    const Setup rows = Rows({{TypeAchiev::Dirt, 1, 25},
                             {TypeAchiev::Dirt, 1, 25},
                             {TypeAchiev::Dirt, 1, 25},
                             {TypeAchiev::Dirt, 1, 25}},
                            120);
    for (const bool leaveAtOnce : {false, true}) {
        SCOPED_TRACE(leaveAtOnce ? "the game goes at once" : "the game goes on");
        FreshInstall();
        Enter("Achiev1", rows);
        Produce(game::TypeTile::Dirt, 4);
        ASSERT_TRUE(TapButton("btnAchievUI"));
        EXPECT_EQ(TextOf("groupValueText"), "$120");
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(TapButton("btnClaim_0_" + std::to_string(i)));
        EXPECT_EQ(TextOf("progressValueGroupText"), "3 / 4");
        Seconds(3.0);
        const int paid = Balance();
        ASSERT_TRUE(TapButton("btnClaim_0_3"));
        EXPECT_EQ(PlayerPrefs::GetInt(game::Tags::AchievCurrentGroup, -1), 1) << "stored at once";
        EXPECT_EQ(achiev().idxCurrentGroup, 1);
        if (leaveAtOnce) {
            Seconds(1.5);
            engine::SceneManager::LoadSceneAsync(content::kMenuScene);
            Frames(3);
            EXPECT_EQ(PlayerPrefs::GetInt(game::Tags::Balance, -1), paid + 25) << "the group prize is lost";
            continue;
        }
        Seconds(1.9);
        EXPECT_EQ(Balance(), paid + 25);
        Seconds(1.3);
        EXPECT_EQ(Balance(), paid + 25 + 100) << "two coins of 50; the 20 left over is not paid";
        EXPECT_TRUE(Shown("btnClaim_0_0")) << "the finished group is in view until the slide ends";
        Seconds(1.0);
        EXPECT_FALSE(Shown("btnClaim_0_0"));
        EXPECT_TRUE(Shown("btnClaim_1_0"));
        EXPECT_EQ(TextOf("descriptionText_1_0"), achiev().Description(Item(0, 1)));
        EXPECT_EQ(TextOf("progressValueGroupText"),
                  "0 / " + std::to_string(achiev().listGroupAchievItems[1].listAchiev.size()));
        // Counting goes to the new group.
        Produce(game::TypeTile::Dirt);
        EXPECT_EQ(Item(0, 0).value, 1);
    }
}

TEST_F(AchievementTest, WithEveryGroupDoneThePanelShowsTheEmptyBlockAndNothingCounts) {
    PlayerPrefs::SetInt(game::Tags::AchievCurrentGroup, 5);
    Enter("Achiev1", [](AchievementController& a) { ASSERT_EQ(a.listGroupAchievItems.size(), 5u); });
    ASSERT_TRUE(TapButton("btnAchievUI"));
    EXPECT_TRUE(Shown("blockTaskEmpty"));
    EXPECT_FALSE(Shown("listAchievObj"));
    EXPECT_FALSE(Shown("blockProgressObj"));
    Produce(game::TypeTile::Dirt, 40);
    achiev().AddAndCheckAchiev(game::Tags::Dynamite);
    for (const auto& group : achiev().listGroupAchievItems)
        for (const AchievItem& item : group.listAchiev)
            EXPECT_EQ(item.value, 0);
    EXPECT_FALSE(Shown("toastCompletedAchiev"));
    EXPECT_FALSE(ActiveSelf("iconInfo"));
    ASSERT_TRUE(TapButton("btnCloseAchiev"));
    EXPECT_FALSE(Shown("panelAchievements"));
}

TEST_F(AchievementTest, ASecondFinishDuringAToastGetsNoToastOfItsOwn) {
    Enter("Achiev1",
          Rows({{TypeAchiev::Dirt, 1, 25}, {TypeAchiev::Stone, 1, 25}, {TypeAchiev::Coal, 1, 25}}));
    Produce(game::TypeTile::Dirt);
    ASSERT_TRUE(Shown("toastCompletedAchiev"));
    Seconds(1.0);
    Produce(game::TypeTile::Stone);
    EXPECT_EQ(Item(1).value, 1);
    EXPECT_EQ(TextOf("toastDescription"), "Collect 1 Dirt");
    Seconds(5.5);
    EXPECT_FALSE(Shown("toastCompletedAchiev")) << "one toast's time, not two";
    Produce(game::TypeTile::Coal);
    EXPECT_TRUE(Shown("toastCompletedAchiev"));
    EXPECT_EQ(TextOf("toastDescription"), "Collect 1 Coal");
}

// A stored list is used as it stands whatever its length; empty or unreadable gives fresh entries. A
// text that is no list, a count below zero or a claim flag that is no flag is one warning.
TEST_F(AchievementTest, AStoredListOfAnyShapeIsReadWithoutHarm) {
    struct Case {
        const char* name;
        const char* stored;
        size_t entries; // 0: one per achievement
        int warnings;
        AchievSaveItem first;
        AchievSaveItem second;
    };
    const Case cases[] = {
        {"empty", "", 0, 0, {0, 0}, {0, 0}},
        {"no entry", R"({"Items":[]})", 0, 0, {0, 0}, {0, 0}},
        {"not a list", "{\"Items\":[{\"value\":3", 0, 1, {0, 0}, {0, 0}},
        {"wrong members", R"({"Items":[{"count":3}]})", 0, 1, {0, 0}, {0, 0}},
        {"short", R"({"Items":[{"value":3,"isClaim":0},{"value":5,"isClaim":1}]})", 2, 0, {3, 0}, {5, 1}},
        {"out of range",
         R"({"Items":[{"value":-4,"isClaim":7},{"value":2,"isClaim":1}]})",
         2,
         1,
         {0, 0},
         {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshInstall();
        PlayerPrefs::SetString(game::Tags::Achievements, c.stored);
        ClearLog();
        Enter("Achiev1");
        int warnings = 0;
        for (const std::string& line : logLines())
            warnings +=
                line.find("warning") != std::string::npos &&
                (line.find("Achiev") != std::string::npos || line.find("saved list") != std::string::npos);
        EXPECT_EQ(warnings, c.warnings);
        const size_t expected = c.entries ? c.entries : static_cast<size_t>(achiev().countAchievTotal);
        EXPECT_EQ(achiev().listSaveAchievItems.size(), expected);
        EXPECT_EQ((AchievSaveItem{Item(0).value, Item(0).isClaim}), c.first);
        EXPECT_EQ((AchievSaveItem{Item(1).value, Item(1).isClaim}), c.second);
        EXPECT_EQ(Item(2).value, 0);
        EXPECT_EQ(Stored().size(), expected) << "written back as long as it was read";
        EXPECT_EQ(TextOf("btnClaimText_0_1"), c.second.isClaim ? "COMPLETED" : "CLAIM");
    }
}

} // namespace
