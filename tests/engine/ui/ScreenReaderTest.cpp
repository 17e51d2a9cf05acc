// What the screen reader lists: interface elements that show (names, rects after their scaling, texts,
// control states, drawing order), world sprites and tile cells the camera sees, and the camera's mapping.
#include "support/UiScene.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/ScreenReader.h"
#include "engine/ui/Selectable.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using testing::UnorderedElementsAre;
using ui_testing::Box;
using ui_testing::MakeCanvas;

namespace {

class ScreenReading : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        Sprite square;
        square.pixels = Bitmap(64, 64, Rgba{255, 255, 255, 255});
        square.pixelsPerUnit = 64.0f; // one unit across
        SpriteLibrary::Add("reader_square", square);
    }
};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

std::vector<std::string> Names(const ScreenSnapshot& s) {
    std::vector<std::string> names;
    for (const ScreenElement& e : s.elements)
        names.push_back(e.name);
    return names;
}

TEST_F(ScreenReading, ListsTheShownInterfaceWithTextsStatesAndWhatLiesOnTop) {
    LoadScene(0, "ui", [](Scene&) {
        Transform* low = MakeCanvas("low", 0)->transform();
        GameObject* buy = Box("btnBuy", low, {100, 200, 300, 120});
        buy->AddComponent<Button>();
        GameObject* label = GameObject::Create("price", buy->transform());
        auto* labelRect = label->AddComponent<RectTransform>();
        labelRect->anchorMin = labelRect->anchorMax = labelRect->pivot = {0.0f, 0.0f};
        labelRect->anchoredPosition = {10, 10};
        labelRect->sizeDelta = {100, 50};
        label->AddComponent<Text>()->text = "$ 250";
        GameObject* off = Box("btnOff", low, {600, 200, 200, 120});
        off->AddComponent<Button>()->interactable = false;
        Box("hidden", low, {0, 0, 50, 50})->SetActive(false);
        Box("clear", low, {0, 0, 50, 50})->GetComponent<Image>()->color = Color::Clear();
        // Shrunk to nothing, as a banner before it pops in.
        Box("shrunk", low, {0, 0, 50, 50})->transform()->SetLocalScale(Vector3(0.0f));
        // Half size about its centre.
        GameObject* half = Box("half", low, {500, 1000, 200, 100});
        half->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        half->GetComponent<RectTransform>()->anchoredPosition = {600, 1050};
        half->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
        // A higher canvas over the first button.
        Transform* high = MakeCanvas("high", 5)->transform();
        Box("cover", high, {150, 220, 50, 50});
    });
    Frames(1);
    const ScreenSnapshot s = ScreenReader::Read();

    EXPECT_EQ(s.Find("hidden"), nullptr);
    EXPECT_EQ(s.Find("clear"), nullptr);
    EXPECT_EQ(s.Find("shrunk"), nullptr);

    const ScreenElement* buy = s.Find("btnBuy");
    ASSERT_NE(buy, nullptr);
    ExpectRect(buy->rect, {100, 200, 300, 120});
    EXPECT_TRUE(buy->isButton);
    EXPECT_TRUE(buy->interactable);
    EXPECT_EQ(s.TextIn("btnBuy"), "$ 250");
    const ScreenElement* price = s.Find("price");
    ASSERT_NE(price, nullptr);
    ExpectRect(price->rect, {110, 210, 100, 50});
    EXPECT_EQ(price->parent, buy->order);

    const ScreenElement* off = s.Find("btnOff");
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->isButton);
    EXPECT_FALSE(off->interactable);
    EXPECT_EQ(s.TextIn("btnOff"), std::nullopt);

    const ScreenElement* half = s.Find("half");
    ASSERT_NE(half, nullptr);
    ExpectRect(half->rect, {550, 1025, 100, 50});

    // The higher canvas is drawn later and so lies on top; elsewhere the button is topmost.
    ASSERT_NE(s.TopmostAt({160, 230}), nullptr);
    EXPECT_EQ(s.TopmostAt({160, 230})->name, "cover");
    EXPECT_EQ(s.TopmostAt({300, 300})->name, "btnBuy");
    EXPECT_EQ(s.TopmostAt({120, 220})->name, "price");
    EXPECT_EQ(s.TopmostAt({900, 1800}), nullptr);
    EXPECT_LT(s.Find("btnBuy")->order, s.Find("cover")->order);
}

