// The refinery's input: the shelf, the batches and the progress bar.
#include "game/city/FactoryDiamond.h"

#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/city/FactoryDiamondOutput.h"
#include "game/city/StockOre.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/upgrades/BuildUpdateValue.h"

#include <string>

namespace game {

namespace {
// Runs the refinery's input as a repeating cycle. PutOre fills the shelf, Update schedules a batch
// when ores wait, StartBatch moves ores from oreItems to loadOres and runs the bar, and
// FinishBatch turns them into output and lets the next cycle begin. isProcessRefining guards the
// whole cycle, while cursorLastOre has to move in step with oreItems so that it points at the next
// free place.
const engine::Quaternion kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);
} // namespace

void FactoryDiamond::Awake() {
    Instance = this;
    listCellOre.clear();
    engine::Transform* self = transform();
    // Starts at 1 because child 0 is the ores' parent, not a place.
    for (int i = 1; i <= kPlaces && i < self->childCount(); ++i) listCellOre.push_back(self->GetChild(i));
    shelfHolder_ = self->childCount() > 0 ? self->GetChild(0)->gameObject() : nullptr;
}

engine::Transform* FactoryDiamond::ShelfHolder() const {
    return shelfHolder_ ? shelfHolder_->transform() : transform();
}

void FactoryDiamond::Start() {
    const int speed = engine::PlayerPrefs::GetInt(Tags::FactoryDiamondSpeed, KeyDefaults::FactoryDiamondSpeed);
    const int capacity = engine::PlayerPrefs::GetInt(Tags::FactoryDiamondMaxOre, KeyDefaults::FactoryDiamondMaxOre);
    // The stored numbers are upgrade levels that have to be converted into seconds and a batch
    // size before use.
    timeRefining = BuildUpdateValue::GetFactoryDiamondValueUpdate(speed, Tags::FactoryDiamondSpeed);
    maxCountOre = BuildUpdateValue::GetFactoryDiamondValueUpdate(capacity, Tags::FactoryDiamondMaxOre);
    UpdateLoadText();
}

void FactoryDiamond::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

engine::Vector3 FactoryDiamond::PlaceOf(const ShelfCursor& cursor) const {
    engine::Vector3 place{0.0f};
    if (cursor.x >= 0 && static_cast<size_t>(cursor.x) < listCellOre.size() && listCellOre[cursor.x])
        place = listCellOre[static_cast<size_t>(cursor.x)]->localPosition();
    // The column gives the base position and the row pushes it back: row 2 lies 1.0 further along
    // negative z.
    place.z -= kRowDepth * static_cast<float>(cursor.y);
    return place;
}

void FactoryDiamond::PutOre(engine::GameObject* ore) {
    if (!ore || oreItems.size() >= static_cast<size_t>(kCapacity)) return;
    oreItems.emplace_back(ore);
    engine::KillTweens(ore->transform()); // the carrier's own moves of the ore end here
    ore->transform()->SetParent(ShelfHolder(), true);
    ore->transform()->SetRotation(kNoRotation);
    // Uses the cursor before it advances, so the ore lands on the place that was free until now.
    engine::TweenLocalJump(ore->transform(), PlaceOf(cursorLastOre), 1.0f, 1, 0.5f);
    cursorLastOre.Advance(kPlaces, kLastRow);
}

void FactoryDiamond::Update() {
    if (isProcessRefining || oreItems.empty()) return;
    // Set before the delay, not in StartBatch; otherwise Update would schedule another batch on
    // each frame of the waiting second.
    isProcessRefining = true;
    engine::DelayedCall(this, 1.0f, [this] { StartBatch(); });
}

