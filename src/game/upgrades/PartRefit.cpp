/*
 * Changes a part's picture and tag, then carries the old collider's settings over to a new one.
 */
#include "game/upgrades/PartRefit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace game {

void RefitDiggingPart(engine::SpriteRenderer& renderer, const std::string& sprite, std::string_view tag) {
    engine::GameObject* part = renderer.gameObject();
    renderer.sprite = sprite;
    part->SetTag(std::string(tag));

    std::vector<engine::Vector2> points;
    // These values serve a part that has no polygon collider yet.
    float friction = 0.4f;
    float bounciness = 0.0f;
    bool trigger = false;
    if (auto* old = part->GetComponent<engine::PolygonCollider2D>()) {
        points = old->points();
        friction = old->friction();
        bounciness = old->bounciness();
        trigger = old->isTrigger();
        // Destruction waits for the end of the frame; disabled, it leaves the physics world now.
        old->SetEnabled(false);
        engine::Destroy(old);
    }
    // Fewer than three points make no polygon, so such an outline is passed over and the old
    // points stay.
    if (const engine::Sprite* picture = engine::SpriteLibrary::Find(sprite); picture && picture->outline.size() >= 3)
        points = picture->outline;
    // The old collider is still waiting for destruction, so the new one is set up through the
    // returned pointer, not by another GetComponent.
    auto* shape = part->AddComponent<engine::PolygonCollider2D>();
    shape->SetFriction(friction);
    shape->SetBounciness(bounciness);
    shape->SetIsTrigger(trigger);
    if (points.size() >= 3) shape->SetPoints(std::move(points));
}

} // namespace game
