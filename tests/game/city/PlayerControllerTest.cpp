// The city carrier through the real engine: the stick walks it on the ground world and turns it, the
// stations' triggers fill and empty its bag, the stored levels size it, and the guiding arrow leads a new
// player from the stock to the sale dock and on to the upgrade station.
#include "CityStations.h"
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ground/BoxCollider.h"
#include "engine/ground/CharacterController.h"
#include "engine/ground/GroundPhysicsSystem.h"
#include "engine/render/Renderers.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Joystick.h"
#include "game/city/FactoryDiamond.h"
#include "game/city/JoystickState.h"
#include "game/city/PlayerController.h"
#include "game/city/StockOre.h"
#include "game/city/StockSale.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/TypeTile.h"
#include "game/upgrades/BuildUpdateValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using game::PlayerController;

constexpr const char* kGiveOreHeard = "Sound: Give Ore not found!";

class PlayerControllerTest : public testing_support::EngineFixture {
protected:
    // The city: the carrier at the origin, the stations around it, each with its trigger (4 x 4):
    // the stock at (10, 0, 0), the refinery output at (-10, 0, 0), the refinery input at (0, 0, 10), the
    // sale dock at (0, 0, -20) and the carrier upgrade station at (20, 0, 20).
    void BuildCity() {
        LoadScene(3, "city", [this](engine::Scene&) {
            city_test::BuildWallet();
            GameObject* sound = GameObject::Create("audioManager");
            sound->AddComponent<game::AudioManager>();
            stock_ = city_test::BuildStock();
            Station(stock_->gameObject(), "StockOre", {10.0f, 0.0f, 0.0f});
            output_ = city_test::BuildOutput();
            Station(output_->gameObject(), "FactoryDiamondOutput", {-10.0f, 0.0f, 0.0f});
            refinery_ = city_test::BuildInput(stock_, output_);
            Station(refinery_->gameObject(), "FactoryDiamond", {0.0f, 0.0f, 10.0f});
            dock_ = city_test::BuildDock(stock_, output_);
            Station(dock_->gameObject(), "StockSale", {0.0f, 0.0f, -20.0f});
            Station(GameObject::Create("updateCharacter"), "UpdateCharacter", {20.0f, 0.0f, 20.0f});

            stick_ = GameObject::Create("joystick")->AddComponent<engine::Joystick>();
            GameObject* player = GameObject::Create("player");
            player->SetTag("Player");
            player->AddComponent<engine::CharacterController>();
            animator_ = player->AddComponent<engine::Animator>();
            bag_ = GameObject::Create("bag", player->transform())->transform();
            player_ = player->AddComponent<PlayerController>();
            player_->joystick = stick_;
            player_->bagOrePlace = bag_;
            arrow_ = GameObject::Create("arrow")->transform();
            arrow_->SetPosition({0.0f, 3.0f, 0.0f});
            player_->tutorArrowNavigate = arrow_;
            player_->tutorStockOreTarget = Point("stockTarget", {10.0f, 0.0f, 3.0f});
            player_->tutorSaleOreTarget = Point("saleTarget", {0.0f, 0.0f, -17.0f});
            player_->tutorUpdatePlayerNavigate = Point("upgradePoint", {20.0f, 0.0f, 26.0f});
            auto* state = GameObject::Create("joystickState")->AddComponent<game::JoystickState>();
            state->joystick = stick_;
        });
        Frames(1);
        // Without its give-ore source the manager says so at every call: the lines count the sounds.
        ASSERT_NE(game::AudioManager::Instance, nullptr);
        game::AudioManager::Instance->giveOreSource = nullptr;
    }
    static void Station(GameObject* station, const std::string& tag, Vector3 at) {
        station->SetTag(tag);
        station->transform()->SetPosition(at);
        auto* box = station->AddComponent<engine::BoxCollider>();
        box->size = {4.0f, 1.0f, 4.0f};
        box->isTrigger = true;
    }
    static engine::Transform* Point(const std::string& name, Vector3 at) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        return o->transform();
    }
    int64_t Steps() { return engine().GetSystem<engine::GroundPhysicsSystem>().stepCount(); }
    void Steps(int64_t n) {
        const int64_t until = Steps() + n;
        while (Steps() < until)
            Frames(1);
    }
    void Stand(Vector3 at) { player_->transform()->SetPosition(at); }
    std::vector<std::string> BagTags() const {
        std::vector<std::string> tags;
        for (int i = 0; i < bag_->childCount(); ++i)
            tags.push_back(bag_->GetChild(i)->gameObject()->tag());
        return tags;
    }
    void Fill(const std::vector<std::string>& tags) {
        for (const std::string& tag : tags)
            city_test::LooseOre(tag, bag_);
        player_->SortingOreInBag();
    }

    game::StockOre* stock_ = nullptr;
    game::FactoryDiamondOutput* output_ = nullptr;
    game::FactoryDiamond* refinery_ = nullptr;
    game::StockSale* dock_ = nullptr;
    engine::Joystick* stick_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::Transform* bag_ = nullptr;
    engine::Transform* arrow_ = nullptr;
    PlayerController* player_ = nullptr;
};

