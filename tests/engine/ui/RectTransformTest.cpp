// Interface layout: an element's canvas rect from anchors, pivot, position and size inside its parent.
#include "support/UiScene.h"

using namespace engine;
using ui_testing::MakeCanvas;

namespace {

class Layout : public ui_testing::UiFixture {};

TEST_F(Layout, RectFollowsAnchorsPivotPositionAndSizeInsideTheParent) {
    struct Case {
        const char* what;
        bool inPanel; // inside a panel at (100, 100) of 400 x 300, else straight on the canvas
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    const Case cases[] = {
        {"defaults: centred 100 x 100",
         false,
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 100},
         {490, 910, 100, 100}},
        {"bottom-left corner", false, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {10, 20, 200, 100}},
        {"top-right corner, pivot top-right",
         false,
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {970, 1860, 100, 50}},
        {"stretched with a 20 px margin",
         false,
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -40},
         {20, 20, 1040, 1880}},
        {"stretched width, top strip",
         false,
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, 0},
         {0, 200},
         {0, 1720, 1080, 200}},
        {"off-centre pivot",
         false,
         {.5f, .5f},
         {.5f, .5f},
         {.25f, .75f},
         {0, 0},
         {100, 100},
         {515, 885, 100, 100}},
        {"stretched box with a moved pivot",
         false,
         {.25f, .5f},
         {.75f, .5f},
         {0, 0},
         {5, 0},
         {0, 80},
         {275, 960, 540, 80}},
        {"in a panel, bottom-centre",
         true,
         {.5f, 0},
         {.5f, 0},
         {.5f, 0},
         {0, 10},
         {50, 50},
         {275, 110, 50, 50}},
        {"in a panel, filling it", true, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 100, 400, 300}},
        {"in a panel, right half", true, {.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {300, 100, 200, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = nullptr;
        LoadScene(0, "layout", [&](Scene&) {
            Transform* parent = MakeCanvas("canvas")->transform();
            if (c.inPanel) parent = ui_testing::Box("panel", parent, {100, 100, 400, 300})->transform();
            rt = GameObject::Create("element", parent)->AddComponent<RectTransform>();
            rt->anchorMin = c.anchorMin;
            rt->anchorMax = c.anchorMax;
            rt->pivot = c.pivot;
            rt->anchoredPosition = c.position;
            rt->sizeDelta = c.size;
        });
        const Rect r = rt->GetWorldRect();
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

TEST_F(Layout, RootCanvasIsTheWholeReferenceCanvasAndPlainObjectsAreSkipped) {
    RectTransform *canvasRect = nullptr, *deep = nullptr, *loose = nullptr;
    LoadScene(0, "layout", [&](Scene&) {
        Canvas* canvas = MakeCanvas("canvas");
        canvasRect = canvas->gameObject()->AddComponent<RectTransform>();
        canvasRect->sizeDelta = {5, 5}; // a root canvas's own fields do not move it
        GameObject* panel = ui_testing::Box("panel", canvas->transform(), {100, 100, 400, 300});
        GameObject* group = GameObject::Create("group", panel->transform()); // no RectTransform
        deep = GameObject::Create("deep", group->transform())->AddComponent<RectTransform>();
        deep->FillParent();
        loose = GameObject::Create("loose")->AddComponent<RectTransform>(); // no canvas at all
        loose->FillParent();
    });
    EXPECT_EQ(canvasRect->GetWorldRect(), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(deep->GetWorldRect(), (Rect{100, 100, 400, 300})) << "laid out in the nearest RectTransform";
    EXPECT_EQ(loose->GetWorldRect(), (Rect{0, 0, 1080, 1920}));

    // Left and bottom edges are inside, right and top edges outside.
    EXPECT_TRUE(deep->Contains({100, 100}));
    EXPECT_TRUE(deep->Contains({499.9f, 399.9f}));
    EXPECT_FALSE(deep->Contains({500, 200}));
    EXPECT_FALSE(deep->Contains({200, 400}));
    EXPECT_FALSE(deep->Contains({99.9f, 200}));
}

} // namespace

namespace {

// The local position is measured from the parent's pivot point (the canvas centre on a root canvas),
// whatever the element's own anchors: the same local position puts the pivot at the same place.
TEST_F(Layout, LocalPositionIsThePivotsOffsetFromTheParentsPivot) {
    struct Case {
        const char* what;
        Vector2 anchor, pivot;
    };
    const Case cases[] = {
        {"anchored at the centre", {.5f, .5f}, {.5f, .5f}},
        {"anchored at the top, pivot at its bottom", {.5f, 1}, {.5f, 0}},
        {"anchored bottom-left", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* canvas = MakeCanvas("canvas");
        auto* rect = GameObject::Create("toast", canvas->transform())->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = c.anchor;
        rect->pivot = c.pivot;
        rect->sizeDelta = {200, 100};
        rect->SetLocalPosition({0, 960});
        // The pivot lies on the canvas's top edge, in the middle.
        const Rect r = rect->GetWorldRect();
        EXPECT_FLOAT_EQ(r.x + r.width * c.pivot.x, 540.0f);
        EXPECT_FLOAT_EQ(r.y + r.height * c.pivot.y, 1920.0f);
        EXPECT_FLOAT_EQ(rect->localPosition().y, 960.0f);
        // Moving the anchored position moves the local position by as much.
        rect->anchoredPosition.y -= 350.0f;
        EXPECT_FLOAT_EQ(rect->localPosition().y, 610.0f);
        Destroy(canvas->gameObject());
        Frames(1);
    }

    // Inside a panel whose pivot is its bottom-left corner, local positions start from that corner.
    auto* canvas = MakeCanvas("canvas");
    auto* panel = GameObject::Create("panel", canvas->transform())->AddComponent<RectTransform>();
    panel->anchorMin = panel->anchorMax = panel->pivot = {0, 0};
    panel->anchoredPosition = {100, 100};
    panel->sizeDelta = {400, 300};
    auto* child = GameObject::Create("child", panel->transform())->AddComponent<RectTransform>();
    child->sizeDelta = {10, 10};
    child->SetLocalPosition({50, 20});
    const Rect r = child->GetWorldRect();
    EXPECT_FLOAT_EQ(r.x + 5.0f, 150.0f);
    EXPECT_FLOAT_EQ(r.y + 5.0f, 120.0f);
}

} // namespace
