// A window's mouse, touch and keys fed into the input model: one primary pointer at a time, window
// points (top-left origin, fewer than the screen's pixels on a high-DPI screen) to canvas pixels, and a
// held pointer let go when the window loses focus.
#include "support/EngineFixture.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/WindowInput.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::Vector2;

class WindowInputTest : public testing_support::EngineFixture {
protected:
    WindowInputTest() : window_(input()) {
        // A 270 x 480 point window drawing 540 x 960 pixels: canvas = 4 x window points.
        engine::Screen::SetSize(540, 960);
        window_.SetWindowSize(270, 480);
    }
    ~WindowInputTest() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    bool Held() { return Input::GetMouseButton(0); }
    Vector2 At() { return Input::mousePosition(); }

    engine::WindowInput window_;
};

TEST_F(WindowInputTest, TheMouseAndAFingerBothDriveThePrimaryPointerInCanvasPixels) {
    window_.MouseDown(67.5f, 120.0f); // a quarter across, a quarter down
    Frames(1);
    EXPECT_TRUE(Held());
    EXPECT_EQ(At(), Vector2(270, 1440));
    window_.MouseMove(135.0f, 480.0f);
    Frames(1);
    EXPECT_EQ(At(), Vector2(540, 0));
    window_.MouseUp(270.0f, 0.0f); // the release lands where the button came up
    Frames(1);
    EXPECT_FALSE(Held());
    EXPECT_EQ(At(), Vector2(1080, 1920));

    window_.FingerDown(7, 0.5f, 0.5f);
    Frames(1);
    EXPECT_TRUE(Held());
    EXPECT_EQ(At(), Vector2(540, 960));
    EXPECT_EQ(Input::touchCount(), 1);
    window_.FingerMove(7, 0.75f, 0.25f);
    Frames(1);
    EXPECT_EQ(At(), Vector2(810, 1440));
    window_.FingerUp(7);
    Frames(1);
    EXPECT_FALSE(Held());
}

TEST_F(WindowInputTest, WhileOnePointerHoldsTheOthersAreIgnored) {
    window_.FingerDown(1, 0.5f, 0.5f);
    window_.FingerDown(2, 0.1f, 0.1f);   // a second finger
    window_.MouseDown(10.0f, 10.0f);     // the mouse as well
    window_.MouseMove(10.0f, 10.0f);
    window_.FingerMove(2, 0.1f, 0.1f);
    Frames(1);
    EXPECT_EQ(At(), Vector2(540, 960));
    window_.FingerUp(2);
    window_.MouseUp(10.0f, 10.0f);
    Frames(1);
    EXPECT_TRUE(Held()) << "only the first finger's release ends the press";
    window_.FingerUp(1);
    Frames(1);
    EXPECT_FALSE(Held());

    window_.MouseDown(135.0f, 240.0f);
    window_.FingerDown(3, 0.9f, 0.9f);
    window_.FingerUp(3);
    Frames(1);
    EXPECT_TRUE(Held()) << "a finger does not end the mouse's press";
    EXPECT_EQ(At(), Vector2(540, 960));
}

TEST_F(WindowInputTest, LosingTheFocusLetsGoOfTheHeldPointer) {
    window_.FingerDown(4, 0.5f, 0.5f);
    Frames(1);
    ASSERT_TRUE(Held());
    window_.LetGo();
    Frames(1);
    EXPECT_FALSE(Held());
    EXPECT_FALSE(window_.holding());
    window_.FingerUp(4); // the finger's late release changes nothing
    window_.MouseDown(20.0f, 20.0f);
    Frames(1);
    EXPECT_TRUE(Held()) << "a new press is taken at once";
}

} // namespace
