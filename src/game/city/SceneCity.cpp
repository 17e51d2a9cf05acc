// The view switch between the mine and the city.
#include "game/city/SceneCity.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "game/city/CameraCityController.h"
#include "game/mine/CameraController.h"
#include "game/mine/DrillController.h"
#include "game/mine/ImprovementsController.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool value) {
    if (button) button->interactable = value;
}

} // namespace

void SceneCity::Start() {
    SetInteractable(scrollUp, true);
    SetInteractable(scrollDown, false);
    StartRoutine(LoadSceneCity());
}

bool SceneCity::CityLoaded() {
    return engine::SceneManager::GetSceneByBuildIndex(kCityScene).isLoaded;
}

engine::Routine SceneCity::LoadSceneCity() {
    if (CityLoaded()) co_return;
    if (isLoading_) {
        // A press of the city button while the first load runs waits for that load.
        while (isLoading_) co_await engine::Wait::NextFrame();
        co_return;
    }
    isLoading_ = true;
    const auto load = engine::SceneManager::LoadSceneAsync(kCityScene, engine::LoadSceneMode::Additive);
    while (load && !load->isDone()) co_await engine::Wait::NextFrame();
    isLoading_ = false;
}

void SceneCity::ChangeSceneIdle() {
    if (m_Camera) m_Camera->focusOnDrill = false;
    engine::DelayedCall(this, kSwitchDelay, [ref = engine::Ref<SceneCity>(this)] {
        if (ref) ref->ShowCityView();
    });
}

void SceneCity::ShowCityView() {
    SetInteractable(scrollDown, true);
    SetInteractable(scrollUp, false);

    auto* stock = ImprovementsController::Instance;
    const bool hasDynamite = stock && stock->countDynamite > 0;
    // A selected stick is put away first: putting it away takes the drill head back in hand, and the
    // tool in hand is the one the drill parks while the player is in the city.
    if (hasDynamite && dynamiteTopExploseUI && dynamiteTopExploseUI->activeSelf()) stock->CancelDynamite();

    if (CityLoaded()) {
        engine::SceneManager::SetActiveScene(kCityScene);
        Show(panelSelectToolsUI, false);
        if (CameraCityController::Instance) CameraCityController::Instance->OnEnableCamera();
        if (m_Camera) m_Camera->gameObject()->SetActive(false);
        Show(m_joystick, false);
        if (drillController) drillController->DisableTools();
        isCityView_ = true;
    } else {
        StartRoutine(LoadSceneCity());
        Show(m_joystick, false);
    }
    if (hasDynamite) Show(dynamiteUseUI, false);
}

void SceneCity::ChangeSceneMine() {
    engine::SceneManager::SetActiveScene(kMineScene);
    Show(panelSelectToolsUI, true);
    SetInteractable(scrollDown, false);
    SetInteractable(scrollUp, true);
    if (drillController) drillController->EnableTools();
    if (CameraCityController::Instance) {
        CameraCityController::Instance->OnDisableCamera();
        if (m_Camera) {
            m_Camera->gameObject()->SetActive(true);
            m_Camera->focusOnDrill = true;
        }
        Show(m_joystick, true);
    }
    isCityView_ = false;
    if (auto* stock = ImprovementsController::Instance; stock && stock->countDynamite > 0) Show(dynamiteUseUI, true);
}

} // namespace game
