// The mine's HUD on the real scene: labels over the world keep off the HUD, the stick shows only under a
// press that steers it, buttons let the drill show through, a sale's "+$N" flies to the money counter,
// and a broken cell jolts the camera.
#include "support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/FadeOverTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldFollower.h"
#include "game/foundation/BalanceController.h"
#include "game/mine/BreakJolt.h"
#include "game/mine/CameraController.h"
#include "game/mine/CarController.h"
#include "game/mine/DrillController.h"
#include "game/mine/SaleFlyText.h"
#include "game/mine/TileController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class HudTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        EnterMineScene();
        ASSERT_NE(game::CarController::Instance, nullptr);
    }
    static RectTransform* RectOf(const std::string& name) {
        GameObject* go = Named(name);
        return go ? go->GetComponent<RectTransform>() : nullptr;
    }
    static Vector2 CentreOf(const std::string& name) { return RectOf(name)->GetWorldRect().center(); }
    // Where the main camera shows a world point, in canvas pixels.
    static Vector2 OnCanvas(Vector3 world) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return engine::Screen::ScreenToCanvas({s.x, s.y});
    }
    // Moves an element so that its centre lies at a canvas point.
    static void MoveCentreTo(RectTransform* rect, Vector2 at) {
        rect->anchoredPosition += at - Vector2(rect->GetWorldRect().center());
    }
    // The texts of the sales now flying.
    static std::vector<engine::Text*> SaleTexts() {
        std::vector<engine::Text*> out;
        engine::Transform* layer = Named("saleTexts")->transform();
        for (int i = 0; i < layer->childCount(); ++i)
            if (auto* text = layer->GetChild(i)->gameObject()->GetComponent<engine::Text>()) out.push_back(text);
        return out;
    }
    static GameObject* Drill() { return game::CameraController::Instance->drill.Get(); }
    static engine::Joystick& Stick() { return *Named("playArea")->GetComponent<engine::Joystick>(); }
};

TEST_F(HudTest, TheCartsLabelHidesUnderAnyHudElementAndShowsAgainWhenClear) {
    GameObject* tag = Named("valueOre");
    ASSERT_NE(tag, nullptr);
    auto* follower = tag->GetComponent<engine::WorldFollower>();
    auto* label = Named("valueOreText")->GetComponent<engine::Text>();
    engine::Transform* cart = game::CarController::Instance->transform();
    const Vector3 home = cart->position();
    // Moves the cart so that its label's centre lands on a canvas point.
    auto labelAt = [&](Vector2 canvasPoint) {
        const Vector2 now = RectOf("valueOre")->GetWorldRect().center();
        const Vector3 a = engine::Camera::main()->CanvasToWorldPoint(now);
        const Vector3 b = engine::Camera::main()->CanvasToWorldPoint(canvasPoint);
        cart->SetPosition(cart->position() + Vector3(b.x - a.x, b.y - a.y, 0.0f));
        Frames(1);
    };
    Frames(1);
    ASSERT_TRUE(follower->shown()) << "the label starts in sight over the cart";
    for (const char* hud : {"panelBalance", "panelCar", "progressSlider", "btnPause", "btnScrollUp", "drillBtn"}) {
        SCOPED_TRACE(hud);
        labelAt(CentreOf(hud));
        EXPECT_FALSE(follower->shown());
        EXPECT_FALSE(label->enabled());
        cart->SetPosition(home);
        Frames(1);
        EXPECT_TRUE(follower->shown());
        EXPECT_TRUE(label->enabled());
    }
    // The play area lies above the drill button: reaching 4 pixels over its top edge hides the label,
    // stopping 10 pixels short of it does not.
    const engine::Rect button = RectOf("drillBtn")->GetWorldRect();
    const float halfHeight = RectOf("valueOre")->GetWorldRect().height * 0.5f;
    labelAt({button.center().x, button.yMax() - 4.0f + halfHeight});
    EXPECT_FALSE(follower->shown());
    labelAt({button.center().x, button.yMax() + 10.0f + halfHeight});
    EXPECT_TRUE(follower->shown());
    cart->SetPosition(home);
    Frames(1);

    // A HUD element that is not shown does not hide the label.
    labelAt(CentreOf("progressSlider"));
    ASSERT_FALSE(follower->shown());
    Named("progressSlider")->SetActive(false);
    Frames(1);
    EXPECT_TRUE(follower->shown());
}

