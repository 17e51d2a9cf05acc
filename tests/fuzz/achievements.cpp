// Fuzzes the reader of the achievements' stored list ("Achievements") and what the game does with what
// it read: any text gives a list (a fresh one for each achievement when it is empty or unreadable) whose
// counts are never below zero and whose claim flags are 0 or 1; copied into the groups and back it comes
// out the same, and once written it reads back the same.
#include "FuzzTarget.h"

#include "game/foundation/JsonHelper.h"
#include "game/menus/AchievementController.h"

#include <algorithm>
#include <string>
#include <vector>

namespace fuzz {
namespace {

using game::AchievementController;
using game::AchievSaveItem;

// Groups of the sizes a designer uses: 4, 3, 4 and 1 achievements.
std::vector<game::GroupAchievItem> Groups() {
    std::vector<game::GroupAchievItem> groups;
    for (const int size : {4, 3, 4, 1}) {
        game::GroupAchievItem group;
        group.listAchiev.resize(static_cast<size_t>(size));
        for (game::AchievItem& item : group.listAchiev)
            item.maxValue = 10;
        groups.push_back(group);
    }
    return groups;
}

void AchievementsEntry(const uint8_t* data, size_t size) {
    SilenceLog();
    constexpr int kTotal = 12;
    const std::string_view text = Text(data, size);
    const std::vector<AchievSaveItem> saved = AchievementController::ReadSaved(text, kTotal);
    const std::vector<AchievSaveItem> raw = game::JsonHelper::FromJson<AchievSaveItem>(text);
    Require(saved.size() == (raw.empty() ? size_t{kTotal} : raw.size()),
            "the list read is as long as the stored one, or one fresh entry per achievement");
    for (const AchievSaveItem& entry : saved) {
        Require(entry.value >= 0, "a count read is never below zero");
        Require(entry.isClaim == 0 || entry.isClaim == 1, "a claim flag read is 0 or 1");
    }

    std::vector<game::GroupAchievItem> groups = Groups();
    AchievementController::ApplySaved(saved, groups);
    size_t i = 0;
    for (const game::GroupAchievItem& group : groups)
        for (const game::AchievItem& item : group.listAchiev) {
            const AchievSaveItem expected = i < saved.size() ? saved[i] : AchievSaveItem{};
            Require(item.value == expected.value && item.isClaim == expected.isClaim,
                    "each achievement takes its entry, and one past the list keeps its own values");
            ++i;
        }
    std::vector<AchievSaveItem> collected = saved;
    AchievementController::CollectSaved(groups, collected);
    Require(collected == saved, "the groups give back the entries they took");

    const std::string written = game::JsonHelper::ToJson(collected);
    Require(AchievementController::ReadSaved(written, kTotal) == collected,
            "a written list reads back the same");
}

} // namespace
} // namespace fuzz

DRILLVILLE_FUZZ_TARGET("achievements", fuzz::AchievementsEntry)
