#pragma once
// ReportRecorder: the pacing report of a run (--report DIR). It takes part in every frame as an engine
// system and watches the mine levels as the game plays them, whoever plays (a person, an input script or
// the bot): the wallet, the upgrade levels in the store, the cart's sales, the rewards' money, the city
// dock's payments (raw and refined loads, a source of their own), the cells the
// level has dug and the gems the gem wallet gains (what it holds rising, as the wallet is read). When a level
// is completed, when its mine scene unloads and when the run ends it writes that level's files and the run's
// summary into DIR (see ReportWriter).
//
// The wallet is sampled every 5 s of game time and at each change. A purchase is an upgrade level that
// rose in the store; what it cost is the price the game asks for the level before, or nothing when the
// wallet did not pay it (a rewarded ad granted it).

#include "app/report/LevelRecord.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <map>
#include <string>
#include <vector>

namespace game {
class LoadManager;
}

namespace app::report {

class ReportRecorder : public engine::EngineSystem {
public:
    static constexpr double kSampleSeconds = 5.0;

    ReportRecorder();
    ~ReportRecorder() override;

    // Starts recording into `dir`, made when missing. False, with the reason in `why`, when the folder
    // cannot be made or written: nothing is recorded then.
    bool Begin(const std::string& dir, std::string& why);
    // Ends the level being played and writes every file; nothing more is recorded.
    void Finish();

    bool recording() const { return !dir_.empty(); }
    const std::map<int, LevelRecord>& levels() const { return levels_; }

    void OnAfterUpdate() override;
    void OnSceneUnloading(engine::Scene& scene) override;

private:
    struct Upgrade {
        std::string key;
        int level = 0;
    };

    void StartVisit(game::LoadManager& load);
    void EndVisit();
    void Watch(game::LoadManager& load);
    void SampleMoney(double time, int64_t money);
    int64_t Wallet() const;
    int64_t GemWallet() const;
    // Writes the level's files (none for null) and the summary; the first failure is said once.
    void Write(const LevelRecord* record);

    std::string dir_;
    engine::ListenerId saleListener_ = 0;
    engine::ListenerId rewardListener_ = 0;
    engine::ListenerId rawListener_ = 0;     // the city's dock, raw loads
    engine::ListenerId refinedListener_ = 0; // and refined ones
    bool writeFailed_ = false;

    // The visit under way.
    game::LoadManager* load_ = nullptr;
    LevelRecord* record_ = nullptr;
    double visitStart_ = 0.0;
    double nextSample_ = 0.0;
    size_t cellsSeen_ = 0;
    int64_t lastMoney_ = 0;
    int64_t lastGems_ = 0;
    int64_t salesPending_ = 0; // sold or paid by a reward since the last frame's look at the wallet
    std::vector<Upgrade> upgrades_;
    std::map<engine::Vector3Int, std::string> kinds_; // the ore kind of every cell of the field

    std::map<int, LevelRecord> levels_;
};

} // namespace app::report
