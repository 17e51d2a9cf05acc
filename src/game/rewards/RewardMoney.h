#pragma once
// RewardMoney: pays a reward's money into the wallet and tells those who keep track of where the
// player's money comes from (the pacing report) which reward paid it. Every reward that pays money goes
// through Pay; a missing wallet pays nothing and tells nobody.

#include "engine/core/Event.h"

#include <cstdint>
#include <string_view>

namespace game {

class RewardMoney {
public:
    RewardMoney() = delete;

    // The rewards, as the report names them.
    static constexpr std::string_view kLevelBox = "level_box";
    static constexpr std::string_view kFortuneWheel = "fortune_wheel";
    static constexpr std::string_view kAchievements = "achievements";
    static constexpr std::string_view kMoneyPack = "money_pack";

    // (source, money) after the wallet has been paid.
    static inline engine::Event<std::string_view, int32_t> OnPaid;

    static void Pay(std::string_view source, int32_t money);
};

} // namespace game
