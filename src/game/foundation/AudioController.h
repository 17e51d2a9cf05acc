#pragma once
// AudioController: the sound settings panel. Two toggles switch sound effects and music on and off; each
// shows its state with its pair of pictures and stores it ("Sound", "Music": 1 = on, 0 = off). The panel
// also forwards the click and play calls of its buttons to the sound manager, when there is one. In the
// menu the toggles also reach the level map: its clicks follow the sound toggle, and the music toggle
// plays or stops the map's own music (which it has only while no sound manager runs).

#include "engine/core/Component.h"
#include "game/foundation/AudioManagerType.h"

#include <string>
#include <string_view>

namespace engine {
class Image;
}

namespace game {

class AudioController : public engine::Component {
public:
    // The four toggle pictures (sprite names) and the two toggle images.
    std::string soundOn, soundOff, musicOn, musicOff;
    engine::Image* soundSetting = nullptr;
    engine::Image* musicSetting = nullptr;

    int soundStatus = 1;
    int musicStatus = 1;

    void ChangeSound();
    void ChangeMusic();

    void PlayClick();
    void Play(AudioManagerType::Sound name);
    void Play(std::string_view name);
    void PlayOrPauseBgMusic(bool isPlay);

protected:
    void Start() override;

private:
    void ShowStatus();
};

} // namespace game
