// Presses through the real frame: which element a press reaches when elements overlap, what pointer
// handlers receive, when a Button clicks, and the controls that follow drags (joystick, slider, scroll).
#include "support/UiScene.h"

#include "engine/core/Time.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <gmock/gmock.h>

#include <functional>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using ui_testing::Box;
using ui_testing::MakeCanvas;

namespace {

// The builders in the hit table capture nothing and cannot reach a fixture, so clicks are
// collected in one static list. It outlives a single test, which is why the fixtures and tests
// clear it before use.
std::vector<std::string>& Clicks() {
    static std::vector<std::string> clicks;
    return clicks;
}

// A box with a Button that writes its name into Clicks().
GameObject* Clickable(const std::string& name, Transform* parent, Rect r = {400, 400, 200, 200}) {
    // The default box spans 400 to 600 both ways and so contains the tap point (500, 500).
    GameObject* o = Box(name, parent, r);
    // The name is captured by value, because the caller's string may be a temporary that is gone
    // before the click.
    o->AddComponent<Button>()->onClick.AddListener([name] { Clicks().push_back(name); });
    return o;
}

Transform* CanvasTransform(const std::string& name = "canvas", int order = 0) {
    return MakeCanvas(name, order)->transform();
}

class Pointer : public ui_testing::UiFixture {};

// --- which element a tap at (500, 500) clicks --------------------------------------------------------

struct HitCase {
    const char* name;
    // Run inside LoadScene, so the objects it creates belong to the scene under test.
    std::function<void()> build;
    const char* clicked; // "" when nothing should click
};

// Test listings show the case's name, not its bytes.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class HitTesting : public ui_testing::UiFixture, public testing::WithParamInterface<HitCase> {};

TEST_P(HitTesting, TapClicksTheTopmostElement) {
    Clicks().clear();
    LoadScene(0, "ui", [](Scene&) { GetParam().build(); });
    // The checks below compare the whole list, so they also fail if an element underneath is
    // clicked along with the top one.
    Tap({500, 500});
    if (*GetParam().clicked)
        EXPECT_THAT(Clicks(), ElementsAre(GetParam().clicked));
    else
        EXPECT_THAT(Clicks(), IsEmpty());
}

const HitCase kHitCases[] = {
    {"LaterSiblingAboveEarlier",
     [] {
         // Both boxes take the default rectangle, so nothing but their order under the canvas
         // separates them.
         Transform* c = CanvasTransform();
         Clickable("A", c);
         Clickable("B", c);
     },
     "B"},
    {"ChildAboveParent",
     [] {
         GameObject* parent = Clickable("P", CanvasTransform());
         // A child's rectangle is relative to its parent, so (0, 0, 200, 200) covers the parent
         // exactly.
         Clickable("C", parent->transform(), {0, 0, 200, 200});
     },
     "C"},
    {"LaterSiblingAboveEarlierSiblingsChildren",
     [] {
         // Elements stack depth first: a whole subtree lies below the sibling that follows it, so
         // being nested deeper does not lift A1 above B.
         Transform* c = CanvasTransform();
         GameObject* a = Clickable("A", c);
         Clickable("A1", a->transform(), {0, 0, 200, 200});
         Clickable("B", c);
     },
     "B"},
    {"HigherSortingOrderWinsThoughMadeFirst",
     [] {
         // Made first, this canvas would lose a tie; its sorting order of 1 against 0 puts it on
         // top.
         Clickable("A", CanvasTransform("high", 1));
         Clickable("B", CanvasTransform("low", 0));
     },
     "A"},
    {"EqualSortingOrderLaterCanvasOnTop",
     [] {
         // With equal orders the canvas made later wins.
         Clickable("A", CanvasTransform("first", 3));
         Clickable("B", CanvasTransform("second", 3));
     },
     "B"},
    {"InactiveElementIgnored",
     [] {
         Transform* c = CanvasTransform();
         Clickable("A", c);
         // B would win as the later sibling, so the click on A shows that the inactive box is
         // skipped, not merely unresponsive.
         Clickable("B", c)->SetActive(false);
     },
     "A"},
    {"ChildOfInactiveElementIgnored",
     [] {
         Transform* c = CanvasTransform();
         Clickable("A", c);
         GameObject* hidden = GameObject::Create("hidden", c);
         hidden->SetActive(false);
         // B itself is left active; the inactive parent alone takes it out of the hit test.
         Clickable("B", hidden->transform());
     },
     "A"},
    {"RaycastTargetOffIgnored",
     [] {
         Transform* c = CanvasTransform();
         Clickable("A", c);
         // The Button stays enabled. A press finds it through its Image, so with the image out of
         // the raycast it cannot be hit and the tap goes on to A.
         Clickable("B", c)->GetComponent<Image>()->raycastTarget = false;
     },
     "A"},
    {"DisabledGraphicIgnored",
     [] {
         Transform* c = CanvasTransform();
         Clickable("A", c);
         Clickable("B", c)->GetComponent<Image>()->SetEnabled(false);
     },
     "A"},
    {"DisabledCanvasIgnored",
     [] {
         Clickable("A", CanvasTransform("low", 0));
         Transform* high = CanvasTransform("high", 5);
         // Sorting order 5 would put B on top, but a disabled canvas offers none of its elements
         // to the press.
         high->gameObject()->GetComponent<Canvas>()->SetEnabled(false);
         Clickable("B", high);
     },
     "A"},
    {"ElementElsewhereIgnored",
     [] {
         Transform* c = CanvasTransform();
         Clickable("A", c);
         Clickable("B", c, {600, 600, 200, 200}); // its left and bottom edges are at 600
     },
     "A"},
    {"PressOnTextInsideButtonBubblesToTheButton",
     [] {
         GameObject* a = Clickable("A", CanvasTransform());
         auto* label = GameObject::Create("label", a->transform());
         label->AddComponent<RectTransform>()->FillParent();
         // The label fills the button and is hit first. It has no handler of its own, so the press
         // climbs to its parent.
         label->AddComponent<Text>()->text = "Dig";
     },
     "A"},
    {"ButtonNotInteractableStillBlocksWhatIsBelow",
     [] {
         Transform* c = CanvasTransform();
         Clickable("A", c);
         // The disabled button still takes the press and does nothing with it; A below must not be
         // clicked in its place.
         Clickable("B", c)->GetComponent<Button>()->interactable = false;
     },
     ""},
    {"PlainImageAboveSwallowsThePress",
     [] {
         Transform* c = CanvasTransform();
         Clickable("A", c);
         // The cover has no handler, and a press climbs only to ancestors. A is a sibling, so it
         // hears nothing.
         Box("cover", c, {0, 0, 1080, 1920});
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Ui, HitTesting, testing::ValuesIn(kHitCases),
                         [](const testing::TestParamInfo<HitCase>& info) {
                             // This becomes part of the test's name, where GoogleTest accepts only
                             // letters, digits and underscores and needs each name to be unique;
                             // keep the names in the table to that.
                             return std::string(info.param.name);
                         });

// --- clicks: where the release happens ---------------------------------------------------------------

class Clicking : public ui_testing::UiFixture {
protected:
    Clicking() { Clicks().clear(); }
    Button* button = nullptr;
    // Sets button, which is null until this has run. The button spans 100 to 300 both ways, and
    // the backdrop beneath it means a press elsewhere still lands on an element, just not on this
    // one.
    void Build() {
        LoadScene(0, "ui", [this](Scene&) {
            Transform* c = CanvasTransform();
            Box("backdrop", c, {0, 0, 1080, 1920});
            button = Clickable("dig", c, {100, 100, 200, 200})->GetComponent<Button>();
        });
    }
};

// What counts is where the press begins and where it ends. Leaving the button on the way does not
// cancel the click as long as the pointer is back on it at the release. The right edge, 100 + 200
// = 300, is already outside.
TEST_F(Clicking, ClickNeedsPressAndReleaseOnTheSameButton) {
    struct Path {
        const char* what;
        std::vector<Vector2> points; // press at the first, move through the rest, release at the last
        bool clicks;
    };
    const Path paths[] = {
        {"press and release inside", {{150, 150}, {250, 250}}, true},
        {"drag off and release outside", {{150, 150}, {800, 800}}, false},
        {"drag off and back before release", {{150, 150}, {800, 800}, {200, 120}}, true},
        {"press outside, release on it", {{800, 800}, {150, 150}}, false},
        {"release exactly on the right edge (outside)", {{150, 150}, {300, 150}}, false},
    };
    Build();
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        Clicks().clear();
        Press(path.points.front());
        // The paths start at x = 150, on the button, or at 800, off it, so this comparison tells
        // the two apart.
        EXPECT_EQ(button->isPressed(), path.points.front().x < 300);
        for (size_t i = 1; i < path.points.size(); ++i)
            DragTo(path.points[i]);
        EXPECT_THAT(Clicks(), IsEmpty()) << "nothing clicks before the release";
        Release();
        EXPECT_EQ(Clicks().size(), path.clicks ? 1u : 0u);
        EXPECT_FALSE(button->isPressed());
    }
}

TEST_F(Clicking, ButtonThatIsNotInteractableOrHiddenDoesNotClick) {
    Build();
    button->interactable = false;
    Tap({150, 150});
    // Calling Click directly must be refused as well, not just taps that come through the pointer.
    EXPECT_FALSE(button->Click());
    EXPECT_FALSE(button->isPressed());
    EXPECT_THAT(Clicks(), IsEmpty());

    button->interactable = true;
    Tap({150, 150});
    EXPECT_THAT(Clicks(), ElementsAre("dig"));

    Press({150, 150});
    // Hidden between press and release: the release must not complete the click, so the list still
    // holds the one from the tap before.
    button->gameObject()->SetActive(false);
    Release();
    EXPECT_FALSE(button->Click());
    EXPECT_THAT(Clicks(), ElementsAre("dig")) << "hidden while held: no click";
}

// Removal takes effect within the click being raised: the first listener removes the second before
// its turn, so it is skipped, and the third removes itself while it runs without upsetting the
// loop. On the next tap the first asks again to remove an id that is gone, which changes nothing.
TEST_F(Clicking, ListenersRemovedWhileTheClickIsRaisedAreNotCalled) {
    Build();
    std::vector<std::string> calls;
    // Declared ahead of the listeners because the first one captures an id that is not assigned
    // until the second is added.
    ListenerId second = 0, third = 0;
    // Drops the listener that Clickable added, so the count at the end covers only those made
    // here.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] {
        calls.push_back("first");
        button->onClick.RemoveListener(second);
    });
    second = button->onClick.AddListener([&] { calls.push_back("second"); });
    third = button->onClick.AddListener([&] {
        calls.push_back("third");
        button->onClick.RemoveListener(third);
    });
    Tap({150, 150});
    EXPECT_THAT(calls, ElementsAre("first", "third"));
    Tap({150, 150});
    EXPECT_THAT(calls, ElementsAre("first", "third", "first"));
    EXPECT_EQ(button->onClick.listenerCount(), 1);
}

