// A sprite's frames cycling while its animator runs, and standing still while it is stopped.
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderers.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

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
    Seconds(0.2);
    EXPECT_EQ(sprite->sprite, "a") << "round again after the last";
    anim->SetEnabled(false);
    Seconds(0.5);
    EXPECT_EQ(sprite->sprite, "a") << "a stopped animator holds the picture";
    anim->speed = 2.0f;
    anim->SetEnabled(true);
    Seconds(0.05);
    EXPECT_EQ(sprite->sprite, "b") << "twice as fast";
}

} // namespace
