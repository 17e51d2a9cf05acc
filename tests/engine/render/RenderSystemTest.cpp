// The renderer, drawing headless with SDL's software renderer: where sprites, tiles and interface elements
// land on the screen, in which order and colour, what a tile grid composes again after a change, and the
// screenshots it writes.
#include "support/UiScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/FadeOverTarget.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Opaque colours at full strength: a sprite drawn without tint or blending must give back exactly
// these values, so the tests compare them with EXPECT_EQ and keep EXPECT_NEAR for tinted or
// blended pixels.
const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kMagenta{255, 0, 255, 255};

// Registers a one-colour sprite under a name that renderers and images then refer to. Its size in
// the world is its pixels over ppu: 4 x 4 at 4 pixels a unit is one unit square. The pivot is a
// fraction of the sprite, its centre by default.
void AddSolid(const std::string& name, int w, int h, Rgba colour, float ppu, Vector2 pivot = {0.5f, 0.5f}) {
    Sprite s;
    s.pixels = Bitmap(w, h, colour);
    s.pixelsPerUnit = ppu;
    s.pivot = pivot;
    SpriteLibrary::Add(name, std::move(s));
}

// Opens an offscreen renderer and registers the shared sprites before a test loads its scene. A
// test builds its objects inside LoadScene, calls Draw for a picture of them and reads single
// pixels from it, at screen positions or through WorldPixel.
class Rendering : public ui_testing::UiFixture {
protected:
    Rendering() {
        std::string error;
        // An EXPECT and not an ASSERT, since a fatal googletest assertion returns from its
        // function and cannot be used in a constructor. The test body therefore still runs after a
        // failed open, and this message tells the cause of what fails there.
        EXPECT_TRUE(renderer().OpenOffscreen(error)) << error;
        AddSolid("test_red", 4, 4, kRed, 4);
        AddSolid("test_blue", 4, 4, kBlue, 4);
        AddSolid("test_white_bar", 8, 2, kWhite, 4); // 2 x 0.5 units
        AddSolid("test_tile", 8, 8, kGreen, 8);
        AddSolid("test_empty", 8, 8, kMagenta, 8);
    }
    // The sprites are held by the library and not by the fixture, so they are cleared here, along
    // with those a test registers itself, such as test_frame or joystick_base.
    ~Rendering() override { SpriteLibrary::Clear(); }

    RenderSystem& renderer() { return engine().GetSystem<RenderSystem>(); }

    // A camera at the origin 8 units to the top edge: 60 screen pixels a unit on the 540 x 960 screen.
    Camera* MakeCamera() {
        // The size 8 is half the height seen: 16 units over 960 pixels makes 60 pixels a unit, and
        // 540 pixels then show 9 units across. WorldPixel has these numbers written into it, so
        // the two must change together.
        auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        cam->orthographicSize = 8;
        cam->backgroundColor = Color::Black();
        Camera::SetMain(cam);
        return cam;
    }
    SpriteRenderer* MakeSprite(const std::string& sprite, Vector3 at, int order = 0) {
        // The object takes its sprite's name, which is how a test finds it again with
        // GameObject::Find. Two sprites of one kind in a scene would share that name.
        auto* r = GameObject::Create(sprite)->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        r->transform()->SetPosition(at);
        return r;
    }
    // The pixel showing a world point (the camera above), top-left screen origin.
    Rgba WorldPixel(const Bitmap& frame, Vector2 world) {
        // (270, 480) is the middle of the screen, and y is subtracted because rows count
        // downwards. World (0.8, 0) gives pixel (318, 480). The camera's position is not taken
        // into account: once it moves, the argument is an offset from the camera and no longer a
        // world point.
        return frame.Get(static_cast<int>(270 + world.x * 60), static_cast<int>(480 - world.y * 60));
    }
    Bitmap Draw() {
        // Draws the scene as it stands, without calling Frames: a test that needs game time to
        // pass does so first. The renderer's stats read afterwards belong to this drawing, as the
        // tile grid test relies on.
        renderer().DrawFrame();
        return renderer().ReadPixels();
    }
};

