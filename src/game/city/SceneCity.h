#pragma once
// SceneCity: the switch between the two views of a mine visit. The mine scene loads the city on top of
// itself when it starts (additively; the city runs unseen); the city button shows the city half a second
// later, once the mine camera has begun to glide up, and the mine button goes back at once. The view is
// not stored: every mine scene starts in the mine view.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

class CameraController;
class DrillController;

class SceneCity : public engine::Component {
public:
    // The city's build index.
    static constexpr int kCityScene = 3;
    // The mine's build index, made active again in the mine view.
    static constexpr int kMineScene = 2;
    // Game seconds between the city button and the city view, while the mine camera starts its glide.
    static constexpr float kSwitchDelay = 0.5f;

    // Set in the scene.
    engine::Ref<CameraController> m_Camera;
    engine::Ref<engine::GameObject> m_joystick;            // the mine's play area and stick
    engine::Ref<engine::GameObject> panelSelectToolsUI;    // the tool buttons
    engine::Ref<DrillController> drillController;
    engine::Ref<engine::GameObject> dynamiteUseUI;         // the dynamite button
    engine::Ref<engine::GameObject> dynamiteTopExploseUI;  // fire and cancel, while dynamite is selected
    engine::Ref<engine::Button> scrollUp;                  // up to the city
    engine::Ref<engine::Button> scrollDown;                // down to the mine

    // Starts the additive load of the city and waits for it; a load already under way is waited for,
    // never doubled.
    engine::Routine LoadSceneCity();
    // Bound to scrollUp and scrollDown.
    void ChangeSceneIdle();
    void ChangeSceneMine();

    // Whether the city view is shown (the city loaded and made active by ChangeSceneIdle).
    bool isCityView() const { return isCityView_; }
    bool isLoading() const { return isLoading_; }

protected:
    void Start() override;

private:
    void ShowCityView();
    static bool CityLoaded();

    bool isLoading_ = false;
    bool isCityView_ = false;
};

} // namespace game
