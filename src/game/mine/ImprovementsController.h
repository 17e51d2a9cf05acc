#pragma once
// ImprovementsController: the dynamite stock of the mine. It keeps the number of sticks (written through to
// the store under "Dynamite"), shows the dynamite button while there are any, and switches the drill into
// and out of dynamite mode. Reachable through Instance while it lives.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class ImprovementsController : public engine::Component {
public:
    static inline ImprovementsController* Instance = nullptr;

    // Set in the scene.
    engine::Ref<engine::GameObject> btnDynamite;         // shown only while sticks are owned
    engine::Ref<engine::Text> countDynamiteText;         // the number of sticks
    engine::Ref<engine::GameObject> panelTopDynamiteBtn; // fire and cancel, while dynamite is selected

    int countDynamite = 0;

    // Adds sticks (rewards).
    void AddDynamite(int count);
    // Uses one stick; the last one returns the drill to its drill head.
    void SubtractDynamite();
    // Bound to the dynamite button and the cancel button.
    void SelectDynamite();
    void CancelDynamite();
    void UpdateUIDynamite();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace game
