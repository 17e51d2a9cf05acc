#pragma once
// What an achievement counts: the thirteen ore kinds (with the numbers of TypeTile), fortune boxes opened
// and dynamite used. The numbers are fixed (there is no 14); the member's name is the event's tag that
// AchievementController::AddAndCheckAchiev takes ("Coal", "BoxFortune", "Dynamite").

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class TypeAchiev : int32_t {
    Dirt = 0,
    Stone = 1,
    Coal = 2,
    Iron = 3,
    Gold = 4,
    Diamond = 5,
    RedStone = 6,
    GreenStone = 7,
    PinkDiamond = 8,
    BlueDiamond = 9,
    BigStone = 10,
    BigCoal = 11,
    BigIron = 12,
    BoxFortune = 13,
    Dynamite = 15,
};

namespace detail {
// In the order of the members; the description templates follow the same order.
inline constexpr std::array<int32_t, 15> kTypeAchievValues = {0, 1, 2,  3,  4,  5,  6, 7,
                                                              8, 9, 10, 11, 12, 13, 15};
inline constexpr std::array<std::string_view, 15> kTypeAchievNames = {
    "Dirt",        "Stone",       "Coal",     "Iron",    "Gold",    "Diamond",    "RedStone", "GreenStone",
    "PinkDiamond", "BlueDiamond", "BigStone", "BigCoal", "BigIron", "BoxFortune", "Dynamite",
};
} // namespace detail

// The position of a kind among the fifteen (0 for Dirt .. 14 for Dynamite); -1 for a value that is no
// member.
constexpr int TypeAchievIndex(TypeAchiev type) {
    for (size_t i = 0; i < detail::kTypeAchievValues.size(); ++i)
        if (detail::kTypeAchievValues[i] == static_cast<int32_t>(type)) return static_cast<int>(i);
    return -1;
}

// The member's name ("BoxFortune" for TypeAchiev::BoxFortune); empty for a value that is no member.
constexpr std::string_view TypeAchievName(TypeAchiev type) {
    const int i = TypeAchievIndex(type);
    return i < 0 ? std::string_view{} : detail::kTypeAchievNames[static_cast<size_t>(i)];
}

// The member with this exact (case-sensitive) name, or nullopt.
constexpr std::optional<TypeAchiev> TypeAchievFromName(std::string_view name) {
    for (size_t i = 0; i < detail::kTypeAchievNames.size(); ++i)
        if (detail::kTypeAchievNames[i] == name) return static_cast<TypeAchiev>(detail::kTypeAchievValues[i]);
    return std::nullopt;
}

} // namespace game
