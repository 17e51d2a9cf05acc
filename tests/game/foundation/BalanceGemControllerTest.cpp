// The gem wallet's toast in the real mine scene: where it comes from on screens of several shapes, how
// long it stays, a gem while it slides away, the pulse, and the countdown under pause.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/BalanceGemController.h"

#include <gtest/gtest.h>

namespace {

using engine::PlayerPrefs;
using engine::Screen;
using game::BalanceGemController;

class BalanceGemControllerTest : public testing_support::GameFixture {
protected:
    ~BalanceGemControllerTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    void EnterMine() {
        engine::SceneManager::LoadSceneAsync(content::kMineScene);
        Frames(2);
        Seconds(1.0);
        ASSERT_NE(BalanceGemController::Instance, nullptr);
    }
    static BalanceGemController& gems() { return *BalanceGemController::Instance; }
    static engine::RectTransform& toast() {
        return *Named("toastBalance")->GetComponent<engine::RectTransform>();
    }
    static bool ToastActive() { return Named("toastBalance")->activeSelf(); }
    static engine::Text& counter() { return *Named("balanceGemText")->GetComponent<engine::Text>(); }
    static float CanvasTop() { return Screen::canvasRect().y + Screen::canvasRect().height; }
    // The toast is wholly above the top edge, out of sight.
    static bool AboveTheScreen() { return toast().GetWorldRect().y >= CanvasTop() - 1.0f; }
};

TEST_F(BalanceGemControllerTest, TheToastComesDownFromJustAboveTheTopEdgeOnAnyScreen) {
    struct Case {
        int width, height;
    };
    const Case screens[] = {{540, 960}, {540, 1170}, {1170, 1170}, {1080, 1920}};
    for (const Case& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        Screen::SetSize(s.width, s.height);
        EnterMine();
        gems().AddGemToBalance();
        ASSERT_TRUE(ToastActive());
        EXPECT_TRUE(gems().isShowBalance);
        // Its lower edge starts on the top edge of the canvas, to within the pixel that halving a whole
        // height in whole pixels may lose.
        EXPECT_NEAR(toast().GetWorldRect().y, CanvasTop(), 1.0f);

        Seconds(1.05);
        EXPECT_FLOAT_EQ(toast().anchoredPosition.y, -350.0f);
        const engine::Rect shown = toast().GetWorldRect();
        EXPECT_LE(shown.y + shown.height, CanvasTop()) << "wholly on screen once it has come down";
        EXPECT_EQ(counter().text, "1");
        EXPECT_EQ(PlayerPrefs::GetInt("BalanceGem", -1), 1);
        PlayerPrefs::SetInt("BalanceGem", 0);
    }
}

TEST_F(BalanceGemControllerTest, TwoGemsThreeSecondsApartKeepTheToastUpUntilFiveSecondsAfterTheSecond) {
    EnterMine();
    gems().AddGemToBalance();
    Seconds(3.0);
    gems().AddGemToBalance();
    EXPECT_EQ(counter().text, "2");
    EXPECT_EQ(PlayerPrefs::GetInt("BalanceGem", -1), 2);

    Seconds(4.9); // 7.9 s after the first gem
    EXPECT_TRUE(ToastActive());
    EXPECT_TRUE(gems().isShowBalance);
    EXPECT_FLOAT_EQ(toast().anchoredPosition.y, -350.0f);

    Seconds(0.2); // the countdown ran out: it slides away, still active while it goes
    EXPECT_FALSE(gems().isShowBalance);
    EXPECT_TRUE(ToastActive());
    EXPECT_NE(toast().anchoredPosition.y, -350.0f);

    Seconds(1.0);
    EXPECT_FALSE(ToastActive());
    EXPECT_TRUE(AboveTheScreen());
}

TEST_F(BalanceGemControllerTest, AGemWhileTheToastSlidesAwayRestartsTheCountdownButNotTheSlideIn) {
    EnterMine();
    gems().AddGemToBalance();
    Seconds(5.5); // halfway through the slide away
    ASSERT_FALSE(gems().isShowBalance);
    ASSERT_TRUE(ToastActive());

    gems().AddGemToBalance();
    EXPECT_EQ(gems().timer, gems().timerDelay);
    EXPECT_EQ(counter().text, "2");
    EXPECT_EQ(PlayerPrefs::GetInt("BalanceGem", -1), 2);

    Seconds(0.6); // the slide away ends as it would have, and hides the toast
    EXPECT_FALSE(ToastActive());
    EXPECT_TRUE(AboveTheScreen());
    Seconds(1.0);
    EXPECT_TRUE(AboveTheScreen()) << "no slide-in was started behind it";

    // Once hidden, the next gem brings it down again.
    gems().AddGemToBalance();
    EXPECT_TRUE(ToastActive());
    Seconds(1.05);
    EXPECT_FLOAT_EQ(toast().anchoredPosition.y, -350.0f);
}

TEST_F(BalanceGemControllerTest, AGemDuringAPulseUpdatesTheNumberWithoutASecondPulse) {
    EnterMine();
    engine::Transform* number = counter().transform();
    engine::Transform* frame = toast().transform();

    gems().AddGemToBalance();
    Frames(3);
    EXPECT_TRUE(gems().isAnimScale);
    EXPECT_GT(number->localScale().x, 1.1f);
    EXPECT_GT(frame->localScale().x, 1.04f);

    gems().AddGemToBalance();
    EXPECT_EQ(counter().text, "2");
    Frames(12); // 0.25 s after the first gem
    EXPECT_FALSE(gems().isAnimScale);
    EXPECT_EQ(number->localScale().x, 1.0f);
    EXPECT_EQ(frame->localScale().x, 1.0f);
    Frames(10);
    EXPECT_EQ(number->localScale().x, 1.0f);
    EXPECT_EQ(frame->localScale().x, 1.0f);

    // After the pulse, the next gem pulses again.
    gems().AddGemToBalance();
    Frames(3);
    EXPECT_TRUE(gems().isAnimScale);
    EXPECT_GT(number->localScale().x, 1.1f);
}

TEST_F(BalanceGemControllerTest, TheCountdownStandsStillWhileTheTimeScaleIsZero) {
    EnterMine();
    gems().AddGemToBalance();
    Seconds(2.0);
    engine::Time::SetTimeScale(0.0f);
    Seconds(30.0);
    EXPECT_TRUE(gems().isShowBalance);
    EXPECT_NEAR(gems().timer, 3.0f, 0.02f);

    engine::Time::SetTimeScale(1.0f);
    Seconds(2.9);
    EXPECT_TRUE(gems().isShowBalance);
    Seconds(0.2);
    EXPECT_FALSE(gems().isShowBalance);
}

} // namespace
