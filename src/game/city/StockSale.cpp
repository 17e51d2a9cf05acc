// The sale dock: loading the car, the sale, the car's round trip and the shelf.
#include "game/city/StockSale.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/city/FactoryDiamondOutput.h"
#include "game/city/StockOre.h"
#include "game/foundation/Tags.h"

#include <string>

namespace game {

namespace {

// Takes ores in through PutOre, which sends each to the car or the shelf. A landing in a full car
// reaches CheckCarFull, which pays out the load and starts the chain DriveTo, ReturnCar, DriveTo,
// CarArrived. CarArrived calls CheckAvailableOres, which refills the car from the shelf and may
// start the next round. isCarWay closes the car to new ores for that whole chain, and
// cursorLastOre has to move in step with oreItems.
const engine::Quaternion kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// A tag outside these five counts as raw in CheckCarFull and is paid through stockOre.
bool IsRefined(const std::string& tag) {
    return tag == Tags::DiamondRefined || tag == Tags::RedStoneRefined || tag == Tags::GreenStoneRefined ||
           tag == Tags::PinkDiamondRefined || tag == Tags::BlueDiamondRefined;
}

} // namespace

void StockSale::Awake() {
    listCellOre.clear();
    engine::Transform* self = transform();
    // Child 1 is neither holder nor place. With 27 children i runs from 2 to 26, giving 25 places;
    // with fewer the list is shorter and ShelfPlaceOf falls back to the origin.
    for (int i = 2; i < 2 + kShelfPlaces && i < self->childCount(); ++i) listCellOre.push_back(self->GetChild(i));
    shelfHolder_ = self->childCount() > 0 ? self->GetChild(0)->gameObject() : nullptr;
    listCellCarOre.clear();
    carHolder_ = nullptr;
    if (carCellsPos) {
        for (int i = 1; i < carCellsPos->childCount(); ++i) listCellCarOre.push_back(carCellsPos->GetChild(i));
        carHolder_ = carCellsPos->childCount() > 0 ? carCellsPos->GetChild(0)->gameObject() : carCellsPos->gameObject();
    }
}

engine::Transform* StockSale::ShelfHolder() const {
    return shelfHolder_ ? shelfHolder_->transform() : transform();
}

engine::Transform* StockSale::CarHolder() const {
    return carHolder_ ? carHolder_->transform() : transform();
}

void StockSale::Update() {
    if (isCarWay) StartWheel();
}

engine::Vector3 StockSale::ShelfPlaceOf(const ShelfCursor& cursor) const {
    engine::Vector3 place{0.0f};
    if (cursor.x >= 0 && static_cast<size_t>(cursor.x) < listCellOre.size() && listCellOre[cursor.x])
        place = listCellOre[static_cast<size_t>(cursor.x)]->localPosition();
    // The row shift also applies to the fallback origin. Cursor x = 3, y = 2 gives place 3 moved
    // back by 2 * 0.5 = 1.0 in z.
    place.z -= kRowDepth * static_cast<float>(cursor.y);
    return place;
}

engine::Vector3 StockSale::GetPosCellCar() const {
    // Counts the ore just appended, so LoadIntoCar must add it to carLoadOres first: the first ore
    // gives k = 1 and place 0.
    const size_t k = carLoadOres.size();
    if (k >= 1 && k <= listCellCarOre.size() && listCellCarOre[k - 1]) return listCellCarOre[k - 1]->localPosition();
    return engine::Vector3(0.0f);
}

void StockSale::UpdateCarLoadUI() {
    if (carLoadText) carLoadText->text = std::to_string(carLoadOres.size()) + "/" + std::to_string(maxCarLoad);
}

void StockSale::StartWheel() {
    const engine::Quaternion turn = glm::angleAxis(glm::radians(10.0f), engine::Vector3(1.0f, 0.0f, 0.0f));
    // Multiplying on the right turns the wheel about its own axis, whatever its present rotation.
    for (engine::Transform* wheel : {carWheel1, carWheel2})
        if (wheel) wheel->SetLocalRotation(wheel->localRotation() * turn);
}

void StockSale::LoadIntoCar(engine::GameObject* ore, bool checkFullOnLanding) {
    // The ore takes up its room before it lands, so the next PutOre already counts it while the
    // jump is running.
    carLoadOres.emplace_back(ore);
    engine::KillTweens(ore->transform()); // whoever moved it last lets go
    // The parent is set before the jump starts, because the jump's target is a local position
    // under that parent.
    ore->transform()->SetParent(CarHolder(), true);
    ore->transform()->SetRotation(kNoRotation);
    engine::TweenLocalJump(ore->transform(), GetPosCellCar(), 2.0f, 1, 1.0f)
        .SetTarget(this)
        .OnComplete([this, checkFullOnLanding] {
            // Ores from the shelf need no check on landing: CheckAvailableOres tests for a full
            // car itself.
            if (checkFullOnLanding)
                CheckCarFull();
            else
                UpdateCarLoadUI();
        });
}

void StockSale::PutOre(engine::GameObject* ore) {
    if (!ore) return;
    // Both tests are needed: ReturnCar empties carLoadOres while the car is still on the road, so
    // the count alone would let ores in too early.
    if (!isCarWay && static_cast<int64_t>(carLoadOres.size()) < maxCarLoad) {
        LoadIntoCar(ore, true);
        UpdateCarLoadUI();
        return;
    }
    oreItems.emplace_back(ore);
    engine::KillTweens(ore->transform());
    ore->transform()->SetParent(ShelfHolder(), true);
    ore->transform()->SetRotation(kNoRotation);
    // The cursor names the next free place, so it is read here and advanced afterwards.
    engine::TweenLocalJump(ore->transform(), ShelfPlaceOf(cursorLastOre), 2.0f, 1, 0.5f);
    cursorLastOre.Advance(kShelfPlaces, kShelfLastRow);
}

void StockSale::CheckCarFull() {
    if (isCarWay || static_cast<int64_t>(carLoadOres.size()) < maxCarLoad) return;
    // Set before the payment, so that landings of other ores from the same load return above and
    // the load is sold once.
    isCarWay = true;

    std::vector<engine::GameObject*> refined;
    std::vector<engine::GameObject*> raw;
    for (const auto& ref : carLoadOres) {
        engine::GameObject* ore = ref.Get();
        // An ore that no longer exists is not paid for, though its entry still counted towards the
        // full load.
        if (!ore) continue;
        (IsRefined(ore->tag()) ? refined : raw).push_back(ore);
    }
    if (!raw.empty() && stockOre) stockOre->SaleOre(raw);
    // Refined ores go unpaid while the output is missing or hidden; it keeps them recorded.
    if (!refined.empty() && factoryDiamondOutput && factoryDiamondOutput->gameObject()->activeInHierarchy())
        factoryDiamondOutput->SaleOre(refined);
    UpdateCarLoadUI();

    if (audioSourceCar) {
        // The previous round left the pitch at 1.25, so it is reset for the cash sound. The start
        // sound follows at 0.5 s with the pitch raised again, and the source's own clip at 1 s.
        audioSourceCar->pitch = 1.0f;
        audioSourceCar->PlayOneShot(purchaseCashSound);
        const engine::Ref<engine::AudioSource> source(audioSourceCar);
        const std::shared_ptr<engine::AudioClip> engineSound = startEngineSound;
        engine::DelayedCall(this, 0.5f, [source, engineSound] {
            if (!source) return;
            source->pitch = 1.25f;
            source->PlayOneShot(engineSound);
        });
        audioSourceCar->PlayDelayed(1.0f);
    }
    if (psCashSaleCar) psCashSaleCar->Play();

    DriveTo(kRoadEndX, 4.0f, 0.0f, [this] { ReturnCar(); });
}

void StockSale::DriveTo(float x, float seconds, float delay, std::function<void()> arrived) {
    // Each branch hands `arrived` over once. For the return trip the branch without a car waits 5
    // + 5 = 10 s.
    if (carPos) {
        engine::TweenLocalMoveX(carPos, x, seconds)
            .SetEase(engine::Ease::InOutCubic)
            .SetDelay(delay)
            .SetTarget(this)
            .OnComplete(std::move(arrived));
    } else {
        engine::DelayedCall(this, delay + seconds, std::move(arrived));
    }
}

void StockSale::ReturnCar() {
    // The sold ores ride along until the car reaches the road's end. Clearing the list afterwards
    // gives CheckAvailableOres an empty car to fill.
    for (const auto& ore : carLoadOres) engine::Destroy(ore);
    carLoadOres.clear();
    UpdateCarLoadUI();
    if (carPos) {
        const engine::Vector3 at = carPos->position();
        // The car changes ends 10 units lower and is lifted back after 0.25 s: y = 2 becomes -8,
        // then 2 again. The lift also writes x, so it has to happen before the drive back begins
        // at 5 s.
        carPos->SetPosition({kRoadStartX, at.y - 10.0f, at.z});
        const engine::Ref<engine::GameObject> car(carPos->gameObject());
        engine::DelayedCall(this, 0.25f, [car] {
            if (!car) return;
            engine::Transform* t = car->transform();
            const engine::Vector3 now = t->position();
            t->SetPosition({kRoadStartX, now.y + 10.0f, now.z});
        });
    }
    DriveTo(kDockX, 5.0f, 5.0f, [this] { CarArrived(); });
}

void StockSale::CarArrived() {
    // Cleared before the shelf is loaded, because CheckCarFull does nothing while it is set.
    isCarWay = false;
    if (audioSourceCar) audioSourceCar->Stop();
    CheckAvailableOres();
}

void StockSale::CheckAvailableOres() {
    if (oreItems.empty()) return;
    const size_t waiting = oreItems.size();
    // With 20 ores waiting and room for 15, the loop loads 15, sends the car off and leaves 5;
    // with 7 it loads them all and the car stays.
    for (size_t i = 0; i < waiting && !oreItems.empty(); ++i) {
        if (static_cast<int64_t>(carLoadOres.size()) < maxCarLoad) {
            engine::GameObject* ore = oreItems.back().Get();
            oreItems.pop_back();
            // Steps back once for each entry removed, even when its ore is gone, so the cursor
            // keeps naming the first free place.
            cursorLastOre.StepBack(kShelfPlaces);
            if (ore) LoadIntoCar(ore, false);
        }
        if (static_cast<int64_t>(carLoadOres.size()) >= maxCarLoad) {
            CheckCarFull();
            break;
        }
    }
}

} // namespace game
