// A sprite's frames cycling while its animator runs, and standing still while it is stopped.
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using engine::GameObject;

// Plays a three-picture animation in a small scene and checks which picture the renderer holds as
// time passes. Each scene puts a SpriteRenderer, an Animator and a SpriteAnimation on one object,
// and the animation is handed its animator by pointer. The scene's build function fills in the
// test's local pointers, so they are used after LoadScene returns. One test follows ordinary
// timing and a stop, the other feeds in extreme speeds and frame rates.
class SpriteAnimationTest : public testing_support::EngineFixture {};

TEST_F(SpriteAnimationTest, FramesRunWithTheAnimatorAndStopWhereItStops) {
    engine::SpriteRenderer* sprite = nullptr;
    engine::Animator* anim = nullptr;
    LoadScene(0, "belt", [&](engine::Scene&) {
        GameObject* belt = GameObject::Create("belt");
        sprite = belt->AddComponent<engine::SpriteRenderer>();
        anim = belt->AddComponent<engine::Animator>();
        auto* run = belt->AddComponent<engine::SpriteAnimation>();
        run->frames = {"a", "b", "c"};
        run->framesPerSecond = 10.0f;
        run->animator = anim;
    });
    Frames(1);
    EXPECT_EQ(sprite->sprite, "a");
    Seconds(0.15); // 1.5 frames of the animation
    EXPECT_EQ(sprite->sprite, "b");
    // Two more frames bring the position to 3.5, which wraps past the third picture to index 0.
    Seconds(0.2);
    EXPECT_EQ(sprite->sprite, "a") << "round again after the last";
    anim->SetEnabled(false);
    // Had it kept running, five more frames would give 8.5, index 2, and the picture would be "c".
    Seconds(0.5);
    EXPECT_EQ(sprite->sprite, "a") << "a stopped animator holds the picture";
    anim->speed = 2.0f;
    anim->SetEnabled(true);
    // At speed 2 this is one whole frame, from 3.5 to 4.5, so index 1.
    Seconds(0.05);
    EXPECT_EQ(sprite->sprite, "b") << "twice as fast";
}

// Whatever an animator's speed or the frame rate holds, the picture stays one of the frames: an infinite
// or NaN step once turned into frame INT_MIN.
TEST_F(SpriteAnimationTest, NoSpeedOrFrameRatePicksAFrameOutsideTheList) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float speed;
        float framesPerSecond;
    };
    // Some values are harmless until multiplied: 3e38 times 10 is past the largest float. Negative
    // ones run backwards, where a plain C++ remainder would give a negative index.
    const Case cases[] = {
        {inf, 10},   {-inf, 10},          {nan, 10},       {1e30f, 10},   {-1e30f, 10},
        {3e38f, 10}, {2147483647.0f, 10}, {-2147483648.0f, 10}, {1, inf}, {1, nan},
        {1, 1e30f},  {1, 1e-40f},         {1, -10},        {-1, 10},      {1e-30f, 1e30f},
    };
    for (const Case& c : cases) {
        engine::SpriteRenderer* sprite = nullptr;
        engine::Animator* anim = nullptr;
        engine::SpriteAnimation* run = nullptr;
        LoadScene(0, "belt", [&](engine::Scene&) {
            GameObject* belt = GameObject::Create("belt");
            sprite = belt->AddComponent<engine::SpriteRenderer>();
            anim = belt->AddComponent<engine::Animator>();
            run = belt->AddComponent<engine::SpriteAnimation>();
            run->frames = {"a", "b", "c"};
            run->framesPerSecond = c.framesPerSecond;
            run->animator = anim;
        });
        anim->speed = c.speed;
        for (int i = 0; i < 5; ++i) {
            Frames(1);
            const std::string at = ::testing::PrintToString(c.speed) + " " + ::testing::PrintToString(c.framesPerSecond);
            EXPECT_GE(run->frame(), 0) << at;
            EXPECT_LT(run->frame(), 3) << at;
            EXPECT_TRUE(sprite->sprite == "a" || sprite->sprite == "b" || sprite->sprite == "c") << at;
        }
        // Back to a sane speed, it animates again.
        anim->speed = 1.0f;
        run->framesPerSecond = 10.0f;
        const std::string before = sprite->sprite;
        // One whole frame, so the picture must change. It could not if an infinite or NaN position
        // had been kept from the steps above.
        Seconds(0.1);
        EXPECT_NE(sprite->sprite, before) << c.speed << " " << c.framesPerSecond;
    }
}

} // namespace
