// The sound names' texts.
#include "game/foundation/AudioManagerType.h"

#include <array>

namespace game {

// Turns a sound into its text by using the enum value as an index, so the array must keep the
// enum's order: CarStartup = 9 is the tenth text.
std::string_view AudioManagerType::NameOf(Sound sound) {
    static constexpr std::array<std::string_view, kSoundCount> names = {
        "BtnClick",        "BackgroundMusic",
        "Purchase",        "Sale",
        "SaleDiamond",     "Dirt",
        "Shovel",          "Crunch",
        "LevelCompleted",  "CarStartup",
        "EngineWork",      "CrunchOre",
        "VacuumPump",      "CrunchStone",
        "CrunchCoal",      "ImpoveForAds",
        "OpenBox",         "DynamiteExplosion",
        "DrillHammerWork", "SparkStone",
        "GiveOre",         "GiveCash",
        "MagicEffect",
    };
    // A negative value becomes a huge index here, so the one comparison below catches both ends.
    const auto index = static_cast<size_t>(sound);
    return index < names.size() ? names[index] : std::string_view{};
}

} // namespace game
