// MakeArt: paints each group of sprites once and remembers their names, so later calls cost a lookup.
#include "content/art/Art.h"

#include "content/art/ArtParts.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <string>
#include <vector>

namespace content {

namespace {

// Keeps the sprite library filled with the painted pictures. The name list lives as long as the
// program, and MakeArt checks it against the library: a single missing name makes it paint every
// group again.
std::vector<std::string>& Made() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

void MakeArt() {
    std::vector<std::string>& made = Made();
    // The empty test is needed because all_of is true for an empty list, which would skip the very
    // first painting.
    if (!made.empty() && std::all_of(made.begin(), made.end(), [](const std::string& n) {
            return engine::SpriteLibrary::Find(n) != nullptr;
        }))
        return;
    // Taken before painting, so that only sprites with a later generation are remembered as made
    // here.
    const uint64_t start = engine::SpriteLibrary::generation();
    art::AddTileArt();
    art::AddOreArt();
    art::AddVehicleArt();
    art::AddPropArt();
    art::AddSurfaceArt();
    art::AddHaulageArt();
    art::AddUiArt();
    art::AddIconArt();
    art::AddUpgradeArt();
    art::AddEffectArt();
    art::AddRewardArt();
    art::AddWheelArt();
    art::AddAchievementArt();
    art::AddIslandArt();
    art::AddLevelMapArt();
    art::AddGemArt();
    made.clear();
    for (const std::string& name : engine::SpriteLibrary::Names())
        if (engine::SpriteLibrary::GenerationOf(name) > start) made.push_back(name);
}

} // namespace content
