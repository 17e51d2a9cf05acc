#pragma once
// The ore kinds of the tile field. The numbers are fixed: the city stock saves kinds by number, and an
// ore piece carries its kind's name as its object tag.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class TypeTile : int32_t {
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
    None = 13, // a tile that cannot be dug
};

namespace detail {
inline constexpr std::array<std::string_view, 14> kTypeTileNames = {
    "Dirt",       "Stone",       "Coal",        "Iron",     "Gold",    "Diamond", "RedStone",
    "GreenStone", "PinkDiamond", "BlueDiamond", "BigStone", "BigCoal", "BigIron", "None",
};
} // namespace detail

// The member's name ("Gold" for TypeTile::Gold); empty for a value that is no member.
constexpr std::string_view TypeTileName(TypeTile type) {
    const auto i = static_cast<int32_t>(type);
    return i >= 0 && i < static_cast<int32_t>(detail::kTypeTileNames.size()) ? detail::kTypeTileNames[i]
                                                                             : std::string_view{};
}

// The member with this exact (case-sensitive) name, or nullopt.
constexpr std::optional<TypeTile> TypeTileFromName(std::string_view name) {
    for (size_t i = 0; i < detail::kTypeTileNames.size(); ++i)
        if (detail::kTypeTileNames[i] == name) return static_cast<TypeTile>(i);
    return std::nullopt;
}

// The member with this number (a saved kind), or nullopt when the number is no member.
constexpr std::optional<TypeTile> TypeTileFromValue(int32_t value) {
    if (value < 0 || value >= static_cast<int32_t>(detail::kTypeTileNames.size())) return std::nullopt;
    return static_cast<TypeTile>(value);
}

} // namespace game
