#pragma once
// PanelWindow: an upgrade panel shown over the mine. Its object fills the screen: a dark backdrop that
// takes every press (so nothing under it digs or steers; a tap on it closes the panel) and the panel's
// card. Opening runs `onOpen` (the panel redraws its rows) and pops the card in; while open, `onRefresh`
// runs every half second of real time, so the rows follow money that comes in meanwhile.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class PanelWindow : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 0.5f;

    // Set in the scene.
    engine::Ref<engine::GameObject> card; // the panel itself, popped in on opening
    std::function<void()> onOpen;
    std::function<void()> onRefresh;

    void Open();
    void Close();
    bool isOpen() const;
    // Whether some panel is open: a finger on it is not on the mine, so the drill does not spin for it.
    static bool AnyOpen();

protected:
    void Update() override;
    void Awake() override;

private:
    float sinceRefresh_ = 0.0f;
    // Every window made, as handles that test false once their window is gone.
    static inline std::vector<engine::Ref<PanelWindow>> windows_;
};

} // namespace game