TEST_F(PlayerControllerTest, TheStickWalksAndTurnsItAlongEachAxisAndAWallStopsIt) {
    PlayerPrefs::SetInt("CityTutorial", 1);
    BuildCity();
    ASSERT_EQ(player_->maxSpeed, game::BuildUpdateValue::listPlayerMaxSpeed[0]);
    const float speed = player_->maxSpeed;
    EXPECT_TRUE(game::JoystickState::Instance->IsJoystickNotActive());

    // Straight along z only (x exactly 0): a second of fixed steps at full speed.
    // The frame's Update reads the stick; the fixed steps of the frames after it move.
    stick_->SetInput(0.0f, -1.0f);
    Frames(1);
    const float z0 = player_->transform()->position().z;
    const int64_t before = Steps();
    Seconds(1.0);
    const float steps = static_cast<float>(Steps() - before);
    EXPECT_NEAR(player_->transform()->position().z - z0, -speed * steps * 0.02f, 1e-3f);
    EXPECT_NEAR(player_->transform()->position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(player_->transform()->eulerAngles().y, 180.0f, 1.0f); // turned to face -z
    EXPECT_TRUE(animator_->GetBool("run"));
    EXPECT_FALSE(game::JoystickState::Instance->IsJoystickNotActive());

    // Released: it stands and the run stops.
    stick_->SetInput(0.0f, 0.0f);
    Frames(2);
    const Vector3 rest = player_->transform()->position();
    Seconds(0.5);
    EXPECT_EQ(player_->transform()->position(), rest);
    EXPECT_FALSE(animator_->GetBool("run"));
    EXPECT_EQ(player_->move, Vector3(0.0f));

    // Along x only, into a wall at x = 3 (its near face at 2.5): it stops against it, facing +x, and the
    // turn went the short way (through 90 degrees, not past 180 to 270).
    GameObject* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({3.0f, 0.0f, rest.z});
    wall->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 10.0f};
    player_->transform()->SetPosition({0.0f, 0.0f, rest.z});
    stick_->SetInput(1.0f, 0.0f);
    Frames(1);
    EXPECT_LT(player_->transform()->eulerAngles().y, 180.0f);
    Seconds(2.0);
    EXPECT_NEAR(player_->transform()->position().x, 2.0f, 2e-3f);
    EXPECT_NEAR(player_->transform()->eulerAngles().y, 90.0f, 1.0f);
}