TEST_F(Rendering, SpritesLandWhereTheCameraSeesThemStackedBySortingOrderAndTinted) {
    LoadScene(0, "world", [&](Scene&) {
        MakeCamera();
        MakeSprite("test_red", {0, 0, 0}, 1);
        // Made later but sorted lower: under the red one where they overlap.
        MakeSprite("test_blue", {0.5f, 0, 0}, 0);
    });
    Bitmap frame = Draw();
    ASSERT_EQ(frame.width(), 540);
    // Red covers x -0.5 to 0.5 and blue 0 to 1, so 0.25 lies in the overlap and shows the order,
    // while 0.8 is blue alone. -0.6 is 6 pixels outside the red edge, which pins down the sprite's
    // size.
    EXPECT_EQ(WorldPixel(frame, {0.25f, 0}), kRed);
    EXPECT_EQ(WorldPixel(frame, {0.8f, 0}), kBlue);
    EXPECT_EQ(WorldPixel(frame, {-0.6f, 0}), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(WorldPixel(frame, {3, 3}), (Rgba{0, 0, 0, 255}));

    GameObject::Find("test_red")->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0.5f};
    frame = Draw();
    // Taken left of the overlap, where black lies under the red: half of 255 is about 128. Blue at
    // 0 shows that nothing of the other sprite mixes in, as it would at 0.25.
    const Rgba half = WorldPixel(frame, {-0.25f, 0});
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.b, 0);

    // The camera moves: so does everything drawn.
    Camera::main()->transform()->SetPosition({-2, 0, -10});
    frame = Draw();
    EXPECT_EQ(WorldPixel(frame, {2.8f, 0}), kBlue); // world x 0.8 is now 2 units right of the centre
}

TEST_F(Rendering, ATurnedSpriteTurnsAboutItsPivot) {
    SpriteRenderer* bar = nullptr;
    LoadScene(0, "world", [&](Scene&) {
        MakeCamera();
        bar = MakeSprite("test_white_bar", {0, 0, 0});
    });
    Bitmap frame = Draw();
    // The bar reaches 1 unit to either side and 0.25 up and down from its centre, so 0.8 along x
    // is inside it and 0.8 along y outside. A quarter turn about the centre must swap the two
    // answers.
    EXPECT_EQ(WorldPixel(frame, {0.8f, 0}), kWhite);
    EXPECT_EQ(WorldPixel(frame, {0, 0.8f}), (Rgba{0, 0, 0, 255}));
    bar->transform()->SetEulerZ(90);
    frame = Draw();
    EXPECT_EQ(WorldPixel(frame, {0, 0.8f}), kWhite);
    EXPECT_EQ(WorldPixel(frame, {0.8f, 0}), (Rgba{0, 0, 0, 255}));
}

TEST_F(Rendering, ALineRunsBetweenItsPointsAtItsWidthBlendingItsColours) {
    LineRenderer* line = nullptr;
    LoadScene(0, "world", [&](Scene&) {
        MakeCamera();
        line = GameObject::Create("line")->AddComponent<LineRenderer>();
        line->positions = {{-3, 0, 0}, {3, 1, 0}};
        line->startColor = {1, 0, 0, 1};
        line->endColor = {0, 0, 1, 1};
        line->startWidth = line->endWidth = 0.4f;
    });
    Bitmap frame = Draw();
    // Both points lie almost on the line, which climbs 1 unit over 6: at x = -2.9 its height is
    // 0.1 / 6, about 0.02. The colour there is 1/60 of the way to blue, about 4 of 255, well
    // inside the limits of 25 and 230.
    const Rgba start = WorldPixel(frame, {-2.9f, 0.02f}), end = WorldPixel(frame, {2.9f, 0.98f});
    const Rgba middle = WorldPixel(frame, {0, 0.5f});
    EXPECT_GT(start.r, 230);
    EXPECT_LT(start.b, 25);
    EXPECT_GT(end.b, 230);
    EXPECT_LT(end.r, 25);
    EXPECT_NEAR(middle.r, 128, 8);
    EXPECT_NEAR(middle.b, 128, 8);
    EXPECT_EQ(WorldPixel(frame, {0, 0.85f}), (Rgba{0, 0, 0, 255})) << "0.35 off the line: past its half width";
    // The line carried on would pass x = 3.3 at height 1.05, so this point is within the half
    // width of 0.2. It is black purely because the line stops at its last point.
    EXPECT_EQ(WorldPixel(frame, {3.3f, 1.1f}), (Rgba{0, 0, 0, 255})) << "past its end";

    // Index 1 is the second point, so the line now runs from (-3, 0) to (-3, 3). At height 2.9 the
    // blend is 29/30 of the way to blue, about 246, and the old middle has to be empty.
    line->SetPosition(1, {-3, 3, 0}); // straight up from the start
    frame = Draw();
    EXPECT_GT(WorldPixel(frame, {-3, 2.9f}).b, 230);
    EXPECT_EQ(WorldPixel(frame, {0, 0.5f}), (Rgba{0, 0, 0, 255}));
}

