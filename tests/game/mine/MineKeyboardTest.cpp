// The mine played from the keyboard on the real mine scene: steering keys into the joystick, Space as a
// held finger, the number keys as the tool buttons and Escape as pause; and the view fitted to the field.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Joystick.h"
#include "game/mine/DrillController.h"
#include "game/mine/TouchController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;
using engine::KeyCode;

// Fixture that enters the mine before each test, so the bodies can start on a running scene. Hold
// and LetGo each run a frame after injecting their key, which means the checks that follow see the
// game's reaction and not just the raw input. A held key stays down across frames until LetGo
// names it.
class MineKeyboardTest : public testing_support::GameFixture {
protected:
    // The scene loads asynchronously, so frames have to run before DrillController::Instance can
    // be expected. The assert stops a failed load here, ahead of the helpers that dereference
    // scene objects; the further second lets the scene settle before any key goes down.
    void SetUp() override {
        engine::SceneManager::LoadSceneAsync(content::kMineScene);
        Frames(2);
        ASSERT_NE(game::DrillController::Instance, nullptr);
        Seconds(1.0);
    }
    // Looks the joystick up afresh on each call and dereferences the result unchecked, so it needs
    // the mine scene to be loaded.
    engine::Joystick& stick() { return *Named("playArea")->GetComponent<engine::Joystick>(); }
    void Hold(KeyCode key) {
        input().InjectKeyDown(key);
        Frames(1);
    }
    void LetGo(KeyCode key) {
        input().InjectKeyUp(key);
        Frames(1);
    }
};

TEST_F(MineKeyboardTest, SpaceHoldsThePlayAreaAsAFingerDoes) {
    Hold(KeyCode::Space);
    // One frame more than Hold already ran, so the press has two frames to pass through the play
    // area to the touch controller. The release below gets the same.
    Frames(1);
    EXPECT_TRUE(game::TouchController::isDown);
    EXPECT_TRUE(stick().isHeld()) << "the press lands on the play area, not on a button";
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    LetGo(KeyCode::Space);
    Frames(1);
    EXPECT_FALSE(game::TouchController::isDown);
    EXPECT_FALSE(stick().isHeld());
}

TEST_F(MineKeyboardTest, ArrowsAndWasdSteerAndLettingGoCentresTheStickExactly) {
    struct Case {
        std::vector<KeyCode> keys;
        float h, v;
    };
    // About 0.7071 on each axis: 0.5 + 0.5 = 1, so the diagonal has the same length as a single
    // key's push.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::DownArrow}, 0, -1},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::RightArrow, KeyCode::UpArrow}, d, d}, // a diagonal is no faster than straight on
        {{KeyCode::S, KeyCode::D}, d, -d},
        {{KeyCode::LeftArrow, KeyCode::RightArrow}, 0, 0}, // opposite keys cancel
    };
    // All cases share one scene, so each must release its keys before the next begins. Keys of a
    // pair go down one frame apart, and the stick is read once both are held.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.h) + "," + testing::PrintToString(c.v));
        for (KeyCode k : c.keys) Hold(k);
        EXPECT_NEAR(stick().Horizontal(), c.h, 1e-5);
        EXPECT_NEAR(stick().Vertical(), c.v, 1e-5);
        for (KeyCode k : c.keys) LetGo(k);
        // Compared exactly, unlike the held values above: a tiny remainder would still count as
        // steering after the keys are up.
        EXPECT_EQ(stick().Horizontal(), 0.0f);
        EXPECT_EQ(stick().Vertical(), 0.0f);
    }

    // Steering while Space holds the tool: the drill digs where the keys point.
    Hold(KeyCode::Space);
    // Space is already down, so this checks that a steering key moves the stick without ending the
    // hold. Letting go of the arrow must then centre the stick although Space is still held.
    Hold(KeyCode::RightArrow);
    EXPECT_TRUE(game::TouchController::isDown);
    EXPECT_NEAR(stick().Horizontal(), 1.0f, 1e-5);
    LetGo(KeyCode::RightArrow);
    EXPECT_EQ(stick().Horizontal(), 0.0f);
    LetGo(KeyCode::Space);
}

