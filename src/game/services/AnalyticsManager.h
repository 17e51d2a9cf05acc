#pragma once
// AnalyticsManager: the hub's analytics component. It reports game starts and finishes, counts rewarded
// ads shown and clicked in this run, keeps this run's ad revenue records and sends named events with
// parameters (such as "ad_impression").

#include "engine/store/Json.h"
#include "game/services/BrenmoorComponent.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class AnalyticsManager : public BrenmoorService<AnalyticsManager, &BrenmoorManager::analyticsManager> {
public:
    // One paid impression, as the ad network reported it.
    struct AdData {
        double revenue = 0.0;
        std::string country_code;
        std::string network_name;
        std::string network_placement;
        std::string placement;
        std::string ad_unit_id;
        std::string creative_id;
    };

    int rewardedShows = 0;
    int rewardedClicks = 0;
    std::vector<AdData> listRewardedAdData;

    void ReportGameStart(int level);
    void ReportGameEnd(bool levelComplete, int score);

    void CountRewardedShow() { ++rewardedShows; }
    void CountRewardedClick() { ++rewardedClicks; }
    void AddRewardedAdData(AdData data) { listRewardedAdData.push_back(std::move(data)); }

    // An event with parameters (an object of names to values).
    void LogEvent(std::string_view name, engine::Json parameters);
};

} // namespace game
