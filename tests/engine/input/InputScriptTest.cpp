// Input scripts: what a bad line is told, and a script played through real frames pressing the pointer,
// tapping buttons by name and by path, moving the joystick, pressing a key and stopping time.
#include "support/UiScene.h"

#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

using namespace engine;
using testing::ElementsAre;
using ui_testing::Box;

namespace {

TEST(InputScriptParsing, BadLinesAreReportedWithTheirLineNumber) {
    // Each pair is a script and its full error. In the '#' cases the note is dropped before words
    // are counted, so "at 2   # and then?" has a time but no event. The "\r\n" case checks that a
    // carriage return is not taken for the missing file name.
    const std::pair<const char*, const char*> cases[] = {
        {"at 1 jump", "input script line 1: unknown event 'jump'"},
        {"# warm up\n\nat 1 hold\nat 0.5 release",
         "input script line 4: time 0.5 is before the previous event's time 1"},
        {"at -1 quit", "input script line 1: time -1 is negative"},
        {"at soon quit", "input script line 1: 'soon' is not a number"},
        {"at 1s quit", "input script line 1: '1s' is not a number"},
        {"at inf quit", "input script line 1: 'inf' is not a number"},
        {"hold 1 2", "input script line 1: expected 'at <seconds> <event>'"},
        {"at", "input script line 1: missing the time after 'at'"},
        {"at 0 quit\nat 2   # and then?", "input script line 2: missing the event after the time"},
        {"at 1 hold 5",
         "input script line 1: missing arguments: 'hold' expects [x y] (both x and y, or neither)"},
        {"at 1 hold 1 2 3", "input script line 1: extra arguments: 'hold' expects [x y]"},
        {"at 1 hold 2000 10", "input script line 1: position 2000 10 is outside the 1080 x 1920 canvas"},
        {"at 1 move 10 -1", "input script line 1: position 10 -1 is outside the 1080 x 1920 canvas"},
        {"at 1 move 1", "input script line 1: missing arguments: 'move' expects x y"},
        {"at 1 move 1 nan", "input script line 1: 'nan' is not a number"},
        {"at 1 release now", "input script line 1: extra arguments: 'release' takes none"},
        {"at 1 quit 0", "input script line 1: extra arguments: 'quit' takes none"},
        {"at 1 joystick 1.5 0", "input script line 1: joystick value 1.5 is outside -1..1"},
        {"at 1 joystick 0 -1.01", "input script line 1: joystick value -1.01 is outside -1..1"},
        {"at 1 joystick 0 up", "input script line 1: 'up' is not a number"},
        {"at 1 joystick 0", "input script line 1: missing arguments: 'joystick' expects h v"},
        {"at 1 timescale -2", "input script line 1: time scale -2 is negative"},
        {"at 1 timescale", "input script line 1: missing arguments: 'timescale' expects <scale>"},
        {"at 1 key Foo", "input script line 1: unknown key 'Foo'"},
        {"at 1 key T Y", "input script line 1: extra arguments: 'key' expects <key name>"},
        {"at 1 tap   # whom?", "input script line 1: missing arguments: 'tap' expects <object name or path>"},
        {"at 0 quit\r\nat 1 screenshot\r\n",
         "input script line 2: missing arguments: 'screenshot' expects <file>"},
    };
    for (const auto& [text, expected] : cases) {
        // A fresh string for each case, so an earlier message cannot satisfy a later comparison.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, error).has_value()) << text;
        EXPECT_EQ(error, expected) << text;
    }
}

TEST(InputScriptParsing, GoodScriptKeepsEveryEventWithItsLineTimeAndArguments) {
    const char* text = "# a short session\n"
                       "at 0 hold                     # at the play area\n"
                       "\n"
                       "at 0.25 move 100 200\n"
                       "at 0.25 release\n"
                       "at 1 tap Shop Panel/Buy Button  # names may have spaces\n"
                       "AT 2 Key esc\n"
                       "at 2 joystick -1 0.5\n"
                       "  at 3 timescale 0.5\t\n"
                       "at 3 screenshot shots/end.png\n"
                       "at 4 quit";
    // Filled beforehand so that the check for "" below proves a successful parse clears the error,
    // not merely leaves it alone.
    std::string error = "stale";
    std::optional<InputScript> script = InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(error, "");
    using K = InputScriptEvent::Kind;
    struct Expected {
        // Counted from 1 in the source text, not among the events.
        int line;
        double time;
        K kind;
    };
    const Expected expected[] = {{2, 0, K::Hold},      {4, 0.25, K::Move},     {5, 0.25, K::Release},
                                 {6, 1, K::Tap},       {7, 2, K::Key},         {8, 2, K::Joystick},
                                 {9, 3, K::TimeScale}, {10, 3, K::Screenshot}, {11, 4, K::Quit}};
    const auto& events = script->events();
    // An assert, because the loop and the fixed indices further down would read past the end of a
    // shorter list.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].line, expected[i].line) << i;
        // Exact comparison works here: 0.25 and the whole numbers have exact binary values.
        EXPECT_EQ(events[i].time, expected[i].time) << i;
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
    }
    // A hold without x and y stays without a position; the place is chosen when the script is
    // played, as the playback tests show.
    EXPECT_FALSE(events[0].position.has_value());
    EXPECT_EQ(events[1].position, Vector2(100, 200));
    // Spaces inside the name are kept, while the two before the '#' are cut off.
    EXPECT_EQ(events[3].text, "Shop Panel/Buy Button");
    // Both the event word and the key name ignore case, and the short form "esc" is already
    // resolved to a key code by the parser.
    EXPECT_EQ(events[4].key, KeyCode::Escape);
    EXPECT_EQ(events[5].stick, Vector2(-1, 0.5f));
    EXPECT_EQ(events[6].timeScale, 0.5f);
    EXPECT_EQ(events[7].text, "shots/end.png");
}