TEST_F(Rendering, AnOutlinedLineHasAnEdgeAllRoundDrawnUnderIt) {
    LineRenderer* line = nullptr;
    LoadScene(0, "world", [&](Scene&) {
        MakeCamera();
        line = GameObject::Create("line")->AddComponent<LineRenderer>();
        line->positions = {{-2, 0, 0}, {2, 0, 0}};
        // With the outline of 0.1 added, the edge reaches 0.3 from the centre line and 0.1 past
        // both ends, to x = 2.1 and -2.1. The points below sit on either side of those limits.
        line->startWidth = line->endWidth = 0.4f; // 0.2 each side
        line->outlineColor = {0, 0, 1, 1};
        line->outlineWidth = 0.1f;
    });
    Bitmap frame = Draw();
    EXPECT_EQ(WorldPixel(frame, {0, 0}), kWhite) << "the line over its outline";
    EXPECT_EQ(WorldPixel(frame, {1.9f, 0}), kWhite);
    // 0.25 is between the line's 0.2 and the outline's 0.3, and 2.05 is between the line's end at
    // 2 and the outline's at 2.1: the edge closes round the ends too.
    for (Vector2 edge : {Vector2(0, 0.25f), Vector2(0, -0.25f), Vector2(2.05f, 0), Vector2(-2.05f, 0)})
        EXPECT_EQ(WorldPixel(frame, edge), kBlue) << edge.x << ", " << edge.y;
    // The last point is at a height the outline does cover, 0.25, but 0.05 beyond its left end.
    for (Vector2 past : {Vector2(0, 0.35f), Vector2(2.15f, 0), Vector2(-2.15f, 0.25f)})
        EXPECT_EQ(WorldPixel(frame, past), (Rgba{0, 0, 0, 255})) << past.x << ", " << past.y;

    line->outlineWidth = 0.0f; // none, as lines start
    frame = Draw();
    EXPECT_EQ(WorldPixel(frame, {0, 0.25f}), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(WorldPixel(frame, {2.05f, 0}), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(WorldPixel(frame, {0, 0}), kWhite);
}

TEST_F(Rendering, ParticlesAreDrawnWhereTheyAreInTheirColourUntilCleared) {
    ParticleSystem* effect = nullptr;
    LoadScene(0, "world", [&](Scene&) {
        MakeCamera();
        effect = GameObject::Create("effect")->AddComponent<ParticleSystem>();
        effect->sprite = "test_white_bar";
        // With no speed the particles stay on the emitter, with equal start and end colours they
        // do not change as they age, and 10 seconds outlast the frame that is run. The pixel to
        // look at and its colour are thus known exactly.
        effect->startSpeed = effect->startSpeedRange = 0.0f;
        effect->startSize = 1.0f;
        effect->lifetime = 10.0f;
        effect->startColor = {0, 1, 0, 1};
        effect->endColor = Color{0, 1, 0, 1};
        effect->transform()->SetPosition({2, 1, 0});
    });
    effect->Emit(3);
    Frames(1);
    ASSERT_EQ(effect->particleCount(), 3);
    Bitmap frame = Draw();
    // The effect's own count is checked above; this one is the renderer's, and shows that the
    // particles reached the drawing.
    EXPECT_EQ(renderer().stats().particleCount, 3);
    EXPECT_EQ(WorldPixel(frame, {2, 1}), kGreen);
    EXPECT_EQ(WorldPixel(frame, {-2, 1}), (Rgba{0, 0, 0, 255}));
    // No frame is run between clearing and drawing: the particles have to be gone at once.
    effect->Clear();
    frame = Draw();
    EXPECT_EQ(WorldPixel(frame, {2, 1}), (Rgba{0, 0, 0, 255}));
}

TEST_F(Rendering, ATileGridShowsItsCellsTintsAndDugCellsAndRecomposesOnlyWhatChanged) {
    Tilemap* map = nullptr;
    LoadScene(0, "world", [&](Scene&) {
        MakeCamera();
        GameObject* grid = GameObject::Create("grid");
        map = grid->AddComponent<Tilemap>();
        auto tile = std::make_shared<TileBase>();
        tile->sprite = "test_tile";
        std::vector<Vector3Int> cells;
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y) cells.push_back({x, y, 0});
        // The two lists run in parallel, one tile for one cell. All nine cells share a single tile
        // object, so a cell's tint has to be kept by the map and not by the tile.
        map->SetTiles(cells, std::vector<TilePtr>(cells.size(), tile));
        auto* look = grid->AddComponent<TilemapRenderer>();
        look->emptySprite = "test_empty";
    });
    Bitmap frame = Draw();
    EXPECT_EQ(renderer().stats().chunksComposed, 4); // the 3 x 3 cells round the origin touch four chunks
    // A cell spans from its own coordinates to one more, so cell (0, 0) has its middle at (0.5,
    // 0.5) and the grid covers -1 to 2 both ways. That is why (1.5, -0.5) is cell (1, -1).
    EXPECT_EQ(WorldPixel(frame, {0.5f, 0.5f}), kGreen);
    EXPECT_EQ(WorldPixel(frame, {1.5f, -0.5f}), kGreen);
    // Cell (2, 0) was never given a tile, and it stays black although the renderer has an empty
    // sprite: that sprite is for cells dug out of the grid, as (1, 0) is below.
    EXPECT_EQ(WorldPixel(frame, {2.5f, 0.5f}), (Rgba{0, 0, 0, 255})); // outside the grid

    // Nothing changed: nothing is composed again.
    Draw();
    EXPECT_EQ(renderer().stats().chunksComposed, 0);

    // A worn cell darkens; a dug one shows the tunnel; only their chunk is composed again.
    map->SetColor({0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
    // Cells (0, 0) and (1, 0) both lie in the chunk right of and above the origin, so two changes
    // must cost one composition. A change at (-1, 0) would have touched a second chunk.
    map->SetTile({1, 0, 0}, nullptr);
    frame = Draw();
    EXPECT_EQ(renderer().stats().chunksComposed, 1);
    EXPECT_NEAR(WorldPixel(frame, {0.5f, 0.5f}).g, 128, 2);
    EXPECT_EQ(WorldPixel(frame, {1.5f, 0.5f}), kMagenta);
    // Cell (-1, 0) holds the same shared tile as the darkened cell and must keep its full green.
    EXPECT_EQ(WorldPixel(frame, {-0.5f, 0.5f}), kGreen);
}

TEST_F(Rendering, ATallGridComposesOnlyTheRowsInView) {
    LoadScene(0, "world", [&](Scene&) {
        MakeCamera();
        GameObject* grid = GameObject::Create("grid");
        auto* map = grid->AddComponent<Tilemap>();
        auto tile = std::make_shared<TileBase>();
        tile->sprite = "test_tile";
        std::vector<Vector3Int> cells;
        // 41 columns by 200 rows, all below y = 0. The camera at the origin sees heights -8 to 8,
        // so the grid fills the lower half of the view and nearly all its rows are out of sight.
        for (int x = -20; x <= 20; ++x)
            for (int y = -200; y < 0; ++y) cells.push_back({x, y, 0});
        map->SetTiles(cells, std::vector<TilePtr>(cells.size(), tile));
        grid->AddComponent<TilemapRenderer>();
    });
    Draw();
    // The view is 9 x 16 units: at most 2 chunks across and 2 down are in sight, of 3 x 13 in the grid.
    EXPECT_GT(renderer().stats().tileChunks, 0);
    EXPECT_LE(renderer().stats().chunksComposed, 4);
}

TEST_F(Rendering, AnInterfaceEffectSparklesRoundItsElementNotInTheWorld) {
    ParticleSystem* effect = nullptr;
    LoadScene(0, "ui", [&](Scene&) {
        MakeCamera();
        Canvas* canvas = ui_testing::MakeCanvas("canvas");
        GameObject* coin = ui_testing::Box("coin", canvas->transform(), {100, 1600, 100, 100});
        // The element's own picture is made clear, so whatever lights up in its place comes from
        // the effect.
        coin->GetComponent<Image>()->color = Color::Clear();
        effect = coin->AddComponent<ParticleSystem>();
        effect->sprite = "test_white_bar";
        effect->startSpeed = effect->startSpeedRange = 0.0f;
        effect->startSize = 0.4f; // 40 canvas pixels
        effect->lifetime = 10.0f;
        effect->startColor = {0, 1, 0, 1};
        effect->endColor = Color{0, 1, 0, 1};
    });
    effect->Emit(2);
    Frames(1);
    Bitmap frame = Draw();
    // The element's middle, (150, 1650) on the canvas, is (75, 135) on the half-size screen.
    EXPECT_EQ(frame.Get(75, 135), kGreen);
    // 0.4 units are 40 canvas pixels, 20 on the screen, so the particle ends 10 pixels from its
    // middle, and 15 is clear of it.
    EXPECT_EQ(frame.Get(75 + 15, 135), (Rgba{0, 0, 0, 255})) << "20 screen pixels across";
    EXPECT_EQ(WorldPixel(frame, {0, 0}), (Rgba{0, 0, 0, 255})) << "nothing where its object's transform lies";
}

TEST_F(Rendering, AScaledElementGrowsAboutItsPivotWithWhatItHolds) {
    GameObject* panel = nullptr;
    LoadScene(0, "ui", [&](Scene&) {
        Canvas* canvas = ui_testing::MakeCanvas("canvas");
        // The panel covers canvas 440 to 640 across and 860 to 1060 up. Twice the size about its
        // bottom-left corner makes that 440 to 840 and 860 to 1260, the left and bottom edges
        // staying in place.
        panel = ui_testing::Box("panel", canvas->transform(), {440, 860, 200, 200});
        panel->GetComponent<Image>()->color = {0, 1, 0, 1};
        ui_testing::Box("badge", panel->transform(), {150, 150, 50, 50})->GetComponent<Image>()->color = {0, 0, 1, 1};
    });
    Bitmap frame = Draw();
    // Canvas pixels are half a screen pixel headless; y is flipped.
    EXPECT_EQ(frame.Get(250, 960 - 600), (Rgba{0, 0, 0, 255}));
    panel->transform()->SetLocalScale({2.0f, 2.0f, 1.0f}); // about its bottom-left corner, its pivot
    frame = Draw();
    EXPECT_EQ(frame.Get(250, 960 - 600), kGreen) << "canvas (500, 1200) is inside it now";
    // This is canvas (800, 840): within the grown width but 20 below the bottom edge, which must
    // not move.
    EXPECT_EQ(frame.Get(400, 960 - 420), (Rgba{0, 0, 0, 255})) << "but not past it";
    // The badge's corner, 150 in, is 300 in at twice the size: canvas (740 .. 840, 1160 .. 1260).
    EXPECT_EQ(frame.Get(395, 960 - 605), kBlue);
    EXPECT_EQ(frame.Get(365, 960 - 605), kGreen);
}

TEST_F(Rendering, InterfaceImagesFillTheirRectsAndControlsShowPressedAndDisabledLooks) {
    Image* bar = nullptr;
    Button* button = nullptr;
    LoadScene(0, "ui", [&](Scene&) {
        Canvas* canvas = ui_testing::MakeCanvas("canvas");
        bar = ui_testing::Box("bar", canvas->transform(), {0, 1600, 1080, 200})->GetComponent<Image>();
        bar->color = {0, 1, 0, 1};
        bar->type = Image::Type::Filled;
        // Half of 1080 canvas pixels is filled from the left, so the green ends at screen x = 270.
        // The pixels read below, at x 100 and 400, lie on either side of that.
        bar->SetFillAmount(0.5f);
        GameObject* b = ui_testing::Box("button", canvas->transform(), {340, 200, 400, 200});
        button = b->AddComponent<Button>();
    });
    Bitmap frame = Draw();
    // Canvas pixels are half a screen pixel headless; y is flipped.
    EXPECT_EQ(frame.Get(100, 960 - 850), kGreen);
    EXPECT_EQ(frame.Get(400, 960 - 850), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(frame.Get(270, 960 - 150), kWhite);

    // Presses are given in canvas coordinates with y upwards, here the button's middle. That is
    // screen pixel (270, 810).
    Press({540, 300});
    frame = Draw();
    const Rgba pressed = frame.Get(270, 960 - 140);
    EXPECT_NEAR(pressed.r, 199, 2); // the default pressed tint, 0.78
    // The press is ended before the button is disabled, so that the next picture shows the
    // disabled look and not a held button.
    Release();
    button->interactable = false;
    frame = Draw();
    const Rgba disabled = frame.Get(270, 960 - 150);
    EXPECT_LT(disabled.r, 160);
    EXPECT_GT(disabled.r, 60);
}

TEST_F(Rendering, NineSlicedPicturesKeepTheirCornersAndLeaveNoGapsWhereTheirBordersMeet) {
    // A frame with a middle to stretch, and a capsule whose borders meet top to bottom (no middle row).
    Sprite frame;
    // The borders of 4 leave a 4 x 4 middle, painted red in the loop below. Corners that were
    // stretched along with the middle would put red or blue at the wrong places in the picture.
    frame.pixels = Bitmap(12, 12, kBlue);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) frame.pixels.Set(x, y, kRed);
    frame.border = {4, 4, 4, 4};
    frame.pixelsPerUnit = 1; // an interface picture: one bitmap pixel a canvas pixel
    SpriteLibrary::Add("test_frame", std::move(frame));
    Sprite capsule;
    // Eight rows with borders of 4 at top and bottom leave no row to stretch. The element is 60
    // canvas pixels high, so the two borders themselves have to fill the height between them.
    capsule.pixels = Bitmap(12, 8, kGreen);
    capsule.border = {4, 4, 4, 4};
    capsule.pixelsPerUnit = 1;
    SpriteLibrary::Add("test_capsule", std::move(capsule));
    LoadScene(0, "ui", [&](Scene&) {
        Canvas* canvas = ui_testing::MakeCanvas("canvas");
        ui_testing::Box("frame", canvas->transform(), {0, 0, 400, 400})->GetComponent<Image>()->sprite = "test_frame";
        ui_testing::Box("capsule", canvas->transform(), {500, 0, 400, 60})->GetComponent<Image>()->sprite =
            "test_capsule";
    });
    const Bitmap picture = Draw();
    // The frame, 200 x 200 screen pixels at the bottom-left: 2-pixel borders (4 canvas pixels, at half a
    // screen pixel each) round a stretched middle.
    EXPECT_EQ(picture.Get(1, 959), kBlue);
    EXPECT_EQ(picture.Get(100, 860), kRed);
    // The element covers x 0 to 199 and y 760 to 959, so this pixel is in the 2 x 2 corner at the
    // top right, opposite the first one read.
    EXPECT_EQ(picture.Get(198, 761), kBlue);
    // The capsule, 200 x 30: its top and bottom borders share its whole height.
    for (int y = 930; y < 960; ++y) EXPECT_EQ(picture.Get(350, y), kGreen) << y;
}

TEST_F(Rendering, TextIsDrawnInsideItsRectWhereItsAlignmentPutsIt) {
    Text* label = nullptr;
    LoadScene(0, "ui", [&](Scene&) {
        Canvas* canvas = ui_testing::MakeCanvas("canvas");
        GameObject* box = ui_testing::Box("label", canvas->transform(), {0, 800, 1080, 200});
        box->GetComponent<Image>()->color = Color::Clear();
        label = box->AddComponent<Text>();
        label->text = "DRILL";
        label->fontSize = 80;
        label->color = Color::White();
    });
    // Counts the bright pixels and finds the first and last column holding one, the limits
    // starting outside the screen so that the first hit replaces both. It also checks that no
    // bright pixel leaves the rect, rows 460 to 560.
    auto litColumns = [&](const Bitmap& frame, int& lo, int& hi) {
        lo = 540;
        hi = -1;
        int lit = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x)
                if (frame.Get(x, y).r > 128) {
                    ++lit;
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                    EXPECT_GE(y, 960 - 500);
                    EXPECT_LE(y, 960 - 400);
                }
        return lit;
    };
    int lo = 0, hi = 0;
    // This must come before the check on the middle: with nothing lit the limits stay 540 and -1,
    // whose mean of 269.5 would pass as centred.
    ASSERT_GT(litColumns(Draw(), lo, hi), 100);
    EXPECT_NEAR((lo + hi) / 2.0, 270, 4); // centred
    label->alignment = TextAnchor::MiddleLeft;
    ASSERT_GT(litColumns(Draw(), lo, hi), 100);
    EXPECT_LT(lo, 10);
}

TEST_F(Rendering, ATextWithALeastSizeShrinksOntoOneLineInsteadOfWrapping) {
    Text* label = nullptr;
    LoadScene(0, "ui", [&](Scene&) {
        Canvas* canvas = ui_testing::MakeCanvas("canvas");
        // 300 canvas pixels wide and 200 high: 150 x 100 on the screen.
        GameObject* box = ui_testing::Box("label", canvas->transform(), {100, 800, 300, 200});
        box->GetComponent<Image>()->color = Color::Clear();
        label = box->AddComponent<Text>();
        label->text = "$ 123456789012";
        label->fontSize = 60;
        label->color = Color::White();
    });
    // The lit rows and columns of the text.
    auto extent = [&](const Bitmap& frame, int& top, int& bottom, int& left, int& right) {
        top = 960, bottom = -1, left = 540, right = -1;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x)
                if (frame.Get(x, y).r > 128) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
    };
    int top = 0, bottom = 0, left = 0, right = 0;
    extent(Draw(), top, bottom, left, right);
    const int wrappedHeight = bottom - top;
    // At 60 canvas pixels the font is about 30 on the screen, so lit rows more than 40 apart mean
    // a second line. The test needs that starting point to show any change.
    ASSERT_GT(wrappedHeight, 40) << "too wide for one line, it wraps";

    label->minFontSize = 20;
    extent(Draw(), top, bottom, left, right);
    const int shrunkHeight = bottom - top;
    EXPECT_LT(shrunkHeight, wrappedHeight / 2) << "one line";
    EXPECT_GE(left, 50);
    EXPECT_LE(right, 200) << "inside its rect";
    // The rect is 150 screen pixels wide. This also catches a blank picture, whose untouched
    // limits, 540 and -1, would pass the two checks above.
    EXPECT_GT(right - left, 100) << "as large as fits";

    // The least size is a floor and not the size used: this short text fits at 60 and has to come
    // out taller than the shrunk one.
    label->text = "$ 7";
    extent(Draw(), top, bottom, left, right);
    EXPECT_GT(bottom - top, shrunkHeight + 5) << "a text that fits keeps its size";
}

TEST_F(Rendering, TheJoystickIsDrawnWhereThePressBeganWithItsKnobUnderTheFinger) {
    // The stick finds its two pictures under these names, so they are registered before the scene
    // that draws it.
    AddSolid("joystick_base", 16, 16, kBlue, 1);
    AddSolid("joystick_knob", 16, 16, kRed, 1);
    LoadScene(0, "ui", [&](Scene&) {
        Canvas* canvas = ui_testing::MakeCanvas("canvas");
        GameObject* area = ui_testing::Box("area", canvas->transform(), {0, 0, 1080, 1920});
        area->GetComponent<Image>()->color = Color::Clear();
        area->AddComponent<Joystick>()->SetHandleRange(100);
    });
    Bitmap frame = Draw();
    EXPECT_EQ(frame.Get(300, 480), (Rgba{0, 0, 0, 255}));
    // Canvas (600, 960) is screen (300, 480), the base's centre. The drag goes 200 to the right,
    // and with a range of 100 the knob stops at canvas 700, screen x = 350.
    Press({600, 960});
    DragTo({800, 960}); // past the range: the knob stops 100 canvas pixels out
    frame = Draw();
    // Both see-through: the base at 60 % over the black background, the knob at 80 % over the base.
    const Rgba base{0, 0, 153, 255}, knob{204, 0, 30, 255};
    EXPECT_EQ(frame.Get(300, 480), base);      // the base round the press point
    EXPECT_EQ(frame.Get(300 + 50, 480), knob); // the knob at the range's end
    EXPECT_EQ(frame.Get(300 - 50, 480), base); // the base on the far side, no knob
    Release();
    frame = Draw();
    EXPECT_EQ(frame.Get(300, 480), (Rgba{0, 0, 0, 255}));
}

TEST_F(Rendering, SteeringTheStickBySetInputDrawsNoStickEvenUnderAPress) {
    AddSolid("joystick_base", 16, 16, kBlue, 1);
    AddSolid("joystick_knob", 16, 16, kRed, 1);
    Joystick* stick = nullptr;
    LoadScene(0, "ui", [&](Scene&) {
        Canvas* canvas = ui_testing::MakeCanvas("canvas");
        GameObject* area = ui_testing::Box("area", canvas->transform(), {0, 0, 1080, 1920});
        area->GetComponent<Image>()->color = Color::Clear();
        stick = area->AddComponent<Joystick>();
        stick->SetHandleRange(100);
    });
    const Rgba black{0, 0, 0, 255};
    stick->SetInput(1.0f, 0.0f);
    EXPECT_EQ(Draw().Get(300, 480), black) << "nothing holds it";
    Press({600, 960});
    Frames(1);
    // The base's rim, clear of the knob.
    EXPECT_EQ(Draw().Get(300 - 45, 480), (Rgba{0, 0, 153, 255})) << "under the press";
    stick->SetInput(-1.0f, 0.0f);
    // Three points are read because a stick still drawn could show in different places: the rim at
    // 255, the knob pushed left to 250, and the centre at 300.
    EXPECT_EQ(Draw().Get(300 - 45, 480), black) << "the keys have it";
    EXPECT_EQ(Draw().Get(300 - 50, 480), black);
    EXPECT_EQ(Draw().Get(300, 480), black);
    // Moving the finger hands the stick back to the press. The knob goes 25 screen pixels to the
    // right, away from the rim pixel read next.
    DragTo({650, 960});
    Frames(1);
    EXPECT_EQ(Draw().Get(300 - 45, 480), (Rgba{0, 0, 153, 255})) << "the finger has it back";
    Release();
}

TEST_F(Rendering, AnElementOverTheWatchedObjectIsDrawnFadedWithWhatItHoldsAndInFullOnceItLeaves) {
    GameObject* watched = nullptr;
    FadeOverTarget* fade = nullptr;
    LoadScene(0, "ui", [&](Scene&) {
        MakeCamera();
        watched = GameObject::Create("watched");
        Canvas* canvas = ui_testing::MakeCanvas("canvas");
        // 200 canvas pixels square round the screen's middle, where the camera shows the origin; a blue
        // element inside its right half.
        GameObject* button = ui_testing::Box("button", canvas->transform(), {440, 860, 200, 200});
        button->GetComponent<Image>()->color = Color{1, 0, 0, 1};
        GameObject* icon = ui_testing::Box("icon", button->transform(), {120, 40, 60, 120});
        icon->GetComponent<Image>()->color = Color{0, 0, 1, 1};
        fade = button->AddComponent<FadeOverTarget>();
        fade->target = watched;
        fade->targetSize = {0.5f, 0.5f};
    });
    // The fade takes time, so half a second is run for it to settle before the colours are
    // measured. The same wait follows the move away.
    Seconds(0.5);
    Bitmap frame = Draw();
    EXPECT_NEAR(frame.Get(250, 480).r, 102, 3) << "40 % of red over black";
    EXPECT_NEAR(frame.Get(300, 480).b, 102, 3) << "what it holds fades with it";
    // Button and icon are faded one by one and not as a single layer: the icon at 40 % leaves 60 %
    // of the red 102 beneath it, about 61. Fading them together would leave no red here.
    EXPECT_NEAR(frame.Get(300, 480).r, 61, 3) << "and shows the faded element through";

    watched->transform()->SetPosition({3, 0, 0}); // 180 pixels right of the element
    // The watched object is now centred on screen x = 450 and 30 pixels wide, far from the
    // button's right edge at 320.
    Seconds(0.5);
    frame = Draw();
    EXPECT_EQ(frame.Get(250, 480), kRed);
    EXPECT_EQ(frame.Get(300, 480), kBlue);
    EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);
}

