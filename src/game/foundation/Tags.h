#pragma once
// The fixed texts of the game: keys of the persistent store and object tags share one class.
// Each constant's text equals its name, except LevelCompleted, which is "Level".

#include <charconv>
#include <string>
#include <string_view>

namespace game {

// Constants are std::string_view: usable in constant expressions, no start-up order to worry about,
// compared with == against std::string tags, and taken as keys by engine::PlayerPrefs directly.
// Build a formatted key with Key/BoxKey/GemKey (std::string(Tags::X) when a text has to be appended by hand).
struct Tags {
    Tags() = delete;

    // Keys of the store.
    static constexpr std::string_view Balance = "Balance";
    static constexpr std::string_view BalanceGem = "BalanceGem";
    static constexpr std::string_view SaveTileItem = "SaveTileItem"; // prefix: Key(SaveTileItem, level)
    static constexpr std::string_view DepthDrillX = "DepthDrillX";   // prefix: Key(DepthDrillX, level)
    static constexpr std::string_view DepthDrillY = "DepthDrillY";   // prefix: Key(DepthDrillY, level)
    static constexpr std::string_view CountOreTruck = "CountOreTruck";
    static constexpr std::string_view Cell1 = "Cell1";
    static constexpr std::string_view Cell2 = "Cell2";
    static constexpr std::string_view Cell3 = "Cell3";
    static constexpr std::string_view Cell4 = "Cell4";
    static constexpr std::string_view Cell5 = "Cell5";
    static constexpr std::string_view Engine = "Engine";
    static constexpr std::string_view Rope = "Rope";
    static constexpr std::string_view Car = "Car";
    static constexpr std::string_view DrillHammer = "DrillHammer";
    static constexpr std::string_view Tutorial = "Tutorial";
    static constexpr std::string_view Sound = "Sound";
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view SelectedLevel = "SelectedLevel";
    static constexpr std::string_view LevelCompleted = "Level";  // prefix: Key(LevelCompleted, level)
    static constexpr std::string_view IslandOpen = "IslandOpen"; // prefix: Key(IslandOpen, island)
    static constexpr std::string_view Dynamite = "Dynamite";     // also an achievement event
    static constexpr std::string_view AvaibleDrillHammer = "AvaibleDrillHammer";
    static constexpr std::string_view AvaibleTutorDrillHammer = "AvaibleTutorDrillHammer";
    static constexpr std::string_view Achievements = "Achievements";
    static constexpr std::string_view AchievCurrentGroup = "AchievCurrentGroup";
    static constexpr std::string_view CityTutorial = "CityTutorial";
    static constexpr std::string_view StackMax = "StackMax";
    static constexpr std::string_view SpeedMax = "SpeedMax";
    static constexpr std::string_view Worker2 = "Worker2";
    static constexpr std::string_view Worker1Lvl = "Worker1Lvl";
    static constexpr std::string_view Worker2Lvl = "Worker2Lvl";
    static constexpr std::string_view FactoryDiamondOutput = "FactoryDiamondOutput";
    static constexpr std::string_view FactoryDiamondMaxOre = "FactoryDiamondMaxOre";
    static constexpr std::string_view FactoryDiamondSpeed = "FactoryDiamondSpeed";
    // Two keys of the city that have no constant of their own elsewhere.
    static constexpr std::string_view StockOres = "StockOres";
    static constexpr std::string_view BalanceCash = "BalanceCash";

    // Object tags.
    static constexpr std::string_view Untagged = "Untagged"; // the engine's default tag; the tile field
    static constexpr std::string_view Drill = "Drill";
    static constexpr std::string_view Shovel_1 = "Shovel_1"; // Shovel_1..6: digging parts of the tools
    static constexpr std::string_view Shovel_2 = "Shovel_2";
    static constexpr std::string_view Shovel_3 = "Shovel_3";
    static constexpr std::string_view Shovel_4 = "Shovel_4";
    static constexpr std::string_view Shovel_5 = "Shovel_5";
    static constexpr std::string_view Shovel_6 = "Shovel_6";
    static constexpr std::string_view Player = "Player";         // the city carrier
    static constexpr std::string_view BoxFortune = "BoxFortune"; // also an achievement event

    // Ore names: tags of ore pieces and achievement events; equal to TypeTileName of the same kind.
    static constexpr std::string_view Dirt = "Dirt";
    static constexpr std::string_view Stone = "Stone";
    static constexpr std::string_view Coal = "Coal";
    static constexpr std::string_view Iron = "Iron";
    static constexpr std::string_view Gold = "Gold";
    static constexpr std::string_view Diamond = "Diamond";
    static constexpr std::string_view RedStone = "RedStone";
    static constexpr std::string_view GreenStone = "GreenStone";
    static constexpr std::string_view PinkDiamond = "PinkDiamond";
    static constexpr std::string_view BlueDiamond = "BlueDiamond";
    static constexpr std::string_view BigStone = "BigStone";
    static constexpr std::string_view BigCoal = "BigCoal";
    static constexpr std::string_view BigIron = "BigIron";

    // Tags of refined pieces in the city.
    static constexpr std::string_view DiamondRefined = "DiamondRefined";
    static constexpr std::string_view RedStoneRefined = "RedStoneRefined";
    static constexpr std::string_view GreenStoneRefined = "GreenStoneRefined";
    static constexpr std::string_view PinkDiamondRefined = "PinkDiamondRefined";
    static constexpr std::string_view BlueDiamondRefined = "BlueDiamondRefined";

    // The city's stations, as their triggers are tagged (the output's tag is also its saved key above).
    static constexpr std::string_view StockOre = "StockOre";
    static constexpr std::string_view StockSale = "StockSale";
    static constexpr std::string_view FactoryDiamond = "FactoryDiamond";
    static constexpr std::string_view UpdateCharacter = "UpdateCharacter";
    static constexpr std::string_view StockCash = "StockCash";

    // Declared for completeness; nothing in the game uses them.
    static constexpr std::string_view Escalator = "Escalator";
    static constexpr std::string_view FirsLoad = "FirsLoad";
    static constexpr std::string_view BoxFortuneSpin = "BoxFortuneSpin";
    static constexpr std::string_view Worker1 = "Worker1";

    // "prefix_n", n in decimal without leading zeros: Key(LevelCompleted, 0) is "Level_0".
    static std::string Key(std::string_view prefix, int n) {
        std::string key;
        key.reserve(prefix.size() + 12);
        key.append(prefix).push_back('_');
        AppendInt(key, n);
        return key;
    }

    // "Box_level_box": the opened flag of fortune box `box` of level `level`, BoxKey(3, 12) is "Box_3_12".
    static std::string BoxKey(int level, int box) {
        std::string key = Key("Box", level);
        key.push_back('_');
        AppendInt(key, box);
        return key;
    }

    // "Gem_level_gem": the taken flag of gem pickup `gem` of level `level`, GemKey(3, 12) is "Gem_3_12".
    static std::string GemKey(int level, int gem) {
        std::string key = Key("Gem", level);
        key.push_back('_');
        AppendInt(key, gem);
        return key;
    }

private:
    static void AppendInt(std::string& out, int n) {
        char digits[12];
        const auto result = std::to_chars(digits, digits + sizeof digits, n);
        out.append(digits, result.ptr);
    }
};

} // namespace game