TEST_F(PlayerControllerTest, StoredLevelsSizeTheCarrierAndPurchasesChangeIt) {
    const auto& stacks = game::BuildUpdateValue::listPlayerMaxStack;
    const auto& speeds = game::BuildUpdateValue::listPlayerMaxSpeed;
    struct Case {
        int stackLevel;
        int speedLevel;
        int32_t stack;
        float speed;
        int warnings;
    };
    const std::vector<Case> cases = {
        {3, 5, stacks[3], speeds[5], 0},
        {22, 22, stacks[22], speeds[22], 0},
        {23, 40, 10, 5.0f, 0}, // past the tables: the carrier's first values
        {-1, -7, 10, 5.0f, 2}, // below 0, which no level is: one warning each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stackLevel) + " / " + std::to_string(c.speedLevel));
        RestartEngine();
        PlayerPrefs::SetInt("StackMax", c.stackLevel);
        PlayerPrefs::SetInt("SpeedMax", c.speedLevel);
        ClearLog();
        BuildCity();
        EXPECT_EQ(player_->maxStack, c.stack);
        EXPECT_EQ(player_->maxSpeed, c.speed);
        EXPECT_EQ(CountLogged("is below 0: the carrier"), c.warnings);
    }
    player_->UpdatePlayerSettings(7.9f, "StackMax");
    EXPECT_EQ(player_->maxStack, 7);
    player_->UpdatePlayerSettings(6.5f, "SpeedMax");
    EXPECT_EQ(player_->maxSpeed, 6.5f);
    player_->UpdatePlayerSettings(99.0f, "Worker1Lvl");
    EXPECT_EQ(player_->maxStack, 7);
    EXPECT_EQ(player_->maxSpeed, 6.5f);
    // Values no table holds are refused, once each.
    ClearLog();
    player_->UpdatePlayerSettings(std::nanf(""), "SpeedMax");
    player_->UpdatePlayerSettings(1e20f, "StackMax");
    EXPECT_EQ(player_->maxStack, 7);
    EXPECT_EQ(player_->maxSpeed, 6.5f);
    EXPECT_EQ(CountLogged("cannot become"), 2);
}

