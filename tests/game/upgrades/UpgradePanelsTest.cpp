// The mine's three upgrade panels on the real mine scene, played through taps where the screen shows
// their buttons: the drill shop, the shovel cells and the jackhammer, what each purchase changes at once,
// their badges, the jackhammer's unlock with its tip, and the panels covering the play area.
#include "support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/BalanceController.h"
#include "game/mine/CarController.h"
#include "game/mine/DrillController.h"
#include "game/mine/LoadManager.h"
#include "game/mine/RopeController.h"
#include "game/mine/TileController.h"
#include "game/mine/TileOre.h"
#include "game/mine/TouchController.h"
#include "game/services/ServicesConfig.h"
#include "game/upgrades/ShopController.h"
#include "game/upgrades/UpdateDrill.h"
#include "game/upgrades/UpdateJackHammer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using game::ShopController;
using game::UpdateDrill;
using game::UpdateJackHammer;

// The helpers find scene objects by name and turn a missing one into a null, a marker text or
// false, so a renamed object fails an expectation instead of crashing the run.
class UpgradePanels : public testing_support::GameFixture {
protected:
    // A new install with this much money (and whatever else the test stored first) in the mine.
    void Enter(int balance) {
        // The money has to be stored before the scene is entered, because the wallet takes its
        // starting balance from there.
        PlayerPrefs::SetInt("Balance", balance);
        EnterMineScene();
    }
    // Stored progress survives a new run. A test that wants a clean player calls
    // PlayerPrefs::OpenInMemory first; one that plays a later visit leaves that call out.
    void NewRunWithAds(game::AdsMode mode) {
        game::ServicesConfig config;
        config.deviceKeySeed = 1;
        config.network.ads = mode;
        NewRun(config);
        Frames(1);
    }