TEST_F(ScreenReading, ElementsLeaveTheListWhenHiddenAndControlsShowTheirState) {
    GameObject* panel = nullptr;
    Slider* bar = nullptr;
    LoadScene(0, "ui", [&](Scene&) {
        Transform* root = MakeCanvas("c", 0)->transform();
        panel = Box("panel", root, {0, 0, 400, 400});
        GameObject* gauge = GameObject::Create("gauge", root);
        auto* rt = gauge->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
        rt->sizeDelta = {200, 20};
        bar = gauge->AddComponent<Slider>();
        bar->interactable = false;
    });
    bar->SetValue(0.25f);
    Frames(1);
    ScreenSnapshot s = ScreenReader::Read();
    EXPECT_THAT(Names(s), UnorderedElementsAre("panel", "gauge"));
    ASSERT_NE(s.Find("gauge"), nullptr);
    EXPECT_TRUE(s.Find("gauge")->isSlider);
    EXPECT_FLOAT_EQ(s.Find("gauge")->value, 0.25f);

    panel->SetActive(false);
    s = ScreenReader::Read();
    EXPECT_THAT(Names(s), UnorderedElementsAre("gauge"));
    bar->transform()->parent()->gameObject()->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(ScreenReader::Read().elements.empty());
}

TEST_F(ScreenReading, ListsTheSpritesAndCellsTheCameraSeesOnTheCanvas) {
    LoadScene(0, "world", [](Scene&) {
        auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->gameObject()->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->orthographicSize = 5; // 10 units high: 192 canvas pixels a unit
        auto sprite = [](const char* name, Vector3 at) {
            GameObject* o = GameObject::Create(name);
            o->transform()->SetPosition(at);
            o->AddComponent<SpriteRenderer>()->sprite = "reader_square";
            return o;
        };
        GameObject* drill = sprite("Drill", {1, 2, 0});
        drill->GetComponent<SpriteRenderer>()->sortingOrder = 7;
        GameObject* piece = GameObject::Create("Coal");
        piece->transform()->SetPosition({-1, -1, 0});
        GameObject* look = sprite("sprite", {-1, -1, 0});
        look->transform()->SetParent(piece->transform());
        look->transform()->SetLocalScale({0.5f, 0.5f, 1});
        sprite("faraway", {20, 0, 0});
        sprite("hiddenSprite", {0, 0, 0})->SetActive(false);
        sprite("nothing", {0, 0, 0})->GetComponent<SpriteRenderer>()->sprite = "no_such_picture";
        // Turned a quarter, a 2 x 1 picture stands 1 wide and 2 high.
        GameObject* turned = sprite("turned", {0, -3, 0});
        turned->transform()->SetLocalScale({2, 1, 1});
        turned->transform()->SetEulerZ(90);

        GameObject* grid = GameObject::Create("Grid");
        grid->transform()->SetPosition({-0.5f, 0, 0});
        auto* map = grid->AddComponent<Tilemap>();
        grid->AddComponent<TilemapRenderer>()->emptySprite = "tunnel";
        auto dirt = std::make_shared<TileBase>();
        dirt->name = "Dirt";
        dirt->sprite = "Dirt";
        for (int c = -10; c <= 10; ++c)
            if (c != 1) map->SetTile({c, -2, 0}, dirt);
    });
    Frames(1);
    const ScreenSnapshot s = ScreenReader::Read();
    ASSERT_TRUE(s.view.valid);
    EXPECT_NEAR(s.view.pixelsPerUnit, 192.0f, 0.01f);
    const Vector2 at = s.view.WorldToCanvas({1, 2});
    EXPECT_NEAR(at.x, 540 + 192, 0.01f);
    EXPECT_NEAR(at.y, 960 + 384, 0.01f);
    const Vector2 back = s.view.CanvasToWorld({100, 1700});
    const Vector2 again = s.view.WorldToCanvas(back);
    EXPECT_NEAR(again.x, 100, 0.01f);
    EXPECT_NEAR(again.y, 1700, 0.01f);

    const ScreenSprite* drill = s.FindSprite("Drill");
    ASSERT_NE(drill, nullptr);
    EXPECT_EQ(drill->sprite, "reader_square");
    EXPECT_EQ(drill->sortingOrder, 7);
    ExpectRect(drill->rect, {540 + 192 - 96, 960 + 384 - 96, 192, 192});
    const ScreenSprite* piece = s.FindSprite("sprite");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->parent, "Coal");
    ExpectRect(piece->rect, {540 - 192 - 48, 960 - 192 - 48, 96, 96});
    const ScreenSprite* turned = s.FindSprite("turned");
    ASSERT_NE(turned, nullptr);
    ExpectRect(turned->rect, {540 - 96, 960 - 3 * 192 - 192, 192, 384});
    EXPECT_EQ(s.FindSprite("faraway"), nullptr);
    EXPECT_EQ(s.FindSprite("hiddenSprite"), nullptr);
    EXPECT_EQ(s.FindSprite("nothing"), nullptr);

    // The view is 5.625 units wide: columns -3 to 2 of the row show (the grid sits half a cell left, so
    // column c spans x from c - 0.5 to c + 0.5: columns -3..3 meet it).
    std::vector<int> columns;
    for (const ScreenCell& c : s.cells) {
        EXPECT_EQ(c.row, -2);
        columns.push_back(c.column);
        if (c.column == 1) {
            EXPECT_EQ(c.tile, "");
            EXPECT_EQ(c.sprite, "tunnel");
            ExpectRect(c.rect, {540 + 96, 960 - 2 * 192, 192, 192});
        } else {
            EXPECT_EQ(c.tile, "Dirt");
        }
    }
    std::sort(columns.begin(), columns.end());
    EXPECT_EQ(columns, (std::vector<int>{-3, -2, -1, 0, 1, 2, 3}));
}

