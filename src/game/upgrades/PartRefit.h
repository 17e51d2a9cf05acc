#pragma once
// Refitting a digging part of the drill after an upgrade: its picture and tag change, and its collision
// shape is replaced by a new one fitted to the new picture, so what digs is what the player sees.

#include <string>
#include <string_view>

namespace engine {
class SpriteRenderer;
}

namespace game {

// Puts `sprite` and `tag` on the part that `renderer` draws and gives it a new polygon shape: the
// sprite's outline, or the old shape's points when the picture has no outline. The old shape stops
// touching anything at once (it is disabled before it is destroyed), and the new one keeps its friction,
// bounciness and trigger setting.
void RefitDiggingPart(engine::SpriteRenderer& renderer, const std::string& sprite, std::string_view tag);

} // namespace game