    static engine::Text* TextOf(const std::string& name) {
        GameObject* go = Named(name);
        return go ? go->GetComponent<engine::Text>() : nullptr;
    }
    // A missing text reads as its name in a marker, which no expected label equals, while a text
    // that exists but is blank reads as an empty string. The two cases stay apart in a failure
    // message.
    static std::string Read(const std::string& name) {
        engine::Text* t = TextOf(name);
        return t ? t->text : "<no " + name + ">";
    }
    static engine::Button* ButtonOf(const std::string& name) {
        GameObject* go = Named(name);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    // All three must hold: the button exists, it is interactable, and its object and parents are
    // active. A button at Max is shown but fails the second.
    static bool Clickable(const std::string& name) {
        engine::Button* b = ButtonOf(name);
        return b && b->interactable && b->gameObject()->activeInHierarchy();
    }
    // This is the live wallet, which exists only once the mine scene has been entered. The stored
    // balance is a separate value that tests read from PlayerPrefs.
    static int Balance() { return game::BalanceController::Instance->balance; }

    // A finger on the middle of the named element, as a player taps it; then a frame for what it set off.
    void TapOn(const std::string& name) {
        GameObject* go = Named(name);
        // A failed ASSERT leaves only the function it stands in, which must return void for that.
        // The calling test goes on after it.
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(go->activeInHierarchy()) << name << " is not on screen";
        // The rect is given by a corner and a size, so the middle is the corner plus half of each
        // side: x 100 with width 200 is tapped at 200.
        const engine::Rect r = go->GetComponent<engine::RectTransform>()->GetWorldRect();
        Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        Frames(1);
    }
};

// ---- The drill shop ----

TEST_F(UpgradePanels, AFreshGameBuysTheEngineAndTheDrillChangesAtOnce) {
    // No levels are stored, so every shop item starts at level 1 and is priced from index 0 of its
    // table.
    Enter(750);
    game::DrillController& drill = *game::DrillController::Instance;
    EXPECT_FLOAT_EQ(drill.maxSpeedDrill, 3.5f);
    EXPECT_FLOAT_EQ(drill._speedMove, 4.0f);
    EXPECT_TRUE(Shown("iconInfoShop")) << "$750 covers the engine's $225";

    TapOn("btnShop");
    ASSERT_TRUE(Shown("panelShop"));
    EXPECT_EQ(Read("priceTextEngine"), "$225");
    EXPECT_EQ(Read("priceTextRope"), "$150");
    EXPECT_EQ(Read("priceTextCar"), "$175");
    EXPECT_EQ(Read("priceTextDrillHammer"), "$200");
    EXPECT_EQ(Read("levelTextEngine"), "1");
    TapOn("btnBuyEngine");

    EXPECT_EQ(Balance(), 525);
    // The wallet and the stored balance are checked apart, as a purchase must reach both at once:
    // 750 - 225 = 525.
    EXPECT_EQ(PlayerPrefs::GetInt("Balance", 0), 525);
    // The default passed here is 1, so reading 2 proves that the new level was really written.
    EXPECT_EQ(PlayerPrefs::GetInt("Engine", 1), 2);
    EXPECT_EQ(Read("levelTextEngine"), "2");
    EXPECT_EQ(Read("priceTextEngine"), "$240");
    EXPECT_FLOAT_EQ(drill.maxSpeedDrill, 4.0f);
    EXPECT_FLOAT_EQ(drill.maxSpeedMove, 4.25f);
    EXPECT_FLOAT_EQ(drill._speedMove, 4.25f) << "the steering in use follows in drill mode";
}

TEST_F(UpgradePanels, RopeAndCartPurchasesTakeEffectAtOnce) {
    Enter(750);
    // The rope's length in play is the joint's distance, so that is checked rather than a number
    // kept by the shop.
    engine::DistanceJoint2D* joint = game::RopeController::Instance->distanceJoint2D.Get();
    ASSERT_NE(joint, nullptr);
    EXPECT_FLOAT_EQ(joint->distance(), 15.0f);
    game::CarController& car = *game::CarController::Instance;
    // The cart is loading: 60 pieces of its 100 are in.
    car.countOre = 60;
    // The load was set directly in the field, so the label has to be refreshed by hand.
    car.UpdateUITextOreCount();

    TapOn("btnShop");
    TapOn("btnBuyRope");
    EXPECT_FLOAT_EQ(joint->distance(), 17.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("Rope", 1), 2);

    TapOn("btnBuyCar");
    // The purchase raises the capacity from 100 to 130 and must leave the 60 pieces already loaded
    // alone.
    EXPECT_EQ(car.maxCountOre, 130);
    EXPECT_EQ(car.countOre, 60);
    EXPECT_FALSE(car.moveCar) << "a bigger cart goes on loading";
    EXPECT_EQ(Read("progressLoadTruckText"), "60 / 130");
    EXPECT_EQ(Balance(), 750 - 150 - 175);
}

TEST_F(UpgradePanels, RewardedPurchasesRaiseTheLevelAndLeaveTheMoney) {
    struct Case {
        game::AdsMode ads;
        int expectedLevel;
    };
    // Instant stands for an ad that pays out and Off for none, so the same tap gives level 2 in
    // the first round and leaves level 1 in the second.
    for (const Case c : {Case{game::AdsMode::Instant, 2}, Case{game::AdsMode::Off, 1}}) {
        // Without empty storage the second round would start from the engine level bought in the
        // first.
        PlayerPrefs::OpenInMemory();
        NewRunWithAds(c.ads);
        Enter(100); // less than any shop item costs
        TapOn("btnShop");
        // With 100 against a price of 225 the row offers the ad button in place of the buy button.
        EXPECT_FALSE(Shown("btnBuyEngine"));
        TapOn("btnBuyRewardedEngine");
        // The reward is not expected within the tap's own frame, so a few more are run before the
        // level is read.
        Frames(3);
        EXPECT_EQ(PlayerPrefs::GetInt("Engine", 1), c.expectedLevel);
        EXPECT_EQ(Read("levelTextEngine"), std::to_string(c.expectedLevel));
        EXPECT_EQ(Balance(), 100);
        EXPECT_TRUE(Shown("btnBuyRewardedEngine")) << "the next level is still offered for an ad";
        EXPECT_FLOAT_EQ(game::DrillController::Instance->maxSpeedDrill, c.expectedLevel == 2 ? 4.0f : 3.5f);
    }
}

// Each row stores a complete state before the scene starts, then checks the badge, the engine's
// buttons and its price.
TEST_F(UpgradePanels, ShopRowsFollowTheirRules) {
    struct Case {
        const char* what;
        int balance;
        int engine, rope, car, hammer;
        int unlocked;
        // What the engine row shows afterwards.
        bool buyShown, buyClickable, rewardedShown;
        const char* price;
        bool badge;
    };
    // The other items mostly stand at 35, which has nothing to sell, so the badge depends on the
    // engine alone. The boundary is exact: 225 buys at a price of 225, while 224 turns the same
    // row into an ad offer.
    const Case cases[] = {
        {"exactly the price is enough", 225, 1, 35, 35, 35, 1, true, true, false, "$225", true},
        {"one short offers the ad", 224, 1, 35, 35, 35, 1, false, false, true, "$225", false},
        {"level 34 costs 2100", 2100, 34, 35, 35, 35, 1, true, true, false, "$2100", true},
        {"level 35 is Max", 100000, 35, 35, 35, 35, 1, true, false, false, "Max", false},
        {"no money: every row offers the ad", 0, 1, 1, 1, 1, 1, false, false, true, "$225", false},
        // Only the locked hammer engine is affordable: the badge still tells of it.
        {"a locked row counts for the badge", 200, 35, 35, 35, 1, 0, true, false, false, "Max", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::OpenInMemory();
        NewRunWithAds(game::AdsMode::Off);
        // Levels and the unlock must be stored before Enter, which starts the scene that reads
        // them.
        PlayerPrefs::SetInt("Engine", c.engine);
        PlayerPrefs::SetInt("Rope", c.rope);
        PlayerPrefs::SetInt("Car", c.car);
        PlayerPrefs::SetInt("DrillHammer", c.hammer);
        PlayerPrefs::SetInt("AvaibleDrillHammer", c.unlocked);
        Enter(c.balance);
        EXPECT_EQ(Shown("iconInfoShop"), c.badge);
        TapOn("btnShop");
        EXPECT_EQ(Shown("btnBuyEngine"), c.buyShown);
        // Being shown and being clickable are checked apart because a row at Max keeps its buy
        // button on screen but dead.
        EXPECT_EQ(Clickable("btnBuyEngine"), c.buyClickable);
        EXPECT_EQ(Shown("btnBuyRewardedEngine"), c.rewardedShown);
        EXPECT_EQ(Read("priceTextEngine"), c.price);
        if (c.rewardedShown) {
            EXPECT_EQ(Read("priceRewardTextEngine"), c.price);
        }
        // Only the row without money gets here. The engine's ad button is already covered by the
        // table, so the rope and the cart are added.
        if (c.balance == 0) {
            for (const char* key : {"Rope", "Car"}) EXPECT_TRUE(Shown(std::string("btnBuyRewarded") + key)) << key;
            EXPECT_FALSE(Shown("iconInfoShop"));
        }
    }
}

TEST_F(UpgradePanels, BuyingTheLastLevelShowsMaxAndASecondTapChangesNothing) {
    PlayerPrefs::SetInt("Engine", 34);
    // After the 2100 for level 34, 2900 is left. Money is thus no reason for the later calls to be
    // turned down; only the top level is.
    Enter(5000);
    TapOn("btnShop");
    TapOn("btnBuyEngine");
    EXPECT_EQ(PlayerPrefs::GetInt("Engine", 1), 35);
    EXPECT_EQ(Balance(), 5000 - 2100);
    EXPECT_EQ(Read("priceTextEngine"), "Max");
    EXPECT_EQ(Read("priceRewardTextEngine"), "Max");
    EXPECT_TRUE(Shown("btnBuyEngine"));
    EXPECT_FALSE(Clickable("btnBuyEngine"));
    EXPECT_FALSE(Shown("btnBuyRewardedEngine"));
    // The dead button takes no tap, so the calls go straight to the controller, with the flag both
    // ways, to show that it checks the top level itself.
    ShopController::Instance->BuyItem(0, false);
    ShopController::Instance->BuyItem(0, true);
    EXPECT_EQ(PlayerPrefs::GetInt("Engine", 1), 35);
    EXPECT_EQ(Balance(), 5000 - 2100);
}

TEST_F(UpgradePanels, TheLockedHammerEngineShowsOnlyItsLockUntilTheJackhammerIsUnlocked) {
    // There is money enough for the hammer engine, so only the lock can be what hides its buy
    // button.
    Enter(100000);
    TapOn("btnShop");
    EXPECT_TRUE(Shown("btnBlockedDrillHammer"));
    EXPECT_FALSE(Shown("btnBuyDrillHammer"));
    EXPECT_FALSE(Shown("btnBuyRewardedDrillHammer"));
    EXPECT_EQ(Read("levelTextDrillHammer"), "1");
    EXPECT_EQ(Read("priceTextDrillHammer"), "$200");

    // Unlocking sets the shop's flag; the row follows at its next redraw (the open panel's refresh).
    game::TileController::Instance->SetWarningDrillNotFits();
    EXPECT_EQ(ShopController::Instance->isAvailableDrillHammer, 1);
    Seconds(0.6);
    EXPECT_FALSE(Shown("btnBlockedDrillHammer"));
    TapOn("btnBuyDrillHammer");
    EXPECT_EQ(PlayerPrefs::GetInt("DrillHammer", 1), 2);
}

TEST_F(UpgradePanels, AStoredEngineLevelOfZeroStopsTheRowWalkAndTheBadge) {
    // Shop levels count from 1, so a stored 0 is below the range and has no price at level minus
    // one.
    PlayerPrefs::SetInt("Engine", 0);
    Enter(100000);
    // The rope and the cart would be affordable, but the engine comes first and its bad level ends
    // the check before they are reached.
    EXPECT_FALSE(Shown("iconInfoShop"));
    TapOn("btnShop");
    // No row was redrawn: the texts are still the ones the scene gave them.
    EXPECT_EQ(Read("priceTextRope"), "");
    // The row was left as it was, so the label still reads 1 and not the stored 0.
    EXPECT_EQ(Read("levelTextEngine"), "1");
}

// ---- The shovel cells ----

TEST_F(UpgradePanels, AFreshDrillHasTwoFirstTierShovelsAndBuysAnEmptySlotThatDigs) {
    Enter(750);
    GameObject* slots[4];
    // Slots are named from 1 but held from 0, so slots[1] is shovelSlot2 and belongs to Cell2.
    for (int i = 0; i < 4; ++i) slots[i] = Named("shovelSlot" + std::to_string(i + 1));
    // The tag carries the shovel's level. Slots 1 and 3 start at level 1, and the other two at
    // level 0, which leaves them inactive.
    EXPECT_EQ(slots[0]->tag(), "Shovel_1");
    EXPECT_EQ(slots[2]->tag(), "Shovel_1");
    EXPECT_FALSE(slots[1]->activeSelf());
    EXPECT_FALSE(slots[3]->activeSelf());
    EXPECT_TRUE(Shown("iconInfoUpdateDrill"));

    TapOn("btnUpdateDrill");
    // The price goes by the cell's current level: 1000 to raise a level 1 shovel, 500 to fill an
    // empty slot. With 750 only the empty ones can be bought.
    EXPECT_EQ(Read("cellPriceText1"), "$1000");
    EXPECT_EQ(Read("cellPriceText2"), "$500");
    EXPECT_EQ(Read("cellPriceText3"), "$1000");
    EXPECT_EQ(Read("cellPriceText4"), "$500");
    EXPECT_FALSE(Clickable("btnBuyCell1"));
    EXPECT_TRUE(Clickable("btnBuyCell2"));
    TapOn("btnBuyCell2");

    EXPECT_EQ(Balance(), 250);
    EXPECT_EQ(PlayerPrefs::GetInt("Cell2", 0), 1);
    EXPECT_EQ(Read("cellPriceText2"), "$1000");
    EXPECT_TRUE(slots[1]->activeSelf());
    EXPECT_EQ(slots[1]->tag(), "Shovel_1");
    EXPECT_EQ(slots[1]->GetComponent<engine::SpriteRenderer>()->sprite, "shovel_1");
    // One live shape, fitted to the picture.
    auto shapes = slots[1]->GetComponents<engine::PolygonCollider2D>();
    // A new picture needs a new outline, and the old collider must be gone by then, or the shovel
    // would touch the ground with both. The ASSERT also guards the access to shapes[0] below.
    ASSERT_EQ(shapes.size(), 1u);
    const engine::Sprite* picture = engine::SpriteLibrary::Find("shovel_1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(shapes[0]->points().size(), picture->outline.size());
    EXPECT_TRUE(shapes[0]->enabled());
    EXPECT_FALSE(Shown("iconInfoUpdateDrill")) << "$250 buys no cell";

    // The bought shovel digs alone: the others are taken off, and the screen is held.
    TapOn("btnCloseUpdateDrill");
    // Slot 4 is still empty, so with these two off only the newly bought shovel can be digging.
    slots[0]->SetActive(false);
    slots[2]->SetActive(false);
    // The count is taken just before the press, so that only what is dug during the hold makes it
    // grow.
    const size_t dugBefore = game::LoadManager::Instance->listItems.size();
    Press({540, 560});
    Seconds(8.0);
    Release();
    EXPECT_GT(game::LoadManager::Instance->listItems.size(), dugBefore);
}

TEST_F(UpgradePanels, CellsFollowTheirRules) {
    struct Case {
        const char* what;
        int level, balance;
        const char* price;
        bool clickable;
        const char* tagAfterStart;
        bool badge;
    };
    // The last row shows what refused means: a stored 9 is not cut down to 5 but starts over as a
    // level 1 shovel, with that level's price of 1000.
    const Case cases[] = {
        {"exactly the price", 3, 2000, "$2000", true, "Shovel_3", true},
        {"one short", 3, 1999, "$2000", false, "Shovel_3", false},
        {"level 5 is Max and ignored by the badge", 5, 1000000, "Max", false, "Shovel_5", false},
        {"a stored level past 5 is refused", 9, 0, "$1000", false, "Shovel_1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::OpenInMemory();
        NewRunWithAds(game::AdsMode::Off);
        // All four cells get the same level, so in the first three rows no cell at another level
        // can light the badge.
        for (const char* key : {"Cell1", "Cell2", "Cell3", "Cell4"}) PlayerPrefs::SetInt(key, c.level);
        Enter(c.balance);
        EXPECT_EQ(Shown("iconInfoUpdateDrill"), c.badge);
        EXPECT_EQ(Named("shovelSlot1")->tag(), c.tagAfterStart);
        TapOn("btnUpdateDrill");
        EXPECT_EQ(Read("cellPriceText1"), c.price);
        EXPECT_EQ(Clickable("btnBuyCell1"), c.clickable);
    }
}

TEST_F(UpgradePanels, ACellBoughtToTheTopCarriesTheTopShovel) {
    PlayerPrefs::SetInt("Cell4", 4);
    // 3500 is exactly the price from level 4 to 5, so the purchase leaves nothing.
    Enter(3500);
    TapOn("btnUpdateDrill");
    TapOn("btnBuyCell4");
    EXPECT_EQ(PlayerPrefs::GetInt("Cell4", 0), 5);
    EXPECT_EQ(Read("cellPriceText4"), "Max");
    EXPECT_FALSE(Clickable("btnBuyCell4"));
    EXPECT_EQ(Named("shovelSlot4")->tag(), "Shovel_5");
    EXPECT_EQ(Named("shovelSlot4")->GetComponent<engine::SpriteRenderer>()->sprite, "shovel_5");
    // BuyCell counts from 0, so 3 is the fourth cell, now at its top level.
    UpdateDrill::Instance->BuyCell(3);
    EXPECT_EQ(PlayerPrefs::GetInt("Cell4", 0), 5);
    EXPECT_EQ(Balance(), 0);
}

TEST_F(UpgradePanels, ShortPictureListsFallBackToTheirLastEntry) {
    Enter(0);
    UpdateDrill& cells = *UpdateDrill::Instance;
    cells.listImgDrillShovels = {"shovel_1", "shovel_2"};
    cells.listImgCell = {"cell_0", "cell_1"};
    // Level 4 would need a fourth shovel picture, but the list set above has only two, so the last
    // one has to serve.
    cells.drillCells[0].level = 4;
    cells.UpdateUIAllCells(true);
    EXPECT_EQ(Named("shovelSlot1")->GetComponent<engine::SpriteRenderer>()->sprite, "shovel_2");
    // The tag follows the level and not the picture: it says 4 although the sprite is that of
    // shovel 2.
    EXPECT_EQ(Named("shovelSlot1")->tag(), "Shovel_4");
    EXPECT_EQ(Named("cellImg1")->GetComponent<engine::Image>()->sprite, "cell_1");

    UpdateJackHammer& hammer = *UpdateJackHammer::Instance;
    hammer.listIconsShovel = {"jackhammer_bit_1", "jackhammer_bit_2"};
    // The jackhammer keeps the same rule by its own code: level 5 with two pictures shows the
    // second and is still tagged 5.
    hammer.levelHammer = 5;
    hammer.UpdateCellOnDrill();
    EXPECT_EQ(Named("stick")->GetComponent<engine::SpriteRenderer>()->sprite, "jackhammer_bit_2");
    EXPECT_EQ(Named("stick")->tag(), "Shovel_5");
}

// ---- The jackhammer ----

TEST_F(UpgradePanels, AFreshJackhammerIsLockedAtLevelOne) {
    Enter(750);
    EXPECT_FALSE(Shown("jackHammerBtn"));
    EXPECT_FALSE(Shown("btnShopHammer"));
    EXPECT_EQ(Named("stick")->tag(), "Shovel_1");
    EXPECT_EQ(Read("priceTextHammer"), "$500");
    // Locked does not mean level 0. The jackhammer holds level 1 from the start, so its bit and
    // its price of 500 are set before the button ever appears.
    EXPECT_EQ(UpdateJackHammer::Instance->levelHammer, 1);
}

TEST_F(UpgradePanels, TheFirstBigTileUnlocksTheJackhammerWithItsTip) {
    Enter(750);
    UpdateJackHammer& hammer = *UpdateJackHammer::Instance;
    // This is the call for a tile too big for the drill, made directly so that the test need not
    // dig down to one.
    game::TileController::Instance->SetWarningDrillNotFits();
    Frames(1);
    // Two flags are stored: one for the unlock and one for the tip having been shown. They can be
    // set at different times, as a reward sets only the first.
    EXPECT_EQ(PlayerPrefs::GetInt("AvaibleDrillHammer", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AvaibleTutorDrillHammer", 0), 1);
    EXPECT_TRUE(hammer.isAvailable());
    EXPECT_TRUE(Shown("jackHammerBtn"));
    EXPECT_TRUE(Shown("btnShopHammer"));
    // The bubble over the jackhammer's button.
    ASSERT_TRUE(hammer.temp_Copy);
    EXPECT_EQ(hammer.temp_Copy->transform()->parent()->gameObject()->name(), "jackHammerBtn");

    // Taking up the jackhammer swaps the bubble for the arrow at the shop button.
    TapOn("jackHammerBtn");
    Frames(1);
    // The same handle holds the bubble first and the arrow afterwards, so at most one of them is
    // tracked at a time.
    ASSERT_TRUE(hammer.temp_Copy);
    EXPECT_EQ(hammer.temp_Copy->name(), "arrowDown");
    EXPECT_EQ(hammer.temp_Copy->transform()->parent()->gameObject()->name(), "btnShopHammer");
    EXPECT_TRUE(hammer.arrowTween().IsActive());
    EXPECT_EQ(Named("tipsMessage"), nullptr);

    // It goes out and back for 15 s, then it is gone.
    Seconds(14.5);
    // The checks at 14.5 s and then one second later close in on the 15 s from both sides.
    EXPECT_TRUE(hammer.temp_Copy);
    Seconds(1.0);
    // The handle turns false once its object is destroyed, so no stale pointer is left to test.
    EXPECT_FALSE(hammer.temp_Copy);
    EXPECT_EQ(Named("arrowDown"), nullptr);
    // Tapping the use button again shows nothing more.
    TapOn("drillBtn");
    // The jackhammer's button is dead while the tool is in use, so the drill had to be picked
    // first to make this tap count.
    TapOn("jackHammerBtn");
    Frames(1);
    EXPECT_EQ(Named("arrowDown"), nullptr);
    EXPECT_EQ(Named("tipsMessage"), nullptr);
}

TEST_F(UpgradePanels, TappingTheShopButtonTakesTheArrowAwayAtOnce) {
    Enter(750);
    game::TileController::Instance->SetWarningDrillNotFits();
    Frames(1);
    TapOn("jackHammerBtn");
    Frames(1);
    ASSERT_NE(Named("arrowDown"), nullptr);
    // The tap comes long before the 15 s are over, so it must be the tap that removes the arrow.
    TapOn("btnShopHammer");
    Frames(1);
    EXPECT_EQ(Named("arrowDown"), nullptr);
    EXPECT_TRUE(Shown("panelJackHammer"));
}

TEST_F(UpgradePanels, ARewardUnlockLeavesTheTipForTheFirstBigTileOnce) {
    Enter(750);
    UpdateJackHammer& hammer = *UpdateJackHammer::Instance;
    // This is the unlock as a reward gives it: buttons and shop flag change, but the tip stays
    // unshown and its flag remains 0.
    hammer.SetAvailableHammer();
    Frames(1);
    EXPECT_TRUE(Shown("jackHammerBtn"));
    EXPECT_TRUE(Shown("btnShopHammer"));
    EXPECT_FALSE(hammer.temp_Copy);
    EXPECT_EQ(PlayerPrefs::GetInt("AvaibleTutorDrillHammer", 0), 0);
    EXPECT_EQ(ShopController::Instance->isAvailableDrillHammer, 1);

    game::TileController::Instance->SetWarningDrillNotFits();
    Frames(1);
    EXPECT_NE(Named("tipsMessage"), nullptr) << "the first big tile still shows the tip";

    // Never again, in this visit or a later one.
    TapOn("jackHammerBtn");
    TapOn("btnShopHammer");
    TapOn("btnCloseJackHammer");
    Seconds(0.5); // past the field's quarter-second warning lock
    game::TileController::Instance->SetWarningDrillNotFits();
    Frames(1);
    EXPECT_EQ(Named("tipsMessage"), nullptr);
    // Storage is not reopened here, so this run is a later visit of the same player.
    NewRunWithAds(game::AdsMode::Off);
    // The scene is entered without Enter, which would overwrite the stored balance.
    EnterMineScene();
    EXPECT_TRUE(Shown("jackHammerBtn")) << "the unlock is kept";
    game::TileController::Instance->SetWarningDrillNotFits();
    Frames(1);
    EXPECT_EQ(Named("tipsMessage"), nullptr);
}

TEST_F(UpgradePanels, AJackhammerFromARewardShowsItsTipAtItsFirstBigTileAndStaysTheToolInUse) {
    Enter(750);
    UpdateJackHammer::Instance->SetAvailableHammer();
    Frames(1);
    TapOn("jackHammerBtn");
    // A tool's button is not interactable while that tool is selected, so this is how the test
    // reads which one is in use.
    ASSERT_FALSE(ButtonOf("jackHammerBtn")->interactable) << "the tool in use";
    // A big rock right under the jackhammer, which then pumps into it.
    auto big = std::make_shared<game::TileOre>();
    big->health = 300;
    big->isBig = true;
    big->typeOre = game::TypeTile::BigStone;
    engine::Tilemap* field = game::TileController::Instance->tilemap;
    const engine::Vector3 at = Named("stick")->transform()->position();
    // Half a unit below the bit, turned into grid coordinates, gives the cell that the jackhammer
    // will strike.
    const engine::Vector3Int below = field->WorldToCell({at.x, at.y - 0.5f, 0.0f});
    field->SetTile(below, big);
    // The second cell makes the rock two tiles deep. Both cells are given the same tile object.
    field->SetTile({below.x, below.y - 1, below.z}, big);
    Press({540, 560});
    Seconds(2.0);
    Release();
    EXPECT_NE(Named("tipsMessage"), nullptr) << "the tip comes with the first big tile";
    EXPECT_EQ(PlayerPrefs::GetInt("AvaibleTutorDrillHammer", 0), 1);
    // The tip must not switch the player back to the drill, although the same call also handles
    // tiles that the drill cannot break.
    EXPECT_FALSE(ButtonOf("jackHammerBtn")->interactable) << "the jackhammer is still the tool in use";
    EXPECT_TRUE(ButtonOf("drillBtn")->interactable);
}

TEST_F(UpgradePanels, TheJackhammerBuysUpToLevelSix) {
    // The unlock and the level are stored separately, and both must be in place before the scene
    // starts for the shop button to show at level 5.
    PlayerPrefs::SetInt("AvaibleDrillHammer", 1);
    PlayerPrefs::SetInt("Cell5", 5);
    Enter(4000);
    EXPECT_TRUE(Shown("iconInfoJackHammer"));
    EXPECT_EQ(Named("stick")->tag(), "Shovel_5");
    TapOn("btnShopHammer");
    EXPECT_EQ(Read("priceTextHammer"), "$4000");
    TapOn("btnUpdateHammer");
    EXPECT_EQ(PlayerPrefs::GetInt("Cell5", 1), 6);
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(Read("priceTextHammer"), "Max");
    EXPECT_FALSE(Clickable("btnUpdateHammer"));
    EXPECT_EQ(Named("stick")->tag(), "Shovel_6");
    EXPECT_EQ(Named("stick")->GetComponent<engine::SpriteRenderer>()->sprite, "jackhammer_bit_6");
    // Swapping the bit must replace its collider, as with the shovels, and not add a second one.
    EXPECT_EQ(Named("stick")->GetComponents<engine::PolygonCollider2D>().size(), 1u);
    // With this much money only the top level can keep the badge off. The wait that follows is
    // longer than the one second between badge checks.
    game::BalanceController::Instance->Add(100000);
    Seconds(1.1);
    EXPECT_FALSE(Shown("iconInfoJackHammer")) << "nothing left to buy";
    // A call past the top sells nothing.
    UpdateJackHammer::Instance->BuyItem();
    EXPECT_EQ(PlayerPrefs::GetInt("Cell5", 1), 6);
    EXPECT_EQ(Balance(), 100000);
}

// ---- The panels on screen ----

TEST_F(UpgradePanels, BadgesFollowTheMoneyOnceASecond) {
    // A locked jackhammer would not show its badge's button, so it is unlocked here to follow all
    // three badges together.
    PlayerPrefs::SetInt("AvaibleDrillHammer", 1);
    Enter(0);
    for (const char* badge : {"iconInfoShop", "iconInfoUpdateDrill", "iconInfoJackHammer"}) EXPECT_FALSE(Shown(badge));
    // 600 covers the cheapest offer of each panel: 150 for the rope, 500 for an empty cell and 500
    // for the jackhammer at level 1.
    game::BalanceController::Instance->Add(600);
    Seconds(1.1);
    for (const char* badge : {"iconInfoShop", "iconInfoUpdateDrill", "iconInfoJackHammer"})
        EXPECT_TRUE(Shown(badge)) << badge;
}

TEST_F(UpgradePanels, AnOpenPanelCoversThePlayAreaUntilItIsClosed) {
    Enter(750);
    TapOn("btnShop");
    // A press on the card's empty middle or on the backdrop never reaches the drill.
    Press({540, 1000});
    Frames(30);
    // Two signs are checked: the touch flag must stay down-free, and the drill itself must not
    // have gained any speed.
    EXPECT_FALSE(game::TouchController::isDown);
    EXPECT_LE(game::DrillController::Instance->_speed, 0.0f) << "the drill does not spin for it";
    Release();
    EXPECT_TRUE(Shown("panelShop")) << "a press on the card keeps it open";
    // The backdrop covers the HUD: a tap on it, above the card where the pause button is, closes the panel.
    Tap({1080 - 85, 1920 - 95});
    Frames(1);
    EXPECT_FALSE(Shown("panelShop"));
    // The pause button lies under the tapped point, so this shows that the backdrop took the tap
    // and did not pass it on.
    EXPECT_FALSE(Shown("panelPause"));

    // One panel at a time; Escape closes it and the keys wait meanwhile.
    TapOn("btnUpdateDrill");
    EXPECT_TRUE(Shown("panelUpdateDrill"));
    PressKey(engine::KeyCode::Space);
    Frames(10);
    // Space is held back while a panel is open, just as a finger on the card is.
    EXPECT_FALSE(game::TouchController::isDown);
    PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(Shown("panelUpdateDrill"));
    EXPECT_FALSE(Shown("panelPause")) << "Escape closed the panel, it did not pause";
}

TEST_F(UpgradePanels, TheWalletAsksEveryPanelForItsBadgeWhenItStarts) {
    PlayerPrefs::SetInt("AvaibleDrillHammer", 1);
    // 500 is exactly the price of an empty cell and of the jackhammer at level 1, and more than
    // the shop's cheapest item. No second is waited out, so the badges must come from the start
    // itself and not from the regular check.
    Enter(500);
    EXPECT_TRUE(Shown("iconInfoShop"));
    EXPECT_TRUE(Shown("iconInfoUpdateDrill"));
    EXPECT_TRUE(Shown("iconInfoJackHammer"));
}

} // namespace
