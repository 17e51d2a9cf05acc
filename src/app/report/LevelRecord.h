#pragma once
// What the pacing report keeps of one mine level: the wallet over time, the purchases, where the money
// came from, the cells dug and the gems gained, measured in game time since the level's mine scene loaded (a
// second visit of the same level in one run goes on from the time the first one ended).

#include "game/foundation/TypeTile.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app::report {

struct MoneySample {
    double time = 0.0;
    int64_t money = 0;
};

struct Purchase {
    double time = 0.0;
    std::string item;  // Engine, Rope, Car, DrillHammer, Cell1..Cell5
    int level = 0;     // the item's level after the purchase
    int64_t paid = 0;  // 0 for a level granted by a rewarded ad
    int64_t price = 0; // the price the game asks for that level
};

struct LevelRecord {
    int level = 0;
    double elapsed = 0.0;              // game time spent in the level so far
    std::optional<double> completedAt; // when the level's target was reached in this run
    bool completedBefore = false;      // the level was already completed when the run came to it
    int target = 0;                    // dug cells that complete the level
    int cellsTotal = 0;                // dug cells of the level, earlier visits included
    std::vector<MoneySample> money;
    std::vector<Purchase> purchases;
    std::map<std::string, int64_t> salesByOre; // money from the cart, by the piece's ore
    std::map<std::string, int64_t> piecesSold; // pieces sold, by ore
    int64_t rewarded = 0;                      // the price of the levels granted by rewarded ads
    std::map<std::string, int64_t> rewards;    // money the rewards paid, by reward (level box, wheel, ...)
    std::map<std::string, int64_t> city;       // money the city's sale dock paid, by load ("raw", "refined")
    int64_t other = 0;                         // wallet rises that no sale or reward explains
    std::map<std::string, int64_t> cells;      // cells dug in this run, by ore kind
    int64_t gems = 0;                          // gems the gem wallet gained in this run (its pickups)

    bool completed() const { return completedAt.has_value() || completedBefore; }
    int64_t cellsDug() const {
        int64_t n = 0;
        for (const auto& [kind, count] : cells)
            n += count;
        return n;
    }
    int64_t sales() const {
        int64_t n = 0;
        for (const auto& [kind, money] : salesByOre)
            n += money;
        return n;
    }
    int64_t cityMoney() const {
        int64_t n = 0;
        for (const auto& [load, money] : city)
            n += money;
        return n;
    }
    int64_t rewardMoney() const {
        int64_t n = 0;
        for (const auto& [source, money] : rewards)
            n += money;
        return n;
    }
    int64_t moneyAtEnd() const { return money.empty() ? 0 : money.back().money; }
};

// The entries of a table by ore kind in the game's order of the kinds (Dirt, Stone, Coal, Iron, Gold, ...),
// names that are no kind last.
inline std::vector<std::pair<std::string, int64_t>> InOreOrder(const std::map<std::string, int64_t>& byOre) {
    std::vector<std::pair<std::string, int64_t>> rows(byOre.begin(), byOre.end());
    auto rank = [](const std::string& name) {
        const auto kind = game::TypeTileFromName(name);
        return kind ? static_cast<int>(*kind) : 1000;
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
    return rows;
}

} // namespace app::report
