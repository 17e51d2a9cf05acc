// The input model as game code reads it from Update: which frame sees a press, a hold and a release, key
// names, and the screen's mapping onto the reference canvas.
#include "support/UiScene.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

using namespace engine;
using testing::ElementsAre;

namespace {

// Writes what Input says in each Update: "down held 100,200 T-down T" and so on, "-" when nothing.
class InputProbe : public Component {
public:
    // One entry per Update, so an entry's index is the number of frames since the list was last
    // emptied.
    std::vector<std::string> seen;
    // Runs after the frame's entry is stored, so input it injects cannot alter what that frame
    // recorded.
    std::function<void()> onUpdate;

protected:
    void Update() override {
        std::string s;
        // Puts a space only between words, so the expected strings need no trimming.
        auto add = [&s](bool on, const std::string& word) {
            if (on) s += (s.empty() ? "" : " ") + word;
        };
        add(Input::GetMouseButtonDown(0), "down");
        add(Input::GetMouseButton(0), "held");
        add(Input::GetMouseButtonUp(0), "up");
        // One touch must be reported exactly while button 0 is held. Otherwise this extra word
        // appears and breaks the comparison in whichever test is running, as does the one for
        // button 1 below.
        add(Input::GetMouseButton(0) != (Input::touchCount() == 1), "touchCount-mismatch");
        add(Input::GetMouseButton(1) || Input::GetMouseButtonDown(1) || Input::GetMouseButtonUp(1),
            "button1?!");
        // The position is added only when a pointer word came before it, so a frame with nothing
        // but keys shows none. Keys follow it, which fixes the order as in "down held 5,5 T-down T
        // Esc".
        if (!s.empty())
            s += " " + std::to_string(int(Input::mousePosition().x)) + "," +
                 std::to_string(int(Input::mousePosition().y));
        add(Input::GetKeyDown(KeyCode::T), "T-down");
        add(Input::GetKey(KeyCode::T), "T");
        add(Input::GetKeyUp(KeyCode::T), "T-up");
        add(Input::GetKey(KeyCode::Escape), "Esc");
        // An idle frame still leaves a "-", so the expected lists account for every frame.
        seen.push_back(s.empty() ? "-" : s);
        if (onUpdate) onUpdate();
    }
};

class InputFrames : public ui_testing::UiFixture {
protected:
    InputProbe* probe = nullptr;
    InputFrames() {
        LoadScene(0, "input",
                  [this](Scene&) { probe = GameObject::Create("probe")->AddComponent<InputProbe>(); });
        // This frame is spent on starting the probe; whatever it recorded is dropped so that each
        // test begins with an empty list.
        Frames(1); // the probe starts
        probe->seen.clear();
    }
    // Hands over the entries and leaves an empty list, so each check sees only the frames since
    // the previous one.
    std::vector<std::string> Take() { return std::exchange(probe->seen, {}); }
};

// Injected events wait in a queue that the frames work through. A move and a release may share a
// frame, so the release is seen at 300,400, but a release waits for the frame after its press.
TEST_F(InputFrames, PointerDownAndUpLastOneFrameAndAReleaseNeverSharesThePressFrame) {
    input().InjectPointerDown({100, 200});
    Frames(3);
    EXPECT_THAT(Take(), ElementsAre("down held 100,200", "held 100,200", "held 100,200"));

    input().InjectPointerMove({300, 400});
    input().InjectPointerUp();
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("up 300,400", "-"));

    // A quick tap between two frames still shows one frame held.
    input().InjectPointerDown({10, 20});
    input().InjectPointerUp();
    input().InjectPointerDown({30, 40});
    input().InjectPointerUp();
    // Two taps need four frames, down, up, down, up, and the fifth shows that nothing is left
    // over.
    Frames(5);
    EXPECT_THAT(Take(), ElementsAre("down held 10,20", "up 10,20", "down held 30,40", "up 30,40", "-"));
    EXPECT_EQ(input().queuedEvents(), 0u);
}

// T's press and release take two frames, as a tap does. The pointer and Escape do not wait for it:
// all three go down in the first frame.
TEST_F(InputFrames, KeysChangeOncePerFrameIndependentlyOfThePointer) {
    input().InjectKeyPress(KeyCode::T);
    input().InjectPointerDown({5, 5});
    input().InjectKeyDown(KeyCode::Escape);
    Frames(3);
    EXPECT_THAT(Take(), ElementsAre("down held 5,5 T-down T Esc", "held 5,5 T-up Esc", "held 5,5 Esc"));
    input().InjectKeyUp(KeyCode::Escape);
    input().InjectKeyUp(KeyCode::Escape); // already up: nothing
    input().InjectPointerUp();
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("up 5,5", "-"));
}

TEST_F(InputFrames, InputInjectedDuringAFrameIsSeenInTheNextOne) {
    int updates = 0;
    probe->onUpdate = [&] {
        // The second Update's entry is already "-" when this runs, so the press shows up in the
        // third.
        if (++updates == 2) input().InjectPointerDown({1, 2});
    };
    Frames(3);
    EXPECT_THAT(Take(), ElementsAre("-", "-", "down held 1,2"));
}