TEST(InputScriptParsing, FilesAreReadAndAMissingOneIsAClearError) {
    const std::string path = testing::TempDir() + "drillville_input_script_test.txt";
    {
        // The inner scope closes the stream, so the text is flushed to disk before ParseFile opens
        // the file.
        std::ofstream out(path);
        out << "at 0.5 tap Play\nat 1 quit\n";
    }
    std::string error;
    std::optional<InputScript> script = InputScript::ParseFile(path, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events().size(), 2u);
    // Removing the file cleans up and also makes the same path the missing one for the next check.
    std::remove(path.c_str());

    EXPECT_FALSE(InputScript::ParseFile(path, error));
    EXPECT_EQ(error, "input script '" + path + "': there is no such file");
}

// Every number lands in a float (a position, a stick value, the clock) or the time scale: one a float
// cannot hold, or a scale past the largest, is the line's error rather than an infinity in the frame.
TEST(InputScriptParsing, NumbersTheEventCannotKeepAreRefusedWithTheirLine) {
    const std::pair<std::string, std::string> refused[] = {
        {"at 1 timescale 1e39", "'1e39' is out of range"},
        {"at 1 timescale 1e20", "time scale 1e20 is above the largest, 100"},
        {"at 1 timescale 100.5", "time scale 100.5 is above the largest, 100"},
        {"at 1 timescale 2147483647", "time scale 2147483647 is above the largest, 100"},
        {"at 1 timescale -2147483648", "time scale -2147483648 is negative"},
        {"at 1 timescale nan", "'nan' is not a number"},
        {"at 1 timescale inf", "'inf' is not a number"},
        {"at 1 timescale -inf", "'-inf' is not a number"},
        {"at 1 timescale 1e400", "'1e400' is out of range"},
        {"at 1 timescale fast", "'fast' is not a number"},
        {"at 1 timescale 0x10", "'0x10' is not a number"},
        {"at 1 timescale 1e", "'1e' is not a number"},
        {"at 1e39 quit", "'1e39' is out of range"},
        {"at -1e39 quit", "'-1e39' is out of range"},
        {"at 3.5e38 quit", "'3.5e38' is out of range"},
        {"at NaN quit", "'NaN' is not a number"},
        {"at -2147483648 quit", "time -2147483648 is negative"},
        {"at 1 move 1e39 0", "'1e39' is out of range"},
        {"at 1 move 0 -inf", "'-inf' is not a number"},
        {"at 1 move 1e20 0", "position 1e20 0 is outside the 1080 x 1920 canvas"},
        {"at 1 hold 2147483647 0", "position 2147483647 0 is outside the 1080 x 1920 canvas"},
        {"at 1 hold 0 -2147483648", "position 0 -2147483648 is outside the 1080 x 1920 canvas"},
        {"at 1 joystick 1e39 0", "'1e39' is out of range"},
        {"at 1 joystick 0 nan", "'nan' is not a number"},
        {"at 1 joystick 1e20 0", "joystick value 1e20 is outside -1..1"},
        {"at 1 joystick -2147483648 0", "joystick value -2147483648 is outside -1..1"},
    };
    for (const auto& [text, expected] : refused) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, error).has_value()) << text;
        EXPECT_EQ(error, "input script line 1: " + expected) << text;
    }

    // Their neighbours that a float and the rules do hold are kept as written.
    std::string error;
    // Limits count as inside: scale 100, scale 0, x = 1080 and stick values of -1 and 1. A time of
    // 1e-50 is too small for a float yet is accepted, and the times still have to rise from line
    // to line.
    std::optional<InputScript> script = InputScript::Parse(
        "at 0 timescale 100\nat 0 timescale 0\nat 1e-50 move 1080 0\nat 1e20 joystick -1 1\n"
        "at 3.4e38 quit\n",
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 5u);
    EXPECT_EQ(script->events()[0].timeScale, 100.0f);
    EXPECT_EQ(script->events()[1].timeScale, 0.0f);
    EXPECT_EQ(script->events()[2].position, Vector2(1080, 0));
    EXPECT_EQ(script->events()[3].time, 1e20);
    EXPECT_EQ(script->events()[3].stick, Vector2(-1, 1));
    // The time is kept in double precision: rounded to a float, 3.4e38 would no longer equal this
    // literal.
    EXPECT_EQ(script->events()[4].time, 3.4e38);
}