TEST_F(MineKeyboardTest, NumberKeysPickOnlyTheToolsWhoseButtonsAreShown) {
    ASSERT_TRUE(Shown("drill"));
    // Guards the premise of the key 3 check below, which means something only while the
    // jackhammer's button is hidden.
    ASSERT_FALSE(Shown("jackHammerBtn")) << "a fresh player has no jackhammer yet";
    PressKey(KeyCode::Alpha2);
    EXPECT_TRUE(Shown("stickShovel"));
    EXPECT_FALSE(Shown("drill"));
    // Pressed with the shovel in hand, so a key that wrongly changed the tool would show, whether
    // it brought out the jackhammer or merely put the shovel away.
    PressKey(KeyCode::Alpha3);
    EXPECT_TRUE(Shown("stickShovel")) << "the hidden jackhammer's key does nothing";
    EXPECT_FALSE(Shown("jackHammer"));
    PressKey(KeyCode::Alpha1);
    EXPECT_TRUE(Shown("drill"));
    EXPECT_FALSE(Shown("stickShovel"));
}

TEST_F(MineKeyboardTest, EscapePausesAndGoesBackOnlyEscapeWorksWhilePaused) {
    PressKey(KeyCode::Escape);
    Frames(1);
    ASSERT_TRUE(Shown("panelPause"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The drill is the tool in hand when the game pauses, so a key 2 that got through would hide
    // it. Space and the arrow are held as well, to show that neither the finger nor the stick
    // reacts at zero time scale.
    PressKey(KeyCode::Alpha2);
    Hold(KeyCode::Space);
    Hold(KeyCode::RightArrow);
    EXPECT_TRUE(Shown("drill")) << "no tool change behind the pause panel";
    EXPECT_FALSE(game::TouchController::isDown);
    EXPECT_EQ(stick().Horizontal(), 0.0f);
    // Both keys go up before the second Escape, so play does not resume with a key still held.
    LetGo(KeyCode::RightArrow);
    LetGo(KeyCode::Space);
    PressKey(KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(Shown("panelPause"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MineKeyboardTest, ThePauseBackdropCoversEveryControlOfTheMine) {
    const char* controls[] = {"btnPause", "drillBtn", "vacuumBtn", "btnScrollUp", "btnScrollDown", "playArea"};
    auto& events = engine().GetSystem<engine::EventSystem>();
    // Gives the middle of a control's world rectangle, the point at which both loops below cast
    // their ray.
    auto centre = [&](const char* name) {
        return Named(name)->GetComponent<engine::RectTransform>()->GetWorldRect().center();
    };
    // Before pausing, each point must hit its own control. Without this the second loop could pass
    // on points that never reached the control in the first place.
    for (const char* name : controls) EXPECT_EQ(events.Raycast(centre(name)), Named(name)) << name;
    PressKey(KeyCode::Escape);
    Frames(1);
    for (const char* name : controls) {
        // The same points again with the panel open. A null hit would mean a gap in the backdrop,
        // and the assert also protects the dereferences that follow.
        GameObject* hit = events.Raycast(centre(name));
        ASSERT_NE(hit, nullptr) << name;
        // Either the backdrop or something inside the pause panel may take the hit, since the
        // panel's own buttons can lie over a control of the mine.
        EXPECT_TRUE(hit->name() == "bgBlack" || hit->transform()->IsChildOf(Named("panelPause")->transform()))
            << name << " is reached through the pause screen by " << hit->name();
    }
}

TEST_F(MineKeyboardTest, TheViewTakesInTheWholeFieldWhateverTheScreensShape) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // 1080 x 1920: the nine diggable columns and half of each wall (10 units) are wider than the least
    // half height of 8 shows.
    const float width = 2.0f * camera->viewSize() * engine::Camera::aspect();
    // The aspect is 1080 / 1920 = 0.5625, so a half height of 8 would show 2 * 8 * 0.5625 = 9
    // units, one short of the field. The camera has to grow to about 8.89 for the width to come
    // out at 10.
    EXPECT_NEAR(width, 10.0f, 1e-4);
    // A wide screen shows more than the field, never less of the depth.
    engine::Screen::SetSize(1920, 1080);
    Frames(1);
    EXPECT_NEAR(camera->viewSize(), 8.0f, 1e-4);
    EXPECT_GE(2.0f * camera->viewSize() * engine::Camera::aspect(), 10.0f);
}

} // namespace