TEST(KeyNames, NamesIgnoreCaseAndEveryKeyRoundTripsThroughItsName) {
    // Digits work bare or with "alpha", and function keys run from F1 to F12. The match is on the
    // whole name: a trailing space, a doubled letter or "10" finds no key.
    const std::pair<const char*, std::optional<KeyCode>> cases[] = {
        {"T", KeyCode::T},
        {"t", KeyCode::T},
        {"Z", KeyCode::Z},
        {"7", KeyCode::Alpha7},
        {"alpha0", KeyCode::Alpha0},
        {"Escape", KeyCode::Escape},
        {"esc", KeyCode::Escape},
        {"SPACE", KeyCode::Space},
        {"Return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Left", KeyCode::LeftArrow},
        {"rightarrow", KeyCode::RightArrow},
        {"Up", KeyCode::UpArrow},
        {"Down", KeyCode::DownArrow},
        {"F1", KeyCode::F1},
        {"f12", KeyCode::F12},
        {"F13", std::nullopt},
        {"F0", std::nullopt},
        {"", std::nullopt},
        {"None", std::nullopt},
        {"TT", std::nullopt},
        {"Escape ", std::nullopt},
        {"10", std::nullopt},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(KeyCodeFromName(name), key) << "'" << name << "'";

    // Walks the values from 1 up to Count, so a key added between them is tested without an edit
    // here and fails if its name does not lead back to it.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ScreenMapping : public ui_testing::UiFixture {};

// The scale is the square root of (width / 1080) * (height / 1920). At 1080 x 2400 that is about
// 1.118, which makes the canvas about 966 x 2147 units: narrower and taller than the reference,
// but still covering the screen.
TEST_F(ScreenMapping, ScaleMatchesWidthAndHeightHalfwayAndTheCanvasCoversTheScreen) {
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {540, 960, 0.5f},         // headless default
        {1080, 1920, 1.0f},       // the reference itself
        {1080, 2400, 1.1180340f}, // taller phone: sqrt(1 * 1.25)
        {1536, 2048, 1.2316806f}, // tablet: sqrt(1.4222 * 1.0667)
        {1920, 1080, 1.0f},       // turned sideways: 1.778 and 0.5625 cancel out
        {2160, 3840, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(Screen::scaleFactor(), c.scale, 1e-5);
        // The canvas's corners are the screen's, whatever its shape: edge-anchored elements stay on screen.
        const Rect canvas = Screen::canvasRect();
        const Vector2 top = Screen::CanvasToScreen({canvas.width, canvas.height});
        EXPECT_NEAR(top.x, c.width, 1e-2);
        EXPECT_NEAR(top.y, c.height, 1e-2);
        EXPECT_EQ(Screen::CanvasToScreen({0, 0}), Vector2(0, 0));
        // On some of these screens 1080,1920 lies outside the canvas, so the round trip also shows
        // that the mapping does not clamp.
        for (Vector2 p : {Vector2(0, 0), Vector2(1080, 1920), Vector2(123, 1700)}) {
            const Vector2 back = Screen::ScreenToCanvas(Screen::CanvasToScreen(p));
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
        // With no safe area set, it is the whole screen and follows each change of size.
        EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, float(c.width), float(c.height)}));
    }

    Screen::SetSize(540, 960);
    EXPECT_EQ(Screen::canvasRect(), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(Screen::ScreenToCanvas({270, 480}), Vector2(540, 960));
    EXPECT_EQ(Screen::CanvasToScreen({1080, 1920}), Vector2(540, 960));
    // One zero side is enough to have the whole size refused, and the earlier width of 540 stays.
    Screen::SetSize(0, 100);
    EXPECT_TRUE(Logged("warning: Screen: ignoring the size 0 x 100"));
    EXPECT_EQ(Screen::width(), 540);
}

TEST_F(ScreenMapping, TheCanvasKeepsInsideTheSafeArea) {
    Screen::SetSize(1080, 2400);
    // The rectangle is x, y, width, height, so the safe part runs from y = 100 to 2300; the canvas
    // corners must land on those two values.
    Screen::SetSafeArea({0, 100, 1080, 2200}); // a notch on top, a gesture bar below
    const Rect canvas = Screen::canvasRect();
    EXPECT_EQ(Screen::CanvasToScreen({0, 0}), Vector2(0, 100));
    const Vector2 top = Screen::CanvasToScreen({canvas.width, canvas.height});
    EXPECT_NEAR(top.x, 1080, 1e-2);
    EXPECT_NEAR(top.y, 2300, 1e-2);
    // A width of 0 makes the area empty although its height is not, and the previous area stays in
    // force.
    Screen::SetSafeArea({0, 0, 0, 10});
    EXPECT_TRUE(Logged("warning: Screen: ignoring an empty safe area"));
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 100, 1080, 2200}));
    // The size is set through static calls, so the default is put back for whatever runs next.
    Screen::SetSize(540, 960);
}

} // namespace
