// The dynamite stock.
#include "game/mine/ImprovementsController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/Tags.h"
#include "game/mine/DrillController.h"

#include <string>

namespace game {

// Keeps the stick count in step between memory, the store and the screen: Start loads it, and each
// later change is stored and then drawn. Selecting and cancelling switch only the tool and the
// panel, and leave the count alone.
void ImprovementsController::Awake() {
    Instance = this;
}

void ImprovementsController::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

void ImprovementsController::Start() {
    countDynamite = engine::PlayerPrefs::GetInt(Tags::Dynamite, KeyDefaults::Dynamite);
    if (countDynamite < 0) {
        engine::Debug::LogWarning("ImprovementsController: the stored number of dynamite sticks (" +
                                  std::to_string(countDynamite) + ") is below zero; read as " +
                                  std::to_string(KeyDefaults::Dynamite));
        countDynamite = KeyDefaults::Dynamite;
    }
    UpdateUIDynamite();
}

void ImprovementsController::AddDynamite(int count) {
    // A negative count would be replaced by the default at the next Start, so the sum must not
    // wrap past the int limit.
    countDynamite = SaturatingAdd(countDynamite, count);
    engine::PlayerPrefs::SetInt(Tags::Dynamite, countDynamite);
    UpdateUIDynamite();
}

void ImprovementsController::SubtractDynamite() {
    // Keeps the count from going below zero; with no stock the tool and the panel stay as they are
    // too.
    if (countDynamite <= 0) return;
    --countDynamite;
    engine::PlayerPrefs::SetInt(Tags::Dynamite, countDynamite);
    UpdateUIDynamite();
    // From 1 stick the count is now 0, so dynamite mode ends and its panel closes; from 2 it is 1
    // and dynamite stays selected.
    if (countDynamite <= 0 && DrillController::Instance) {
        DrillController::Instance->EnableDrill();
        if (panelTopDynamiteBtn) panelTopDynamiteBtn->SetActive(false);
    }
}

void ImprovementsController::SelectDynamite() {
    if (!DrillController::Instance) return;
    DrillController::Instance->EnableDynamite();
    if (panelTopDynamiteBtn) panelTopDynamiteBtn->SetActive(true);
}

void ImprovementsController::CancelDynamite() {
    if (panelTopDynamiteBtn) panelTopDynamiteBtn->SetActive(false);
    if (DrillController::Instance) DrillController::Instance->EnableDrill();
}

void ImprovementsController::UpdateUIDynamite() {
    if (countDynamiteText) countDynamiteText->text = std::to_string(countDynamite);
    if (btnDynamite) btnDynamite->SetActive(countDynamite > 0);
}

} // namespace game