TEST_F(ScreenReading, WithoutACameraTheWorldIsNotReadButTheInterfaceIs) {
    LoadScene(0, "ui", [](Scene&) {
        Box("panel", MakeCanvas("c", 0)->transform(), {0, 0, 100, 100});
        GameObject::Create("loose")->AddComponent<SpriteRenderer>()->sprite = "reader_square";
    });
    Frames(1);
    const ScreenSnapshot s = ScreenReader::Read();
    EXPECT_FALSE(s.view.valid);
    EXPECT_TRUE(s.sprites.empty());
    EXPECT_THAT(Names(s), UnorderedElementsAre("panel"));
}

TEST_F(ScreenReading, ASpriteCentredOffTheCanvasIsListedWhileItsTurnedExtentReachesIn) {
    // The view is 5.625 units wide and 10 high round the origin (192 canvas pixels a unit); every picture
    // below is centred off it and reaches in, or not, by its size, its parent's scale and its turn.
    struct Case {
        const char* name;
        Vector3 at;
        Vector3 scale;
        float turn;
        bool parentScaled; // the scale is its parent's, the picture's own is 1
        bool listed;
        float edge; // when listed: the canvas x of its right side, or y of its top when it lies below
    };
    const std::vector<Case> cases = {
        {"long", {-4, 0, 0}, {4, 0.2f, 1}, 0, false, true, 540 - 2 * 192},
        {"upright", {-4, 2, 0}, {4, 0.2f, 1}, 90, false, false, 0},
        {"leaning", {-4, -2, 0}, {4, 0.2f, 1}, 30, false, true, 540 - (4 - 1.7320508f - 0.05f) * 192},
        {"carried", {-4, 4, 0}, {4, 4, 1}, 0, true, true, 540 - 2 * 192},
        {"below", {1, -6.9f, 0}, {0.2f, 4, 1}, 0, false, true, 960 - 4.9f * 192},
        {"belowFlat", {-1, -6.9f, 0}, {0.2f, 4, 1}, 90, false, false, 0},
    };
    LoadScene(0, "world", [&cases](Scene&) {
        auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->gameObject()->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->orthographicSize = 5;
        for (const Case& c : cases) {
            GameObject* o = nullptr;
            if (c.parentScaled) {
                GameObject* holder = GameObject::Create(std::string(c.name) + "Holder");
                holder->transform()->SetPosition(c.at);
                holder->transform()->SetLocalScale(c.scale);
                o = GameObject::Create(c.name, holder->transform());
            } else {
                o = GameObject::Create(c.name);
                o->transform()->SetPosition(c.at);
                o->transform()->SetLocalScale(c.scale);
            }
            o->transform()->SetEulerZ(c.turn);
            o->AddComponent<SpriteRenderer>()->sprite = "reader_square";
        }
    });
    Frames(1);
    const ScreenSnapshot s = ScreenReader::Read();
    ASSERT_TRUE(s.view.valid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenSprite* sprite = s.FindSprite(c.name);
        ASSERT_EQ(sprite != nullptr, c.listed);
        if (!sprite) continue;
        const float edge = c.at.y < -5 ? sprite->rect.yMax() : sprite->rect.xMax();
        EXPECT_NEAR(edge, c.edge, 0.05f);
        EXPECT_NEAR(sprite->center.x, 540 + c.at.x * 192, 0.05f);
    }
}

} // namespace

