// The two views of a mine visit, on the real mine and city scenes: the city loaded on top of the mine,
// the city button (half a second later) and the mine button (at once), what each view shows and lets the
// player press, the city camera's follow, and the cases where the city is not there yet.
#include "support/GameFixture.h"

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/ScreenReader.h"
#include "engine/ui/Selectable.h"
#include "game/city/CameraCityController.h"
#include "game/city/SceneCity.h"
#include "game/mine/CameraController.h"
#include "game/mine/DrillController.h"
#include "game/mine/ImprovementsController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::SceneManager;
using game::CameraCityController;
using game::SceneCity;

class CityViewTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        PlayerPrefs::SetInt("Tutorial", 1);
        EnterMineScene();
    }

    static SceneCity& Switch() {
        GameObject* go = GameObject::Find("SceneCity");
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<SceneCity>();
    }
    static engine::Button& Button(const char* name) {
        return *GameObject::Find(name)->GetComponent<engine::Button>();
    }
    static bool CityLoaded() { return SceneManager::GetSceneByBuildIndex(content::kCityScene).isLoaded; }
    static bool CityOnScreen() {
        const engine::Camera* camera = engine::Camera::main();
        return camera && !camera->orthographic;
    }
    // What the mine view and the city view differ by, at a glance.
    struct View {
        bool upPressable, downPressable, stick, tools, mineCamera, cityCamera;
        friend bool operator==(const View&, const View&) = default;
    };
    static View Now() {
        return {Button("btnScrollUpIdle").interactable, Button("btnScrollDownIdle").interactable,
                GameObject::Find("playArea")->activeSelf(), GameObject::Find("panelSelectToolsUI")->activeSelf(),
                game::CameraController::Instance && game::CameraController::Instance->gameObject()->activeSelf(),
                CityOnScreen()};
    }
    static constexpr View kMineView{true, false, true, true, true, false};
    static constexpr View kCityView{false, true, false, false, false, true};
};

TEST_F(CityViewTest, TheCityLoadsWithTheMineAndItsButtonsSwitchTheViews) {
    EXPECT_TRUE(CityLoaded()) << "loaded on top of the mine as it started";
    EXPECT_EQ(CountLogged("scene 3 city loaded"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, content::kMineScene);
    EXPECT_EQ(Now(), kMineView);

    ASSERT_TRUE(TapButton("btnScrollUpIdle"));
    EXPECT_FALSE(game::CameraController::Instance->focusOnDrill) << "the mine camera glides up at once";
    Seconds(0.4);
    EXPECT_EQ(Now(), kMineView) << "the view changes half a second after the press";
    Seconds(0.15);
    EXPECT_EQ(Now(), kCityView);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, content::kCityScene);
    EXPECT_TRUE(GameObject::Find("CityCanvas")->activeSelf()) << "the city's stick and labels show with it";
    EXPECT_TRUE(game::DrillController::Instance->isForceStop) << "the drill's tools are parked";

    ASSERT_TRUE(TapButton("btnScrollDownIdle"));
    Frames(1);
    EXPECT_EQ(Now(), kMineView) << "the mine comes back at once";
    EXPECT_FALSE(GameObject::Find("CityCanvas")->activeSelf());
    EXPECT_TRUE(game::CameraController::Instance->focusOnDrill);
    EXPECT_FALSE(game::DrillController::Instance->isForceStop);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, content::kMineScene);
    EXPECT_EQ(CountLogged("scene 3 city loaded"), 1) << "never a second copy";
}