TEST_F(PlayerControllerTest, TheStockFillsTheBagOneOreAStepUpToItsCapacity) {
    PlayerPrefs::SetInt("CityTutorial", 1);
    BuildCity();
    for (int i = 0; i < 12; ++i)
        stock_->AddSpawnOre(static_cast<int>(game::TypeTile::Coal));
    player_->UpdatePlayerSettings(5.0f, "StackMax");
    ClearLog();

    Stand({10.0f, 0.0f, 0.0f});
    Steps(3);
    EXPECT_EQ(bag_->childCount(), 3); // one a step, from the step it came in
    Steps(10);
    EXPECT_EQ(bag_->childCount(), 5); // full: nothing more
    Seconds(0.6);
    // Every ore has landed on its place, and each landing sounded.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(bag_->GetChild(k - 1)->localPosition(), Vector3(0.0f, 2.0f * static_cast<float>(k), 0.0f));
        EXPECT_EQ(bag_->GetChild(k - 1)->gameObject()->tag(), "Coal");
    }
    EXPECT_EQ(CountLogged(kGiveOreHeard), 5);

    // A full bag still gives at the dock: one ore a step from the top, every second one sounding, the
    // count going on across visits.
    ClearLog();
    const engine::GameObject* top = bag_->GetChild(4)->gameObject();
    Stand({0.0f, 0.0f, -20.0f});
    Steps(1);
    EXPECT_EQ(bag_->childCount(), 4);
    EXPECT_NE(top->transform()->parent(), bag_);
    Steps(2);
    EXPECT_EQ(bag_->childCount(), 2);
    Stand({0.0f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_EQ(bag_->childCount(), 2);
    EXPECT_EQ(CountLogged(kGiveOreHeard), 2); // the 1st and 3rd
    Stand({0.0f, 0.0f, -20.0f});
    Steps(3);
    EXPECT_EQ(bag_->childCount(), 0);
    EXPECT_EQ(CountLogged(kGiveOreHeard), 3); // the 5th; the 4th was silent
    EXPECT_EQ(player_->countMaxSound, 5);
}

TEST_F(PlayerControllerTest, TheRefineryTakesThePreciousOresAndTheRestCloseUp) {
    PlayerPrefs::SetInt("CityTutorial", 1);
    BuildCity();
    player_->UpdatePlayerSettings(10.0f, "StackMax");
    Fill({"Coal", "Diamond", "Iron", "RedStone", "BlueDiamond", "Gold"});
    Stand({0.0f, 0.0f, 10.0f});
    Steps(3);
    EXPECT_EQ(BagTags(), (std::vector<std::string>{"Coal", "Iron", "Gold"}));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(bag_->GetChild(k - 1)->localPosition(), Vector3(0.0f, 2.0f * static_cast<float>(k), 0.0f));
    ASSERT_EQ(refinery_->oreItems.size(), 3u);
    EXPECT_EQ(refinery_->oreItems[0]->tag(), "Diamond");
    EXPECT_EQ(refinery_->oreItems[2]->tag(), "BlueDiamond");
    // Only on entering: standing on, with new precious ores in the bag, gives nothing more.
    Fill({"PinkDiamond"});
    Steps(3);
    EXPECT_EQ(bag_->childCount(), 4);

    // A refinery whose input is full leaves the precious ores in the bag, closed up.
    Stand({0.0f, 0.0f, 0.0f});
    Steps(1);
    while (static_cast<int>(refinery_->oreItems.size()) < game::FactoryDiamond::kCapacity)
        refinery_->PutOre(city_test::LooseOre("Diamond"));
    Stand({0.0f, 0.0f, 10.0f});
    Steps(1);
    EXPECT_EQ(BagTags(), (std::vector<std::string>{"Coal", "Iron", "Gold", "PinkDiamond"}));
    EXPECT_EQ(bag_->GetChild(3)->localPosition(), Vector3(0.0f, 8.0f, 0.0f));

    // And the output hands refined ores to a bag with room.
    ASSERT_TRUE(output_->PutOre("Diamond"));
    Stand({-10.0f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_EQ(BagTags().back(), "DiamondRefined");
    EXPECT_EQ(bag_->childCount(), 5);
}

TEST_F(PlayerControllerTest, TheArrowLeadsFromTheStockToTheDockToTheUpgradeStation) {
    BuildCity();
    ASSERT_TRUE(player_->isTutor);
    EXPECT_TRUE(arrow_->gameObject()->activeSelf());
    EXPECT_EQ(player_->targetTutorPos, Vector3(10.0f, 0.0f, 3.0f));
    Frames(1);
    // Points level at the stock target: heading atan2(10, 3).
    EXPECT_NEAR(arrow_->eulerAngles().y, glm::degrees(std::atan2(10.0f, 3.0f)), 0.1f);
    EXPECT_NEAR(arrow_->eulerAngles().x, 0.0f, 1e-3f);

    // The upgrade station does nothing before its turn... (the arrow is still on).
    int reached = 0;
    player_->tutorialUpgradeReached.AddListener([&reached] { ++reached; });

    Stand({10.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(player_->targetTutorPos, Vector3(0.0f, 0.0f, -17.0f));
    EXPECT_EQ(PlayerPrefs::GetInt("CityTutorial"), 1);
    Stand({0.0f, 0.0f, -20.0f});
    Steps(1);
    EXPECT_EQ(player_->targetTutorPos, Vector3(20.0f, 0.0f, 20.0f));
    Stand({20.0f, 0.0f, 20.0f});
    Steps(1);
    EXPECT_FALSE(player_->isTutor);
    EXPECT_FALSE(arrow_->gameObject()->activeSelf());
    EXPECT_EQ(reached, 0);
    Seconds(1.1);
    EXPECT_EQ(reached, 1);

    // Once over, the station does nothing more.
    Stand({0.0f, 0.0f, 0.0f});
    Steps(1);
    Stand({20.0f, 0.0f, 20.0f});
    Seconds(1.5);
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(arrow_->gameObject()->activeSelf());

    // A restart after the stock: no arrow.
    RestartEngine();
    BuildCity();
    EXPECT_FALSE(player_->isTutor);
}

TEST_F(PlayerControllerTest, OnlyThePreciousKindsGoToTheRefinery) {
    for (const char* tag : {"Diamond", "RedStone", "GreenStone", "PinkDiamond", "BlueDiamond"})
        EXPECT_TRUE(PlayerController::CheckValidFactoryOre(tag)) << tag;
    for (const char* tag : {"Dirt", "Coal", "Gold", "DiamondRefined", "diamond", ""})
        EXPECT_FALSE(PlayerController::CheckValidFactoryOre(tag)) << tag;
}

} // namespace