// --- pointer events on a plain element ---------------------------------------------------------------

TEST_F(Pointer, PointerEventsReachAPlainElementWithTheirPositionsAndFrames) {
    std::vector<std::string> journal;
    // Makes a listener that writes the event, the position in whole pixels and the frame number,
    // for example "down 100,200 @2". The returned lambda copies the pointer what, since the
    // parameter is gone once note returns.
    auto note = [&journal](const char* what) {
        return [&journal, what](Vector2 p) {
            journal.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," +
                              std::to_string(int(p.y)) + " @" + std::to_string(Time::frameCount()));
        };
    };
    LoadScene(0, "ui", [&](Scene&) {
        Transform* c = CanvasTransform();
        GameObject* area = Box("playArea", c, {0, 0, 1080, 1200});
        auto* pe = area->AddComponent<PointerEvents>();
        pe->onPointerDown.AddListener(note("down"));
        pe->onDrag.AddListener(note("drag"));
        pe->onPointerUp.AddListener(note("up"));
        Box("rock", area->transform(), {500, 500, 100, 100}); // no handler: its presses bubble to the area
        Box("hud", c, {0, 1000, 1080, 200});                  // above the area's top strip
    });
    EXPECT_FALSE(events().IsPointerOverUI()) << "no pointer yet";

    Press({100, 200}); // frame 2
    DragTo({120, 230});
    DragTo({120, 1500}); // off the area, still its press
    Release();           // frame 5
    Press({550, 550});   // on the rock
    // Injected without running a frame, so the move and the lift are handled together. The drag
    // must still be reported before the release, both at (560, 1500).
    input().InjectPointerMove({560, 1500});
    input().InjectPointerUp(); // moved and lifted between two frames: both in frame 7
    Frames(1);
    // The hud is a sibling of the area, not a child, so this press does not climb to it and leaves
    // no entry in the journal.
    Press({500, 1100}); // the hud covers the area here
    EXPECT_TRUE(events().IsPointerOverUI());
    Release();
    // The press is over, so this only moves the pointer; no drag is noted, and a canvas with
    // nothing drawn there does not count as UI.
    DragTo({500, 1700}); // bare canvas
    EXPECT_FALSE(events().IsPointerOverUI());

    EXPECT_THAT(journal,
                ElementsAre("down 100,200 @2", "drag 120,230 @3", "drag 120,1500 @4", "up 120,1500 @5",
                            "down 550,550 @6", "drag 560,1500 @7", "up 560,1500 @7"));
}