// --- playing ------------------------------------------------------------------------------------------

std::vector<std::string>& Journal() {
    // One list shared by the button listeners, the watcher and the tests. It lives until the
    // program ends, so the fixture's constructor has to empty it for each test.
    static std::vector<std::string> journal;
    return journal;
}

void Note(const std::string& what) {
    // The frame number is taken at the moment of the call, so a line such as "click Play @30"
    // proves both the order and the frame.
    Journal().push_back(what + " @" + std::to_string(Time::frameCount()));
}

std::string At(Vector2 p) {
    // The cast cuts off fractions, so a stick value of 0.5 would read as 0. The scripts played
    // here use whole stick values and positions that come out whole.
    return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
}

// The label is separate from the object's name because two buttons are both named Buy; the journal
// tells them apart by label. The listener holds its own copy, since it runs long after this call
// has returned.
GameObject* Clickable(const std::string& name, Transform* parent, Rect r, const std::string& label) {
    GameObject* o = Box(name, parent, r);
    o->AddComponent<Button>()->onClick.AddListener([label] { Note("click " + label); });
    return o;
}

// Notes, in Update, every change of the joystick and the time scale, and presses of T.
class Watcher : public Component {
public:
    // Must be set before the first Update, which uses it without a null check; Build does so right
    // after adding the component.
    Joystick* stick = nullptr;

protected:
    void Update() override {
        // Comparing with the last value seen gives one line per change instead of one per frame.
        if (stick->Direction() != lastStick_) {
            lastStick_ = stick->Direction();
            Note("stick " + At(lastStick_));
        }
        if (Time::timeScale() != lastScale_) {
            lastScale_ = Time::timeScale();
            Note("timescale " + std::to_string(int(lastScale_)));
        }
        // True only in the frame the key goes down, so a press gives a single line.
        if (Input::GetKeyDown(KeyCode::T)) Note("key T");
    }

private:
    // These starting values match a stick at rest and normal speed, so the first Update notes
    // nothing.
    Vector2 lastStick_{0.0f};
    float lastScale_ = 1.0f;
};

// A test calls Build first, then Play, then runs frames and compares the journal with what it
// expects.
class ScriptPlayback : public ui_testing::UiFixture {
protected:
    ScriptPlayback() { Journal().clear(); }

    // A play area with pointer events, buttons Play, Buy and Shop/Buy, a hidden Secret, and a joystick.
    void Build(bool withPlayArea) {
        // The flag is captured by value, so the scene callback does not depend on this call's
        // stack.
        LoadScene(0, "game", [withPlayArea](Scene&) {
            Transform* c = ui_testing::MakeCanvas("hud")->transform();
            // With a play area the box's centre is 540,600; without one the box fills the canvas
            // and its centre is 540,960. The two expected hold positions therefore show which rule
            // picked the point, and in both cases the box is there to hear it.
            GameObject* area =
                Box("playArea", c, withPlayArea ? Rect{0, 0, 1080, 1200} : Rect{0, 0, 1080, 1920});
            auto* pointer = area->AddComponent<PointerEvents>();
            pointer->onPointerDown.AddListener([](Vector2 p) { Note("down " + At(p)); });
            pointer->onPointerUp.AddListener([](Vector2 p) { Note("up " + At(p)); });
            if (withPlayArea)
                Engine::Current().GetSystem<EventSystem>().SetPlayArea(area->GetComponent<RectTransform>());
            Clickable("Play", c, {100, 1500, 200, 100}, "Play");
            Clickable("Buy", c, {400, 1500, 200, 100}, "Buy");
            // A second Buy one level down, so that the path Shop/Buy and the bare name Buy must
            // lead to different buttons.
            Transform* shop = GameObject::Create("Shop", c)->transform();
            Clickable("Buy", shop, {700, 1500, 200, 100}, "Shop/Buy");
            // Inactive but present, so a tap on it tests that hidden objects are passed over, not
            // merely that unknown names fail.
            Clickable("Secret", c, {0, 1800, 100, 100}, "Secret")->SetActive(false);
            auto* stick = Box("stick", c, {800, 1300, 200, 200})->AddComponent<Joystick>();
            GameObject::Create("watcher")->AddComponent<Watcher>()->stick = stick;
        });
    }