TEST_F(HudTest, TheStickIsDrawnOnlyUnderAPressThatSteersIt) {
    engine::Joystick& stick = Stick();
    EXPECT_FALSE(stick.isDrawn()) << "at rest";
    // Keyboard steering alone: the stick moves but nothing holds it, so nothing is drawn.
    input().InjectKeyDown(KeyCode::RightArrow);
    Frames(2);
    EXPECT_GT(stick.Horizontal(), 0.5f);
    EXPECT_FALSE(stick.isDrawn());
    input().InjectKeyUp(KeyCode::RightArrow);
    Frames(2);

    // A finger: drawn from its press, through its drag, until it lets go.
    const Vector2 press{540, 700};
    Press(press);
    Frames(1);
    ASSERT_TRUE(stick.isHeld());
    EXPECT_TRUE(stick.isDrawn());
    DragTo({press.x, press.y - 100});
    Frames(1);
    EXPECT_TRUE(stick.isDrawn());
    // The keys take over the held stick (Space and the arrows do this): the ring would not be where the
    // stick points, so it goes.
    input().InjectKeyDown(KeyCode::LeftArrow);
    Frames(2);
    EXPECT_LT(stick.Horizontal(), -0.5f);
    EXPECT_TRUE(stick.isHeld());
    EXPECT_FALSE(stick.isDrawn());
    input().InjectKeyUp(KeyCode::LeftArrow);
    Frames(1);
    // The finger's next drag brings it back.
    DragTo({press.x + 60, press.y - 100});
    Frames(1);
    EXPECT_TRUE(stick.isDrawn());
    Release();
    Frames(1);
    EXPECT_FALSE(stick.isDrawn());

    // Space holds the play area for the keyboard: steering with the arrows under it draws no stick.
    input().InjectKeyDown(KeyCode::Space);
    input().InjectKeyDown(KeyCode::DownArrow);
    Frames(3);
    EXPECT_TRUE(stick.isHeld());
    EXPECT_LT(stick.Vertical(), -0.5f);
    EXPECT_FALSE(stick.isDrawn());
    input().InjectKeyUp(KeyCode::DownArrow);
    input().InjectKeyUp(KeyCode::Space);
    Frames(2);
    EXPECT_FALSE(stick.isDrawn());
}

TEST_F(HudTest, AButtonOverTheDrillFadesQuicklyStaysTappableAndComesBackWhenItLeaves) {
    GameObject* drill = Drill();
    ASSERT_NE(drill, nullptr);
    struct Case {
        const char* button;
    };
    for (const Case c : {Case{"btnScrollUp"}, Case{"btnShop"}, Case{"vacuumBtn"}}) {
        SCOPED_TRACE(c.button);
        RectTransform* rect = RectOf(c.button);
        auto* fade = Named(c.button)->GetComponent<engine::FadeOverTarget>();
        ASSERT_NE(fade, nullptr);
        const Vector2 home = rect->anchoredPosition;
        Frames(2);
        ASSERT_FLOAT_EQ(fade->alpha(), 1.0f) << "clear of the drill";

        MoveCentreTo(rect, OnCanvas(drill->transform()->position()));
        Frames(1);
        EXPECT_TRUE(fade->covering());
        EXPECT_LT(fade->alpha(), 1.0f);
        EXPECT_GT(fade->alpha(), 0.45f) << "smoothly, not at once";
        Seconds(0.3);
        EXPECT_GE(fade->alpha(), 0.35f);
        EXPECT_LE(fade->alpha(), 0.45f);
        // The other buttons are not over the drill and stay solid.
        EXPECT_FLOAT_EQ(Named("btnPause")->GetComponent<engine::FadeOverTarget>()->alpha(), 1.0f);

        rect->anchoredPosition = home;
        Frames(1);
        EXPECT_FALSE(fade->covering());
        Seconds(0.3);
        EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);
    }

    // Faded, the scroll-up button still takes a tap.
    RectTransform* up = RectOf("btnScrollUp");
    MoveCentreTo(up, OnCanvas(drill->transform()->position()));
    Seconds(0.3);
    ASSERT_LT(Named("btnScrollUp")->GetComponent<engine::FadeOverTarget>()->alpha(), 0.5f);
    ASSERT_TRUE(game::CameraController::Instance->focusOnDrill);
    Tap(up->GetWorldRect().center());
    Frames(2);
    EXPECT_FALSE(game::CameraController::Instance->focusOnDrill);
}