// --- the joystick --------------------------------------------------------------------------------------

TEST_F(Pointer, JoystickFollowsTheDragInsideTheUnitCircleAndRestsAtExactlyZero) {
    Joystick* stick = nullptr;
    LoadScene(0, "ui", [&](Scene&) {
        stick = Box("stick", CanvasTransform(), {0, 0, 1080, 960})->AddComponent<Joystick>();
        // With a range of 100 pixels a drag gives its offset divided by 100, cut to length 1: (30,
        // 40) gives (0.3, 0.4), while (300, 400), 500 long, gives (0.6, 0.8).
        stick->SetHandleRange(100);
    });
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_EQ(stick->Vertical(), 0.0f);

    const Vector2 start{300, 300};
    Press(start);
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(stick->Direction(), Vector2(0.0f)) << "the press point is the centre";
    struct Drag {
        Vector2 offset;
        Vector2 expected;
    };
    const Drag drags[] = {
        {{50, 0}, {0.5f, 0}},       {{30, 40}, {0.3f, 0.4f}},
        {{0, -100}, {0, -1}},       {{300, 400}, {0.6f, 0.8f}},
        {{-1000, 0}, {-1, 0}},      {{0, 900}, {0, 1}}, // far outside its area: still this press
        {{-0.5f, 0}, {-0.005f, 0}},                     // no dead zone
    };
    for (const Drag& d : drags) {
        // Offsets are added to the press point, not to the last position, so each row stands alone
        // whatever came before it.
        DragTo(start + d.offset);
        EXPECT_NEAR(stick->Horizontal(), d.expected.x, 1e-6) << d.offset.x << "," << d.offset.y;
        EXPECT_NEAR(stick->Vertical(), d.expected.y, 1e-6) << d.offset.x << "," << d.offset.y;
    }
    Release();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_EQ(stick->Vertical(), 0.0f);

    // Input set from code is cut to the unit circle in the same way: (3, 4) has length 5 and
    // becomes (0.6, 0.8).
    stick->SetInput(3, 4);
    EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-6);
    EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-6);
    stick->SetInput(0, 0);
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));

    Press(start);
    DragTo(start + Vector2(70, 0));
    // Disabled while still held at 0.7, with no release to reset it.
    stick->SetEnabled(false);
    EXPECT_EQ(stick->Direction(), Vector2(0.0f)) << "disabling returns it to rest";
}

