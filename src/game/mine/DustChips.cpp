// Chips that fly while the dust they go with flies.
#include "game/mine/DustChips.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void DustChips::LateUpdate() {
    auto* chips = GetComponent<engine::ParticleSystem>();
    if (!chips) return;
    const bool on = dust && dust->isPlaying();
    if (on && !chips->isPlaying()) chips->Play();
    if (!on && chips->isPlaying()) chips->Stop();
}

} // namespace game