void FactoryDiamond::StartBatch() {
    const size_t waiting = oreItems.size();
    for (size_t i = 0; i < waiting && !oreItems.empty(); ++i) {
        // The limit is a float, so a fraction admits one more ore: 2.5 lets in sizes 0, 1 and 2,
        // making a batch of three.
        if (static_cast<float>(loadOres.size()) >= maxCountOre) break;
        engine::GameObject* ore = oreItems.back().Get();
        oreItems.pop_back();
        cursorLastOre.StepBack(kPlaces);
        if (!ore) continue; // destroyed by something else: only its place is freed
        loadOres.emplace_back(ore);
        // The callback runs a second later, so it holds a Ref it can test in case the ore is gone
        // by then.
        engine::Ref<engine::GameObject> loaded(ore);
        auto hide = [this, loaded] {
            if (loaded) loaded->SetActive(false);
            UpdateLoadText();
        };
        engine::KillTweens(ore->transform()); // a drop still landing on the shelf
        if (factoryPos) {
            ore->transform()->SetParent(factoryPos, true);
            ore->transform()->SetRotation(kNoRotation);
            engine::TweenLocalMove(ore->transform(), engine::Vector3(0.0f), 1.0f)
                .SetEase(engine::Ease::InOutCubic)
                .SetTarget(this)
                .OnComplete(hide);
        } else {
            // With no travel point the ore stays in place and is hidden after the same second that
            // the move would take.
            engine::DelayedCall(this, 1.0f, hide);
        }
    }
    // The duration is read here, so a speed upgrade bought during a batch counts from the next
    // one. At 10 seconds the batch finishes 10.5 seconds after loading, delay included.
    engine::TweenFloat(this, 0.0f, kBarWidth, timeRefining, [this](float v) { OnUpdateUILoading(v); })
        .SetDelay(0.5f)
        .OnComplete([this] {
            OnUpdateUILoading(0.0f);
            FinishBatch();
        });
}

void FactoryDiamond::FinishBatch() {
    std::vector<engine::GameObject*> batch;
    for (const auto& ore : loadOres)
        if (ore) batch.push_back(ore.Get());
    // The stock gets the pointers before the loop below destroys the ores they refer to.
    if (stockOre) stockOre->SubtractOresFromList(batch);
    for (engine::GameObject* ore : batch) {
        // A refined ore that does not fit on a full output shelf is lost.
        if (factoryDiamondOutput && factoryDiamondOutput->oreItems.size() < static_cast<size_t>(kCapacity))
            factoryDiamondOutput->PutOre(ore->tag());
        engine::Destroy(ore);
    }
    loadOres.clear();
    UpdateLoadText();
    // Cleared last, once loadOres is empty, so the next batch starts from a clean count.
    isProcessRefining = false;
}

void FactoryDiamond::UpdateFactorySettings(float val, std::string_view tagUpdate) {
    if (tagUpdate == Tags::FactoryDiamondMaxOre) {
        maxCountOre = val;
        UpdateLoadText();
    } else if (tagUpdate == Tags::FactoryDiamondSpeed) {
        timeRefining = val;
    }
}

void FactoryDiamond::ShowPanelTutorUI() {
    if (!panelTutorFactoryUI) return;
    engine::Transform* panel = panelTutorFactoryUI->transform();
    // Shrunk before it is activated, so the panel does not appear at its old size first.
    panel->SetLocalScale(engine::Vector3(0.0f));
    panelTutorFactoryUI->SetActive(true);
    engine::TweenScale(panel, 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
}

void FactoryDiamond::OnUpdateUILoading(float val) {
    if (!fillProcessRefining) return;
    // Only width and height are driven; the depth set on the bar is kept.
    const float depth = fillProcessRefining->localScale().z;
    fillProcessRefining->SetLocalScale({val, kBarHeight, depth});
}

void FactoryDiamond::UpdateLoadText() {
    if (!loadOreText) return;
    // Counts the running batch, not the ores waiting on the shelf: one loaded ore with a limit of
    // 2 reads "1/2".
    loadOreText->text = std::to_string(loadOres.size()) + "/" + engine::ShortestText(maxCountOre);
}

} // namespace game