    InputScriptPlayer& Play(const char* text) {
        std::string error;
        std::optional<InputScript> script = InputScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        InputScriptPlayer& player = engine().GetSystem<InputScriptPlayer>();
        // The parsed script is moved into the engine's own player, which the returned reference
        // gives access to for hooks and progress checks.
        player.Load(std::move(*script));
        return player;
    }
};

// At 60 frames a second the event times turn into frames: 0.5 s is frame 30 and 2.6 s is frame
// 156. The hold at 150,1550 falls inside Play's box, 100 to 300 by 1500 to 1600, so Play clicks on
// the release at 156, not on the press at 150.
TEST_F(ScriptPlayback, EventsFireInTheFrameTheirRealTimeIsReachedInFileOrder) {
    Build(true);
    InputScriptPlayer& player = Play(R"(
        at 0.5 hold               # the play area's centre; frame 30
        at 0.5 tap Play
        at 0.5 tap Shop/Buy       # the same frame, after Play
        at 1 release              # frame 60
        at 1 tap Buy              # the first Buy: the one straight on the canvas
        at 1 joystick 1 0
        at 1.5 joystick 0 0       # frame 90
        at 1.5 key T
        at 2 timescale 0          # frame 120: scaled time stops, the script goes on
        at 2.5 tap Secret         # hidden: nothing to tap
        at 2.5 screenshot end.png
        at 2.5 hold 150 1550      # on Play, through the pointer this time
        at 2.6 release            # frame 156
        at 3 quit                 # frame 180
    )");
    // Stands in for real rendering and puts the request in the journal, with its place among the
    // other events.
    player.screenshotHook = [](const std::string& file) { Note("screenshot " + file); };

    Frames(28); // frames 2 to 29
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(player.played(), 0u);
    // An upper bound only: 151 frames are enough to get from frame 29 to the quit at 180.
    Frames(500); // stops at the quit
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(Time::frameCount(), 180);
    EXPECT_TRUE(player.finished());
    // The script sets the scale to 0 at 2 s, yet its later events still fire, so the player cannot
    // be counting scaled time.
    EXPECT_NEAR(Time::time(), 2.0, 1e-4) << "scaled time stopped at 2 s";

    // Taps click at once; the pointer events the same frame's hold and release inject reach the play area
    // right after, when the InputSystem and the EventSystem run.
    EXPECT_THAT(Journal(),
                ElementsAre("click Play @30", "click Shop/Buy @30", "down 540,600 @30", "click Buy @60",
                            "up 540,600 @60", "stick 1,0 @60", "stick 0,0 @90", "key T @90",
                            "timescale 0 @120", "screenshot end.png @150", "click Play @156"));
    EXPECT_EQ(CountLogged("warning: input script: nothing to tap named Secret"), 1);
}

// Events at 0 fire in frame 2, the first after the scene has loaded, and those at 0.1 s in frame
// 6. The release gives no position and goes up where the hold went down.
TEST_F(ScriptPlayback, HoldWithoutPlayAreaPressesTheCanvasCentreAndMissingHooksWarn) {
    Build(false);
    InputScriptPlayer& player =
        Play("at 0 hold\nat 0 screenshot a.png\nat 0.1 release\nat 0.1 tap Nowhere/Play");
    // Loading alone plays nothing, not even the events due at 0.
    EXPECT_FALSE(player.finished());
    Frames(6);
    EXPECT_TRUE(player.finished());
    EXPECT_THAT(Journal(), ElementsAre("down 540,960 @2", "up 540,960 @6"));
    EXPECT_TRUE(Logged("warning: input script: skipping the screenshot a.png: rendering is not available"));
    // A button named Play does exist, but not under Nowhere: the whole path has to match, and the
    // journal shows no click.
    EXPECT_TRUE(Logged("warning: input script: nothing to tap named Nowhere/Play"));
}

} // namespace