TEST_F(Rendering, ScreenshotsAreWrittenInsideTheirFolderOnly) {
    // The process id keeps runs at the same time apart. The screenshots folder is one level down,
    // so a name climbing out with ../ would land in this directory, where the check near the end
    // looks for it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("drillville-shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ScreenCapture::SetFolder((dir / "screenshots").string());
    LoadScene(0, "world", [&](Scene&) {
        MakeCamera();
        MakeSprite("test_red", {0, 0, 0});
    });
    ScreenCapture::CaptureScreenshot("text_123.png");
    ScreenCapture::CaptureScreenshot("../escape.png");
    ScreenCapture::CaptureScreenshot("/tmp/escape.png");
    // The two refusals are counted before a frame is run, so they must be logged by the call
    // itself. The accepted picture is looked for after the frame.
    EXPECT_EQ(CountLogged("is not a file name inside the screenshots folder"), 2);
    Frames(1);
    const std::filesystem::path shot = dir / "screenshots" / "text_123.png";
    ASSERT_TRUE(std::filesystem::exists(shot));
    std::ifstream in(shot, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file starts with a byte outside ASCII and then the letters PNG, hence the comparison
    // from the second character.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.png"));
    // The folder is set on the class and not on the fixture, so this test has to change it again
    // itself before the directory goes away.
    ScreenCapture::SetFolder("");
    std::filesystem::remove_all(dir);
}

// Unlike Rendering it does not open a renderer, which is the state the next test needs.
class NoRendering : public ui_testing::UiFixture {};

TEST_F(NoRendering, AScreenshotWithoutARendererIsSkippedWithAWarning) {
    ScreenCapture::CaptureScreenshot("text_500.png");
    EXPECT_TRUE(Logged("warning: no screenshot text_500.png: nothing is drawn in this run (use --render)"));
}

} // namespace