// Beyond the dead zone the remaining travel is stretched back over 0 to 1: 60 of 100 pixels is
// 0.6, and (0.6 - 0.2) / (1 - 0.2) = 0.5. The drag (12, -16) is 20 long, exactly on the rim, and
// still gives zero.
TEST_F(Pointer, JoystickDeadZoneHoldsSmallDragsAtZeroAndRescalesBeyondIt) {
    Joystick* stick = nullptr;
    LoadScene(0, "ui", [&](Scene&) {
        stick = Box("stick", CanvasTransform(), {0, 0, 1080, 960})->AddComponent<Joystick>();
        stick->SetHandleRange(100);
        stick->SetDeadZone(0.2f);
    });
    const Vector2 start{300, 300};
    Press(start);
    struct Drag {
        Vector2 offset;
        Vector2 expected;
    };
    const Drag drags[] = {
        {{15, 0}, {0, 0}},          {{12, -16}, {0, 0}},  // inside (and on the rim of) the dead zone
        {{60, 0}, {0.5f, 0}},       {{0, -100}, {0, -1}}, // halfway out of it, and the full range
        {{-300, 400}, {-0.6f, 0.8f}},                     // beyond the range the direction is kept
    };
    for (const Drag& d : drags) {
        DragTo(start + d.offset);
        EXPECT_NEAR(stick->Horizontal(), d.expected.x, 1e-6) << d.offset.x << "," << d.offset.y;
        EXPECT_NEAR(stick->Vertical(), d.expected.y, 1e-6) << d.offset.x << "," << d.offset.y;
        // The knob is cut to the range but ignores the dead zone: a drag of 15 pixels moves it 15
        // while the direction stays zero, and one of 500 moves it 100.
        EXPECT_NEAR(glm::length(stick->handleOffset()), std::min(glm::length(d.offset), 100.0f), 1e-3)
            << "the knob follows the finger, dead zone or not";
    }
    Release();
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));

    // Both ends of the allowed range are tried: 0 itself is valid, but 1 would leave no travel to
    // rescale.
    for (float bad : {-0.1f, 1.0f}) {
        stick->SetDeadZone(bad);
        EXPECT_TRUE(Logged("warning: Joystick 'stick': the dead zone must be from 0 to below 1; keeping 0.2"));
    }
}