// The city gone (unloaded here, as it is before its load has finished): the city button starts the one
// load and leaves the view on the mine, with the buttons in their city states and the stick hidden; the
// mine button then restores the buttons only while the city camera is absent, and everything once it is
// there.
TEST_F(CityViewTest, TheCityButtonBeforeTheCityIsThereLeavesTheViewOnTheMine) {
    SceneManager::UnloadSceneAsync(content::kCityScene);
    Frames(1);
    ASSERT_FALSE(CityLoaded());
    ASSERT_EQ(CameraCityController::Instance, nullptr);

    // The mine button with no city camera: the buttons only.
    Switch().ChangeSceneMine();
    EXPECT_EQ(Now(), kMineView) << "the camera and the stick stay as they were";

    // The city button: the load starts when the switch comes (half a second on), once however often it is
    // pressed.
    Switch().ChangeSceneIdle();
    Switch().ChangeSceneIdle();
    Seconds(0.5);
    Frames(1);
    EXPECT_TRUE(CityLoaded());
    EXPECT_EQ(CountLogged("scene 3 city loaded"), 2) << "one load for the two presses (and the first one)";
    const View waiting{false, true, false, true, true, false};
    EXPECT_EQ(Now(), waiting) << "the view is still the mine's, its stick hidden, the buttons in city states";

    // The mine button with the city camera there again restores the stick.
    ASSERT_TRUE(TapButton("btnScrollDownIdle"));
    Frames(1);
    EXPECT_EQ(Now(), kMineView);
}

// The dynamite: a selected stick is put away on the way to the city; with no dynamite, its button is not
// touched either way.
TEST_F(CityViewTest, GoingToTheCityPutsAwayASelectedStickAndLeavesNoDynamiteAlone) {
    struct Case {
        int sticks;
        bool select;
        bool buttonInCity;  // the dynamite button shows in the city
        bool buttonBack;    // and after coming back
    };
    const Case cases[] = {{3, true, false, true}, {3, false, false, true}, {0, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sticks << " sticks, selected " << c.select);
        auto* stock = game::ImprovementsController::Instance;
        stock->countDynamite = 0;
        stock->AddDynamite(c.sticks);
        GameObject* button = GameObject::Find("btnDynamite");
        GameObject* fire = GameObject::Find("panelTopDynamiteBtn");
        if (c.select) {
            ASSERT_TRUE(TapButton("btnDynamite"));
            ASSERT_TRUE(fire->activeSelf());
        }
        ASSERT_TRUE(TapButton("btnScrollUpIdle"));
        Seconds(0.6);
        EXPECT_FALSE(fire->activeSelf()) << "no stick stays selected";
        EXPECT_EQ(button->activeSelf(), c.buttonInCity);
        ASSERT_TRUE(TapButton("btnScrollDownIdle"));
        Frames(1);
        EXPECT_EQ(button->activeSelf(), c.buttonBack);
        EXPECT_TRUE(game::DrillController::Instance->isEnableDrill) << "the drill head is back in hand";
        EXPECT_TRUE(game::DrillController::Instance->drill->activeSelf());
    }
}

TEST_F(CityViewTest, TheCityCameraFollowsTheCarrierFromFiftyUpAndThirtyFiveBehind) {
    ASSERT_TRUE(TapButton("btnScrollUpIdle"));
    Seconds(0.6);
    auto* follow = CameraCityController::Instance;
    ASSERT_NE(follow, nullptr);
    engine::Transform* carrier = follow->carPos;
    engine::Transform* camera = follow->cameraPos->transform();
    Seconds(2.0);
    const engine::Vector3 start = carrier->position();
    EXPECT_NEAR(camera->position().x, start.x, 0.01f);
    EXPECT_NEAR(camera->position().y, 50.0f, 0.01f);
    EXPECT_NEAR(camera->position().z, start.z - 35.0f, 0.01f);

    // The carrier jumps 6 units to the side and 2 up: the camera follows sideways, lagging (about 0.3 s
    // of smoothing), and keeps its height.
    carrier->SetPosition(start + engine::Vector3{6.0f, 2.0f, 0.0f});
    Seconds(0.3);
    const float moved = camera->position().x - start.x;
    EXPECT_GT(moved, 1.5f);
    EXPECT_LT(moved, 5.0f) << "still on its way";
    EXPECT_NEAR(camera->position().y, 50.0f, 0.01f);
    Seconds(2.0);
    EXPECT_NEAR(camera->position().x, start.x + 6.0f, 0.05f);
    EXPECT_NEAR(camera->position().y, 50.0f, 0.01f);
    EXPECT_NEAR(camera->position().z, start.z - 35.0f, 0.05f);
}