TEST_F(HudTest, ASaleSendsOnePlusDollarsToTheCounterThatFadesAndIsGoneAfterItsFlight) {
    game::CarController& car = *game::CarController::Instance;
    auto* flyer = GameObject::Find("SaleFlyText")->GetComponent<game::SaleFlyText>();
    const int dirt = game::CarController::PriceTable().at("Dirt");
    const int gold = game::CarController::PriceTable().at("Gold");
    const int before = game::BalanceController::Instance->balance;
    Frames(1);
    ASSERT_TRUE(SaleTexts().empty());

    // The sales of one frame make one text with their sum; the counter shows the new amount at once.
    car.Sale("Dirt", nullptr);
    car.Sale("Gold", nullptr);
    EXPECT_EQ(game::BalanceController::Instance->balanceText->text, "$ " + std::to_string(before + dirt + gold));
    Frames(1);
    std::vector<engine::Text*> texts = SaleTexts();
    ASSERT_EQ(texts.size(), 1u);
    engine::Text* text = texts[0];
    EXPECT_EQ(text->text, "+$" + std::to_string(dirt + gold));
    EXPECT_GE(text->fontSize, 56) << "readable on a phone";
    EXPECT_GT(text->outlineWidth, 0.0f);

    // It starts over the cart, which is in sight at the start of a level.
    const Vector2 cart = OnCanvas(car.transform()->position());
    const Vector2 start = text->GetComponent<RectTransform>()->GetWorldRect().center();
    EXPECT_NEAR(start.x, cart.x, 60.0f);
    EXPECT_GT(start.y, cart.y);
    EXPECT_LT(start.y, cart.y + 300.0f);

    // It rises towards the counter and fades on the way.
    engine::Ref<GameObject> flying = text->gameObject();
    const float startY = RectOf("saleTexts")->GetWorldRect().y + text->GetComponent<RectTransform>()->anchoredPosition.y;
    const float counterY = CentreOf("panelBalance").y;
    Seconds(flyer->flightSeconds * 0.8);
    ASSERT_TRUE(flying);
    const Vector2 late = text->GetComponent<RectTransform>()->GetWorldRect().center();
    EXPECT_GT(late.y, startY);
    EXPECT_LT(std::abs(late.y - counterY), std::abs(startY - counterY));
    EXPECT_LT(text->color.a, 1.0f);

    // A sale in a later frame is a text of its own.
    car.Sale("Dirt", nullptr);
    Frames(1);
    EXPECT_EQ(SaleTexts().size(), 2u);
    EXPECT_EQ(SaleTexts().back()->text, "+$" + std::to_string(dirt));

    Seconds(flyer->flightSeconds + 0.2);
    EXPECT_FALSE(flying);
    EXPECT_TRUE(SaleTexts().empty());
    EXPECT_EQ(flyer->flying(), 0);

    // With the view deep in the mine the cart is out of sight: the text rises into the counter from
    // under it instead of starting off the screen.
    game::CameraController::Instance->SetEnabled(false);
    engine::Transform* view = engine::Camera::main()->transform();
    view->SetPosition({view->position().x, -40.0f, view->position().z});
    car.Sale("Dirt", nullptr);
    Frames(1);
    ASSERT_EQ(SaleTexts().size(), 1u);
    const engine::Rect deep = SaleTexts()[0]->GetComponent<RectTransform>()->GetWorldRect();
    const engine::Rect counter = RectOf("panelBalance")->GetWorldRect();
    EXPECT_TRUE(engine::Screen::canvasRect().Contains(deep.center()));
    EXPECT_NEAR(deep.center().x, counter.center().x, 1.0f);
    EXPECT_LT(deep.yMax(), counter.yMin());
}

