// The level-complete chest in the mine.
#include "game/rewards/BoxLvlCompleted.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Tags.h"
#include "game/mine/TileController.h"
#include "game/mine/TileOre.h"
#include "game/rewards/AdsController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// A body resting on a cell touches its top edge; only a real overlap of a cell counts as inside it.
constexpr float kTouchSlack = 0.05f;
} // namespace

void BoxLvlCompleted::Start() {
    rotateZ = 0.0f;
    isClick = false;
    if (engine::GameObject* arrow = arrowUp.Get()) {
        engine::Ref<engine::GameObject> arrowRef = arrow;
        arrowTween_ = engine::TweenLocalMoveY(arrow->transform(), kArrowLowY, kArrowLegSeconds)
                          .SetEase(engine::Ease::InOutBack)
                          .SetLoops(kArrowLegs, engine::LoopType::Yoyo)
                          .OnComplete([arrowRef] {
                              if (arrowRef) arrowRef->SetActive(false);
                          });
    }
    PlaceWhereReachable();
    // Placed inside rock it must not be pushed out of it before the first step.
    HoldOrRelease();
}

void BoxLvlCompleted::PlaceWhereReachable() {
    const TileController* field = TileController::Instance;
    if (!field || !field->tilemap) return;
    const engine::Tilemap& map = *field->tilemap;
    const engine::BoundsInt bounds = map.cellBounds();
    if (bounds.size.y <= 0) return;
    // The chest stands on a cell's lower-left corner.
    const engine::Vector3 at = transform()->position();
    engine::Vector3Int cell = map.WorldToCell({at.x + 0.5f, at.y + 0.5f, 0.0f});
    const engine::Vector3Int placed = cell;
    // Over the field: into it, at the top of its column.
    cell.y = std::min(cell.y, bounds.yMax() - 1);
    // In rock nothing digs: up to the first cell that is not such rock.
    auto rock = [&](engine::Vector3Int c) {
        const auto* ore = map.GetTile<TileOre>(c);
        return ore && ore->typeOre == TypeTile::None;
    };
    while (cell.y < bounds.yMax() && rock(cell))
        ++cell.y;
    if (cell != placed) transform()->SetPosition({at.x, map.CellToWorld(cell).y, at.z});
}

void BoxLvlCompleted::Update() {
    rotateZ += engine::Time::deltaTime() * kRaysDegreesPerSecond;
    if (rotateZ > 360.0f) rotateZ = 0.0f;
    if (engine::GameObject* rays = decorEffectRotate.Get()) rays->transform()->SetLocalEulerAngles({0.0f, 0.0f, -rotateZ});
}

void BoxLvlCompleted::FixedUpdate() {
    HoldOrRelease();
}

bool BoxLvlCompleted::InsideUndugGround() const {
    const TileController* field = TileController::Instance;
    const engine::BoxCollider2D* shape = ground.Get();
    if (!field || !field->tilemap || !shape) return false;
    const engine::Tilemap& map = *field->tilemap;
    // The shape's box in the world (the chest never turns), a little inside its edges.
    const engine::Vector3 origin = shape->transform()->position();
    const engine::Vector3 scale = shape->transform()->lossyScale();
    const engine::Vector2 centre{origin.x + shape->offset().x * scale.x, origin.y + shape->offset().y * scale.y};
    const engine::Vector2 half{std::abs(shape->size().x * scale.x) * 0.5f - kTouchSlack,
                               std::abs(shape->size().y * scale.y) * 0.5f - kTouchSlack};
    if (half.x <= 0.0f || half.y <= 0.0f) return map.HasTile(map.WorldToCell({centre.x, centre.y, 0.0f}));
    const engine::Vector3Int low = map.WorldToCell({centre.x - half.x, centre.y - half.y, 0.0f});
    const engine::Vector3Int high = map.WorldToCell({centre.x + half.x, centre.y + half.y, 0.0f});
    for (int y = low.y; y <= high.y; ++y)
        for (int x = low.x; x <= high.x; ++x)
            if (map.HasTile({x, y, 0})) return true;
    return false;
}

void BoxLvlCompleted::HoldOrRelease() {
    engine::Rigidbody2D* rb = body.Get();
    if (!rb) return;
    held_ = InsideUndugGround();
    const engine::RigidbodyType2D want = held_ ? engine::RigidbodyType2D::Kinematic : engine::RigidbodyType2D::Dynamic;
    if (rb->bodyType() == want) return;
    rb->SetBodyType(want);
    if (held_) rb->SetVelocity({0.0f, 0.0f});
}

void BoxLvlCompleted::OnTriggerEnter2D(engine::Collider2D* other) {
    if (isClick || !other || !other->gameObject()->CompareTag(Tags::Drill)) return;
    isClick = true;
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::OpenBox);
    engine::Transform* shrinking = view ? view->transform() : transform();
    engine::TweenScale(shrinking, 0.0f, kShrinkSeconds).SetEase(engine::Ease::InOutBack).OnComplete([] {
        if (AdsController::Instance) AdsController::Instance->ShowPanelUIBoxLvlCompleted();
    });
    arrowTween_.Kill();
    if (engine::GameObject* arrow = arrowUp.Get()) {
        engine::KillTweens(arrow->transform());
        arrow->SetActive(false);
    }
    engine::Destroy(gameObject(), kDestroyDelay);
}

} // namespace game
