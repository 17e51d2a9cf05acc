// Interface tweens: anchored positions, colours and fills reach their ends and leave the rest alone.
#include "support/UiScene.h"

#include "engine/render/Renderers.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

// Runs tweens on boxes of a HUD canvas and a world sprite, stepping frames and reading the fields
// they drive. Sixty frames make one second, so Frames(30) is half a second. The checks fall while
// a tween waits or runs, and once it has ended.
class UiTweens : public ui_testing::UiFixture {};

TEST_F(UiTweens, AnchoredPositionAxesAndFillReachTheirEndsOnTime) {
    auto* box = ui_testing::Box("box", ui_testing::MakeCanvas("hud")->transform(), {100, 200, 50, 50});
    auto* rect = box->GetComponent<RectTransform>();
    auto* image = box->GetComponent<Image>();
    TweenAnchorPosX(rect, 400, 0.5f).SetDelay(0.5f);
    TweenFillAmount(image, 0.25f, 1.0f).SetEase(Ease::Linear);
    rect->anchoredPosition.y = 300; // moved before the tween starts: its start is read when it plays
    Frames(30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 100);
    // Halfway through the linear second: 1 - 0.75 * 0.5 = 0.625. A frame moves the fill by 0.0125,
    // so the tolerance allows one frame of slack.
    EXPECT_NEAR(image->fillAmount(), 0.625f, 0.02f);
    Frames(30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 400);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 300) << "the X tween leaves y alone";
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);

    TweenAnchorPos(rect, {0, 0}, 0.25f);
    Frames(15);
    EXPECT_EQ(rect->anchoredPosition, Vector2(0, 0));
}

TEST_F(UiTweens, FadeKeepsTheColourAndATweenOfADestroyedGraphicStops) {
    auto* box = ui_testing::Box("box", ui_testing::MakeCanvas("hud")->transform(), {0, 0, 10, 10});
    auto* image = box->GetComponent<Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    TweenFade(image, 0.0f, 0.5f);
    Frames(30);
    EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));

    auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    bool completed = false;
    TweenColor(sprite, Color::Black(), 1.0f).OnComplete([&] { completed = true; });
    Frames(10);
    Destroy(sprite->gameObject());
    // With the ten frames before, this passes the tween's 60-frame length; a shorter wait would
    // leave the flag false even for a live tween.
    Frames(60);
    EXPECT_FALSE(completed);
}

} // namespace
