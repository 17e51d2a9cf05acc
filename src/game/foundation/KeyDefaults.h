#pragma once
// The default of every key of the store: the value a read passes and so the value a fresh install sees.
// Each constant is named after the key's constant in Tags (formatted keys after their prefix) and its
// type is the key's kind: int, float, or text (std::string_view). Booleans are ints 0 and 1.
//
//   PlayerPrefs::GetInt(Tags::Balance, KeyDefaults::Balance)
//   PlayerPrefs::GetFloat(Tags::Key(Tags::DepthDrillY, level), KeyDefaults::DepthDrillY)

#include <string_view>

namespace game {

struct KeyDefaults {
    KeyDefaults() = delete;

    // Wallets.
    static constexpr int Balance = 750;
    static constexpr int BalanceGem = 0;

    // Levels: the selection, "Level_n" (completed), "SaveTileItem_n" (dug cells, a JSON list),
    // "DepthDrillX_n" / "DepthDrillY_n" (the drill's place), "Box_n_k" (fortune box opened), "Gem_n_k" (gem
    // pickup taken).
    static constexpr int SelectedLevel = 0;
    static constexpr int LevelCompleted = 0;
    static constexpr std::string_view SaveTileItem = "";
    static constexpr float DepthDrillX = 0.0f;
    static constexpr float DepthDrillY = 1.0f; // the drill starts above the field
    static constexpr int Tutorial = 0;
    static constexpr int Box = 0;
    static constexpr int Gem = 0;

    // The drill shop, the drill cells and the jackhammer.
    static constexpr int Engine = 1;
    static constexpr int DrillHammer = 1;
    static constexpr int Rope = 1;
    static constexpr int Car = 1;
    static constexpr int Cell1 = 1;
    static constexpr int Cell2 = 0;
    static constexpr int Cell3 = 1;
    static constexpr int Cell4 = 0;
    static constexpr int Cell5 = 1;
    static constexpr int AvaibleDrillHammer = 0;
    static constexpr int AvaibleTutorDrillHammer = 0;
    static constexpr int Dynamite = 0;
    static constexpr int CountOreTruck = 0; // nothing writes it

    // Settings.
    static constexpr int Sound = 1;
    static constexpr int Music = 1;

    // Achievements (a JSON list) and the world map's islands ("IslandOpen_i").
    static constexpr std::string_view Achievements = "";
    static constexpr int AchievCurrentGroup = 0;
    static constexpr int IslandOpen = 0;

    // The city.
    static constexpr int CityTutorial = 0;
    static constexpr int StackMax = 0;
    static constexpr int SpeedMax = 0;
    static constexpr int Worker2 = 0;
    static constexpr int Worker1Lvl = 0;
    static constexpr int Worker2Lvl = 0;
    static constexpr int FactoryDiamondMaxOre = 0;
    static constexpr int FactoryDiamondSpeed = 0;
    static constexpr std::string_view FactoryDiamondOutput = ""; // a JSON list of refined ore names
    static constexpr std::string_view StockOres = "";            // a JSON list of ore kinds by number
    static constexpr int BalanceCash = 0;
    static constexpr int AreaBought = 0; // area + "_buy"
    static constexpr int AreaPaid = 0;   // area: money paid in so far
};

} // namespace game
