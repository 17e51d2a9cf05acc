#pragma once
// GdprManager: the consent screen. The player says whether ads may be personalised (the data manager
// keeps the answer); closing the screen hands control back to whoever opened it.

#include "game/services/BrenmoorComponent.h"

#include <functional>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class GdprManager : public BrenmoorService<GdprManager, &BrenmoorManager::gdprManager> {
public:
    // Set in the scene.
    engine::GameObject* panelConsent = nullptr;
    engine::Text* textConsent = nullptr; // the toggle's caption

    // Opens the screen; `onClosed` runs once when it closes.
    void Show(std::function<void()> onClosed);
    void ToggleConsent();
    void Close();
    bool isShown() const;

private:
    void Refresh();
    std::function<void()> onClosed_;
};

} // namespace game