namespace {

// An element turned about z carries what it holds round its pivot (anticlockwise for a positive angle,
// as in the world), and its rect bounds its turned corners.
TEST_F(ScreenReading, ATurnedElementCarriesWhatItHoldsRoundItsPivot) {
    GameObject* wheel = nullptr;
    LoadScene(0, "ui", [&](Scene&) {
        Transform* root = MakeCanvas("c")->transform();
        wheel = Box("wheel", root, {340, 760, 400, 400}); // its middle at (540, 960)
        wheel->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        wheel->GetComponent<RectTransform>()->anchoredPosition = {540, 960};
        // A 100 x 40 bar whose middle lies 150 right of the wheel's.
        GameObject* spoke = Box("spoke", wheel->transform(), {300, 180, 100, 40});
        (void)spoke;
        // Turned the other way by as much about its own middle: upright again on the screen.
        GameObject* label = Box("label", wheel->transform(), {300, 100, 100, 40});
        label->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        label->GetComponent<RectTransform>()->anchoredPosition = {350, 120};
        label->transform()->SetLocalEulerAngles({0, 0, -90});
    });
    struct Case {
        float degrees;
        Rect spoke; // canvas pixels
    };
    for (const Case c : {Case{0.0f, {640, 940, 100, 40}}, Case{90.0f, {520, 1060, 40, 100}},
                         Case{180.0f, {340, 940, 100, 40}}, Case{270.0f, {520, 760, 40, 100}}}) {
        SCOPED_TRACE(c.degrees);
        wheel->transform()->SetLocalEulerAngles({0, 0, c.degrees});
        Frames(1);
        const ScreenSnapshot s = ScreenReader::Read();
        ASSERT_NE(s.Find("spoke"), nullptr);
        ExpectRect(s.Find("spoke")->rect, c.spoke);
        ExpectRect(s.Find("wheel")->rect, {340, 760, 400, 400});
    }
    // At 90 degrees the label, turned back by -90 about its own middle, lies flat: 100 wide, 40 high.
    wheel->transform()->SetLocalEulerAngles({0, 0, 90});
    Frames(1);
    const Rect label = ScreenReader::Read().Find("label")->rect;
    EXPECT_NEAR(label.width, 100.0f, 0.01f);
    EXPECT_NEAR(label.height, 40.0f, 0.01f);
    // Its middle, 150 right and 80 below the wheel's, has gone round to 80 right and 150 above.
    EXPECT_NEAR(label.center().x, 540.0f + 80.0f, 0.01f);
    EXPECT_NEAR(label.center().y, 960.0f + 150.0f, 0.01f);
}

} // namespace
