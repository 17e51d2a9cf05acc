// The mine camera on the real scene and the real levels: on a phone held upright it shows the nine
// diggable columns and half of each side wall, ten cells across the screen, on the shallowest level and
// the deepest alike, and what the player needs at the surface (the cart at its loading spot, its load tag
// and the shaft's top) is in view.
#include "support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Tags.h"
#include "game/mine/CarController.h"
#include "game/mine/TileController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Screen;
using engine::Vector3;

// Puts the screen back to the default size when the test ends, for the tests after it.
struct ScreenSize {
    ScreenSize(int w, int h) { Screen::SetSize(w, h); }
    ~ScreenSize() { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

class MineViewTest : public testing_support::GameFixture {};

TEST_F(MineViewTest, APhoneShowsTheNineDiggableColumnsAndHalfOfEachWall) {
    struct Case {
        int width, height, level;
    };
    for (const Case c : {Case{540, 960, 0}, Case{540, 960, 14}, Case{1080, 1920, 0}, Case{1080, 1920, 7}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", level " +
                     std::to_string(c.level));
        ScreenSize screen(c.width, c.height);
        engine::PlayerPrefs::SetInt(game::Tags::SelectedLevel, c.level);
        EnterMineScene();
        ASSERT_NE(game::TileController::Instance, nullptr);
        engine::Tilemap* field = game::TileController::Instance->tilemap;
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->cellBounds().size.x, 11) << "the level's field, walls included";
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);

        // The screen's edges run down the middle of the walls (x = -5 and 5), near the surface and deep
        // down alike, so a cell is a tenth of the screen: 54 pixels at 540 wide.
        const float cell = c.width / 10.0f;
        for (float y : {-1.0f, -40.0f}) {
            EXPECT_NEAR(camera->WorldToScreenPoint({-5.0f, y, 0.0f}).x, 0.0f, 0.5f);
            EXPECT_NEAR(camera->WorldToScreenPoint({5.0f, y, 0.0f}).x, float(c.width), 0.5f);
            EXPECT_NEAR(camera->WorldToScreenPoint({0.5f, y, 0.0f}).x -
                            camera->WorldToScreenPoint({-0.5f, y, 0.0f}).x,
                        cell, 0.5f);
        }
    }
}

TEST_F(MineViewTest, TheCartItsLoadTagAndTheShaftTopAreInViewAtTheSurface) {
    EnterMineScene();
    ASSERT_NE(game::CarController::Instance, nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto onScreen = [&](Vector3 world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return p.x >= 0.0f && p.x <= float(Screen::width()) && p.y >= 0.0f && p.y <= float(Screen::height());
    };
    // The cart at its loading spot: its right end at x = -0.5 and its body 3.2 long to the left, its
    // wheels on the rails and its heap's crown over the rim.
    const Vector3 cart = game::CarController::Instance->transform()->position();
    EXPECT_FLOAT_EQ(cart.x, game::CarController::kLoadingSpotX);
    for (Vector3 corner : {Vector3{-3.2f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, 0.0f}, Vector3{-3.2f, 2.0f, 0.0f}})
        EXPECT_TRUE(onScreen(cart + corner)) << corner.x << ", " << corner.y;
    // The shaft's top between the head frame's posts, and the pulley over it.
    for (Vector3 p : {Vector3{-0.6f, 0.0f, 0.0f}, Vector3{0.6f, 0.0f, 0.0f}, Vector3{0.37f, 3.16f, 0.0f}})
        EXPECT_TRUE(onScreen(p)) << p.x << ", " << p.y;
    // The load tag over the cart lies wholly on the screen (both in canvas units).
    engine::GameObject* tag = Named("valueOre");
    ASSERT_NE(tag, nullptr);
    auto* rect = tag->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const engine::Rect area = rect->GetWorldRect(), canvas = Screen::canvasRect();
    EXPECT_GT(area.width, 0.0f);
    EXPECT_GE(area.xMin(), canvas.xMin());
    EXPECT_LE(area.xMax(), canvas.xMax());
    EXPECT_GE(area.yMin(), canvas.yMin());
    EXPECT_LE(area.yMax(), canvas.yMax());
}

} // namespace
