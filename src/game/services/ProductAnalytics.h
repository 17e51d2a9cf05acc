#pragma once
// ProductAnalytics: the product analytics service as the game calls it directly: initialised once at boot,
// progression events (Start, Complete) with an identifier like "level_3", and design events like
// "OpenWorld_2". Events go to the AnalyticsSink.

#include <string_view>

namespace game {

enum class ProgressionStatus { Start, Complete, Fail };

class ProductAnalytics {
public:
    ProductAnalytics() = delete;

    // Records the initialisation once per run; later calls do nothing.
    static void Initialize();
    static bool isInitialized();

    static void LogProgression(ProgressionStatus status, std::string_view id);
    static void LogDesignEvent(std::string_view id);
    // A design event with a number (the world map's island openings carry the player's gems).
    static void LogDesignEvent(std::string_view id, double value);

    // Forgets the initialisation (a test starting a new run).
    static void ResetForTests();
};

} // namespace game