// --- slider and scroll view ------------------------------------------------------------------------------

TEST_F(Pointer, SliderAndScrollViewFollowDragsAndStopAtTheirEnds) {
    Slider* slider = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    LoadScene(0, "ui", [&](Scene&) {
        Transform* c = CanvasTransform();
        slider = Box("volume", c, {100, 100, 800, 50})->AddComponent<Slider>();
        slider->SetRange(0, 10);
        GameObject* view = Box("shop", c, {100, 500, 600, 400});
        scroll = view->AddComponent<ScrollRect>();
        content = Box("items", view->transform(), {0, 0, 600, 1000})->GetComponent<RectTransform>();
        scroll->content = content;
    });
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The track runs from x = 100 to 900, so 300 is a quarter of the way: 2.5 on a scale of 0 to
    // 10. The two drags overshoot and stop at 10 and 0, and the release adds no further change.
    Press({300, 120});
    DragTo({2000, 120});
    DragTo({-50, 120});
    Release();
    EXPECT_THAT(values, ElementsAre(2.5f, 10.0f, 0.0f));

    // The list as built shows its bottom; 1 shows its top, the content's top edge on the viewport's (900).
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    // The viewport spans y 500 to 900 and the content is 1000 tall, so 600 pixels are always
    // hidden. At 1 the content reaches from -100 to 900.
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_EQ(content->GetWorldRect().yMax(), 900.0f);
    Press({300, 600});
    // Dragging up moves the content up with the pointer, from a top edge of 900 to 1200, and so
    // towards the bottom of the list: the position falls from 1 to 0.5.
    DragTo({300, 900}); // 300 of the 600 hidden pixels
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    EXPECT_FLOAT_EQ(content->GetWorldRect().yMax(), 1200.0f);
    // Another 1000 pixels up, with only 300 left to scroll, must stop where the bottom edges meet
    // at 500. The 600 pixels sideways must leave the left edge at 100.
    DragTo({900, 1900}); // far past the end; horizontal dragging is off
    Release();
    EXPECT_EQ(scroll->normalizedPosition(), Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(content->GetWorldRect().yMin(), 500.0f) << "bottom edges lined up";
    EXPECT_FLOAT_EQ(content->GetWorldRect().xMin(), 100.0f);
}

} // namespace