// Wherever the carrier walks on the fenced plot, no tree stands between it and the camera: its body is
// never half behind a nearer tree's trunk or crown. Each place is read with the camera where the follow
// settles, the carrier moved there directly.
TEST_F(CityViewTest, NoTreeHidesTheCarrierAnywhereOnThePlot) {
    ASSERT_TRUE(TapButton("btnScrollUpIdle"));
    Seconds(0.6);
    auto* follow = CameraCityController::Instance;
    ASSERT_NE(follow, nullptr);
    engine::Transform* carrier = follow->carPos;
    engine::Transform* camera = follow->cameraPos->transform();
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
        const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
        return w > 0.0f && h > 0.0f ? w * h : 0.0f;
    };
    int places = 0;
    // Inside the fences (x 3 to 27, z up to 26) less the carrier's half width; the road's kerb at z -1.2.
    for (float x = 3.8f; x <= 26.3f; x += 1.5f) {
        for (float z = -0.5f; z <= 25.3f; z += 1.5f) {
            carrier->SetPosition({x, 0.0f, z});
            camera->SetPosition(follow->TargetPoint());
            const engine::ScreenSnapshot screen = engine::ScreenReader::Read();
            const engine::ScreenMesh* body = nullptr;
            for (const engine::ScreenMesh& m : screen.meshes)
                if (m.name == "body" && m.parent == "Player") body = &m;
            ASSERT_NE(body, nullptr) << "the carrier on the screen at " << x << ", " << z;
            const float area = body->rect.width * body->rect.height;
            for (const engine::ScreenMesh& m : screen.meshes) {
                if (m.parent == "tree" && m.depth < body->depth) {
                    EXPECT_LT(overlap(m.rect, body->rect), 0.5f * area)
                        << "the tree's " << m.name << " covers the carrier at " << x << ", " << z;
                }
            }
            ++places;
        }
    }
    EXPECT_GT(places, 200);
}

// The paths lead up to the stations and stop at their pads: a path run on under a pad or a table would be
// painted over it (the flat path's far edge is as far as theirs), hiding the station's place.
TEST_F(CityViewTest, NoPathRunsUnderAStationsPadOrTable) {
    struct Piece {
        std::string name;
        float x0, x1, z0, z1;
    };
    std::vector<Piece> paths, stations;
    for (const engine::Ref<engine::MeshRenderer>& handle : engine::MeshRenderer::Enabled()) {
        const engine::MeshRenderer* r = handle.Get();
        if (!r || !r->mesh || r->gameObject()->scene()->buildIndex() != content::kCityScene) continue;
        const std::string name = r->gameObject()->name();
        const bool path = name.rfind("path", 0) == 0;
        const bool station = name == "pad" || name == "stockBase" || name == "table" || name == "dockBase";
        if (!path && !station) continue;
        engine::Vector3 lo, hi;
        r->mesh->Bounds(lo, hi);
        const engine::Vector3 a = r->transform()->TransformPoint(lo), b = r->transform()->TransformPoint(hi);
        const std::string where =
            station ? r->transform()->parent()->gameObject()->name() + "/" + name : name;
        (path ? paths : stations)
            .push_back(
                {where, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.z, b.z), std::max(a.z, b.z)});
    }
    ASSERT_GE(paths.size(), 4u);
    ASSERT_GE(stations.size(), 10u) << "the stock's, the shelves', the dock's and the upgrade pads";
    for (const Piece& path : paths)
        for (const Piece& station : stations) {
            const float w = std::min(path.x1, station.x1) - std::max(path.x0, station.x0);
            const float d = std::min(path.z1, station.z1) - std::max(path.z0, station.z0);
            EXPECT_FALSE(w > 0.01f && d > 0.01f)
                << path.name << " runs under " << station.name << " (" << w << " x " << d << ")";
        }
}

} // namespace
