// The process-wide sound pause flag.
#include "engine/input/AudioListener.h"

namespace engine {

namespace {
bool paused = false;
}

bool AudioListener::pause() {
    return paused;
}
void AudioListener::SetPause(bool value) {
    paused = value;
}

} // namespace engine