TEST_F(HudTest, BreakingACellJoltsTheCameraOnceInAWhileAndItComesBackToWhereItWas) {
    auto& camera = *game::CameraController::Instance;
    auto* jolt = camera.GetComponent<game::BreakJolt>();
    ASSERT_NE(jolt, nullptr);
    // The view parked at the surface holds still, so any move is the jolt's.
    camera.ScrollUp();
    Seconds(3.0);
    engine::Transform* view = engine::Camera::main()->transform();
    const Vector3 parked = view->position();

    // The drill digs down through the field until it has broken two cells.
    int broken = 0;
    const engine::ListenerId counting =
        game::TileController::OnCellBroken.AddListener([&broken](engine::Vector3Int) { ++broken; });
    Press({540, 900});
    DragTo({540, 700});
    float farthest = 0.0f;
    int frames = 0;
    for (; frames < 10 * 60 && broken < 2; ++frames) {
        Frames(1);
        farthest = std::max(farthest, glm::length(view->position() - parked));
    }
    Release();
    game::TileController::OnCellBroken.RemoveListener(counting);
    ASSERT_EQ(broken, 2) << "the drill broke cells";
    // The second jolt may still be under way: let it finish.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        farthest = std::max(farthest, glm::length(view->position() - parked));
    }
    EXPECT_GE(jolt->jolts(), 1);
    EXPECT_GT(farthest, 0.05f) << "the view jolted";
    EXPECT_LE(jolt->jolts(), broken);

    // The head spins on for a moment after the finger lifts, and may break a dirt cell or two more: once
    // it has run down, the view is back where it was.
    Seconds(2.5);
    EXPECT_NEAR(view->position().x, parked.x, 1e-3f);
    EXPECT_NEAR(view->position().y, parked.y, 1e-3f);

    // A burst of breaks in one frame is one jolt.
    Seconds(0.3);
    const int jolts = jolt->jolts();
    for (int i = 0; i < 6; ++i) game::TileController::OnCellBroken.Invoke({i, -3, 0});
    Frames(1);
    EXPECT_EQ(jolt->jolts(), jolts + 1);
}

TEST_F(HudTest, ChipsFlyWithEachShovelsDustWhileTheDrillGrindsAndStopWithIt) {
    const auto& dusts = game::DrillController::Instance->listPs;
    ASSERT_FALSE(dusts.empty());
    auto chipsOf = [](engine::ParticleSystem* dust) {
        engine::Transform* t = dust->transform()->Find(dust->gameObject()->name() + "Chips");
        return t ? t->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
    };
    for (const auto& dust : dusts) {
        ASSERT_NE(chipsOf(dust.Get()), nullptr);
        EXPECT_FALSE(chipsOf(dust.Get())->isPlaying()) << "no chips before any digging";
    }
    Press({540, 900});
    DragTo({540, 700});
    int together = 0, chipsAlive = 0;
    for (int i = 0; i < 4 * 60; ++i) {
        Frames(1);
        for (const auto& dust : dusts) {
            engine::ParticleSystem* chips = chipsOf(dust.Get());
            if (!dust->isPlaying()) continue;
            together += chips->isPlaying();
            chipsAlive = std::max(chipsAlive, chips->particleCount());
        }
    }
    EXPECT_GT(together, 30) << "the chips play while the dust does";
    EXPECT_GT(chipsAlive, 0);
    Release();
    Seconds(2.0);
    for (const auto& dust : dusts) {
        EXPECT_FALSE(dust->isPlaying());
        EXPECT_FALSE(chipsOf(dust.Get())->isPlaying());
    }
}

} // namespace