namespace {

// A turned element is drawn turned about its pivot with what it holds: a flat bar stands upright at a
// quarter turn, its end badge (a picture) carried from its right end to its top.
TEST_F(Rendering, ATurnedElementIsDrawnTurnedAboutItsPivotWithWhatItHolds) {
    GameObject* bar = nullptr;
    LoadScene(0, "ui", [&](Scene&) {
        Canvas* canvas = ui_testing::MakeCanvas("canvas");
        bar = ui_testing::Box("bar", canvas->transform(), {340, 920, 400, 80}); // canvas (340..740, 920..1000)
        bar->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        // Box places an element by its bottom-left corner. With the pivot moved to the middle, the
        // position has to become the middle as well, (540, 960), or the bar would shift by half
        // its size.
        bar->GetComponent<RectTransform>()->anchoredPosition = {540, 960};
        bar->GetComponent<Image>()->color = {0, 1, 0, 1};
        GameObject* badge = ui_testing::Box("badge", bar->transform(), {320, 0, 80, 80});
        badge->GetComponent<Image>()->sprite = "test_red";
    });
    // Canvas pixels are half a screen pixel headless; y is flipped. The middle is (270, 480).
    auto at = [](Bitmap& f, float cx, float cy) { return f.Get(static_cast<int>(cx * 0.5f), static_cast<int>(960 - cy * 0.5f)); };
    Bitmap frame = Draw();
    EXPECT_EQ(at(frame, 400, 960), kGreen);
    EXPECT_EQ(at(frame, 700, 960), kRed);
    EXPECT_EQ(at(frame, 540, 1150), (Rgba{0, 0, 0, 255}));
    // A positive angle turns counter-clockwise. The badge, 120 to 200 right of the middle, ends up
    // 120 to 200 above it, at canvas heights 1080 to 1160, which is where 1150 is read.
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    frame = Draw();
    EXPECT_EQ(at(frame, 400, 960), (Rgba{0, 0, 0, 255})) << "the bar no longer lies across";
    EXPECT_EQ(at(frame, 540, 800), kGreen) << "it stands upright";
    EXPECT_EQ(at(frame, 540, 1150), kRed) << "its right end is now its top";
    // The upright bar is 80 wide and spans canvas x 500 to 580, so the badge's old place is empty.
    EXPECT_EQ(at(frame, 700, 960), (Rgba{0, 0, 0, 255}));
}

} // namespace
