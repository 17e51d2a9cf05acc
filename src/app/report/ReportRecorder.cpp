// Follows the mine levels frame by frame and books what the pacing report shows.
#include "app/report/ReportRecorder.h"

#include "app/report/ReportWriter.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "game/city/FactoryDiamondOutput.h"
#include "game/city/StockOre.h"
#include "game/foundation/BalanceController.h"
#include "game/foundation/BalanceGemController.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/foundation/TypeTile.h"
#include "game/mine/CarController.h"
#include "game/mine/LoadManager.h"
#include "game/mine/TileOre.h"
#include "game/rewards/RewardMoney.h"
#include "game/upgrades/DrillPrice.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace app::report {

namespace {

using game::KeyDefaults;
using game::Tags;

// Books the money, purchases, dug cells and gems of each mine level into its LevelRecord while the
// game runs. After Begin has accepted a folder, OnAfterUpdate opens a visit when a level is there,
// compares the game's state with that of the last call, and closes the visit when the level goes.
// Payment events arrive in between and add to the record and to salesPending_, which the next
// Watch sets against the change in the wallet. Files are written when a level is completed and
// when a visit ends; Finish closes an open visit before it clears the folder.
struct UpgradeKey {
    std::string_view key;
    int defaultLevel;
};

// Every upgrade the mine sells, in the order of the shop and the drill panel.
constexpr UpgradeKey kUpgradeKeys[] = {
    {Tags::Engine, KeyDefaults::Engine}, {Tags::Rope, KeyDefaults::Rope},
    {Tags::Car, KeyDefaults::Car},       {Tags::DrillHammer, KeyDefaults::DrillHammer},
    {Tags::Cell1, KeyDefaults::Cell1},   {Tags::Cell2, KeyDefaults::Cell2},
    {Tags::Cell3, KeyDefaults::Cell3},   {Tags::Cell4, KeyDefaults::Cell4},
    {Tags::Cell5, KeyDefaults::Cell5},
};

// What the game asks for the level after `level` of an upgrade.
int64_t PriceOfNextLevel(std::string_view key, int level) {
    // Has to come before the prefix test, which "Cell5" would pass as well, giving it the price of
    // an ordinary cell.
    if (key == Tags::Cell5) return game::DrillPrice::GetJackHammer(level);
    if (key.starts_with("Cell")) return game::DrillPrice::GetCell(level);
    // The shop's function is given one less than the level held, while the two drill functions
    // take that level itself.
    return game::DrillPrice::GetShopPrice(level - 1, key);
}

// Whether a file can be made in `dir`: one is made and removed again.
bool CanWriteIn(const std::string& dir, std::string& why) {
    // The process id in the name keeps two runs that test the same folder from touching each
    // other's file.
    const std::string probe = dir + "/.report-probe-" + std::to_string(getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace

ReportRecorder::ReportRecorder() {
    // Money paid while no visit is open is dropped, here and in the other listeners. Inside a
    // visit it goes both into the record and into salesPending_, so that Watch does not take it
    // for an unexplained rise.
    saleListener_ = game::CarController::OnSold.AddListener([this](const std::string& ore, int money) {
        if (!record_) return;
        record_->salesByOre[ore] += money;
        record_->piecesSold[ore] += 1;
        salesPending_ += money;
    });
    rawListener_ = game::StockOre::OnPaid.AddListener([this](int32_t money) {
        if (!record_) return;
        record_->city["raw"] += money;
        salesPending_ += money;
    });
    refinedListener_ = game::FactoryDiamondOutput::OnPaid.AddListener([this](int32_t money) {
        if (!record_) return;
        record_->city["refined"] += money;
        salesPending_ += money;
    });
    rewardListener_ = game::RewardMoney::OnPaid.AddListener([this](std::string_view source, int32_t money) {
        if (!record_) return;
        record_->rewards[std::string(source)] += money;
        salesPending_ += money;
    });
}

ReportRecorder::~ReportRecorder() {
    // The listeners hold `this`, so a payment after the recorder is gone would call into a dead
    // object if they stayed.
    game::CarController::OnSold.RemoveListener(saleListener_);
    game::RewardMoney::OnPaid.RemoveListener(rewardListener_);
    game::StockOre::OnPaid.RemoveListener(rawListener_);
    game::FactoryDiamondOutput::OnPaid.RemoveListener(refinedListener_);
}

bool ReportRecorder::Begin(const std::string& dir, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        why = "it is not a folder";
        return false;
    }
    if (!CanWriteIn(dir, why)) return false;
    // Set only once every check has passed, so a failed Begin leaves the folder as it was.
    dir_ = dir;
    return true;
}

void ReportRecorder::Finish() {
    if (!recording()) return;
    // Comes before dir_ is cleared, because ending the visit writes into that folder.
    EndVisit();
    // A run that never reached a mine level says so with a summary of no rows.
    if (levels_.empty()) Write(nullptr);
    dir_.clear();
}

void ReportRecorder::OnAfterUpdate() {
    if (!recording()) return;
    // The old visit is ended before a new one is started, so a change of level is handled within
    // one call, and a visit just started is watched at once.
    game::LoadManager* load = game::LoadManager::Instance;
    // The level's scene went without an unload (or another level took its place): that visit is over.
    if (load_ && load != load_) EndVisit();
    // A level that placed nothing has nothing to measure.
    if (!load_ && load && load->tilemap) StartVisit(*load);
    if (load_) Watch(*load_);
}

void ReportRecorder::OnSceneUnloading(engine::Scene& scene) {
    // Only the scene that holds the watched level ends the visit; the unloading of another one
    // leaves it open.
    if (load_ && load_->gameObject()->scene() == &scene) EndVisit();
}

int64_t ReportRecorder::Wallet() const {
    // The stored balance is used while no wallet object exists.
    if (const game::BalanceController* wallet = game::BalanceController::Instance) return wallet->balance;
    return engine::PlayerPrefs::GetInt(Tags::Balance, KeyDefaults::Balance);
}

int64_t ReportRecorder::GemWallet() const {
    if (const game::BalanceGemController* gems = game::BalanceGemController::Instance)
        return gems->balanceGem;
    return engine::PlayerPrefs::GetInt(Tags::BalanceGem, KeyDefaults::BalanceGem);
}

void ReportRecorder::StartVisit(game::LoadManager& load) {
    load_ = &load;
    LevelRecord& record = levels_[load.selectedLvl];
    record_ = &record;
    record.level = load.selectedLvl;
    record.target = load.progressFinishCountTile;
    // A level completed earlier in this same run has completedAt set, so coming back to it does
    // not mark it as completed before the run.
    record.completedBefore = record.completedBefore || (load.isLevelAlreadyCompleted && !record.completedAt);
    // Shifts the start back by the time already played, so the level's clock goes on. With 120 s
    // recorded and the engine at 500, the start is 380, and at 510 the level stands at 130 s.
    visitStart_ = engine::Time::timeAsDouble() - record.elapsed;
    nextSample_ = record.elapsed;
    // Cells already in the list were dug in earlier visits; Watch counts only the entries after
    // this point.
    cellsSeen_ = load.listItems.size();
    lastMoney_ = Wallet();
    lastGems_ = GemWallet();
    salesPending_ = 0;
    // The levels held now are the baseline. Without it, upgrades bought before the visit would be
    // booked as purchases made in it.
    upgrades_.clear();
    for (const UpgradeKey& key : kUpgradeKeys)
        upgrades_.push_back({std::string(key.key), engine::PlayerPrefs::GetInt(key.key, key.defaultLevel)});

    // The field as placed, after the cells of earlier visits were taken out: a cell dug from now on is
    // booked by the kind it had.
    kinds_.clear();
    const engine::BoundsInt bounds = load.tilemap->cellBounds();
    for (int z = bounds.zMin(); z < bounds.zMax(); ++z)
        for (int y = bounds.yMin(); y < bounds.yMax(); ++y)
            for (int x = bounds.xMin(); x < bounds.xMax(); ++x)
                if (const auto* tile = load.tilemap->GetTile<game::TileOre>({x, y, z}))
                    kinds_[{x, y, z}] = std::string(game::TypeTileName(tile->typeOre));
    SampleMoney(record.elapsed, lastMoney_);
    nextSample_ = record.elapsed + kSampleSeconds;
}

void ReportRecorder::Watch(game::LoadManager& load) {
    LevelRecord& record = *record_;
    // The maximum keeps the level's time from ever running backwards.
    const double now = std::max(record.elapsed, engine::Time::timeAsDouble() - visitStart_);
    record.elapsed = now;

    for (size_t i = cellsSeen_; i < load.listItems.size(); ++i) {
        const auto kind = kinds_.find(load.listItems[i].pos);
        // A position that held no ore tile when the visit started is booked as "Unknown", so the
        // cell still counts in the total.
        record.cells[kind != kinds_.end() ? kind->second : "Unknown"] += 1;
    }
    cellsSeen_ = load.listItems.size();
    record.cellsTotal = static_cast<int>(load.listItems.size());
    if (load.progressFinishCountTile > 0) record.target = load.progressFinishCountTile;

    // Gems only come in during a level (its pickups); a fall is not the level's doing.
    const int64_t gems = GemWallet();
    if (gems > lastGems_) record.gems += gems - lastGems_;
    lastGems_ = gems;

    // Example: the wallet held 100, sales brought 30 and it now holds 50, so 30 + 100 - 50 = 80
    // was spent. An upgrade priced at 80 takes it all, and nothing is left for the rewarded or
    // other sums.
    const int64_t money = Wallet();
    // What the wallet lost beyond this frame's sales and rewards is what the purchases cost.
    int64_t spent = salesPending_ + lastMoney_ - money;
    int64_t paidNow = 0;
    for (Upgrade& upgrade : upgrades_) {
        const int level = engine::PlayerPrefs::GetInt(upgrade.key, upgrade.level);
        // Books one purchase for each level gained, so a jump of two levels gives two entries,
        // each with its own price.
        for (; upgrade.level < level; ++upgrade.level) {
            const int64_t price = PriceOfNextLevel(upgrade.key, upgrade.level);
            // Takes from what was spent up to the price; the rest of the price counts as granted
            // by an ad. With 80 spent and prices of 50 and 60 in one call, the first is paid in
            // full, the second gets 30 and the other 30 goes to rewarded.
            const int64_t paid = std::clamp<int64_t>(spent, 0, price);
            spent -= paid;
            paidNow += paid;
            record.rewarded += price - paid;
            record.purchases.push_back({now, upgrade.key, upgrade.level + 1, paid, price});
        }
        // Follows a stored level that went down, so that climbing back up is booked again.
        upgrade.level = std::min(upgrade.level, level);
    }
    // The wallet should change by the payments minus the purchases. If it rises from 100 to 170
    // with 30 from sales and nothing bought, the remaining 40 is booked as other; a shortfall is
    // not booked.
    if (const int64_t unexplained = money - lastMoney_ - (salesPending_ - paidNow); unexplained > 0)
        record.other += unexplained;

    const bool changed = money != lastMoney_;
    lastMoney_ = money;
    // These payments are now accounted for; left in place, they would be set against the next
    // change as well.
    salesPending_ = 0;
    if (changed || now >= nextSample_) {
        SampleMoney(now, money);
        // After a long frame this steps over every mark already passed, so one sample is taken
        // instead of several at the same time.
        while (nextSample_ <= now)
            nextSample_ += kSampleSeconds;
    }

    if (load.isLevelCompleted && !record.completedAt && !record.completedBefore) {
        record.completedAt = now;
        Write(&record);
    }
}

void ReportRecorder::SampleMoney(double time, int64_t money) {
    std::vector<MoneySample>& samples = record_->money;
    // Two samples at one time become one with the later value. This happens when a visit ends
    // right after a sample, and when a return to the level starts at the time the last visit
    // ended.
    if (!samples.empty() && samples.back().time == time) {
        samples.back().money = money;
        return;
    }
    samples.push_back({time, money});
}

void ReportRecorder::EndVisit() {
    if (!record_) return;
    // Carries the money line to the end of the visit, even if the wallet last changed long before.
    SampleMoney(record_->elapsed, lastMoney_);
    Write(record_);
    load_ = nullptr;
    // From here on the listeners ignore payments until the next visit starts.
    record_ = nullptr;
    kinds_.clear();
}

void ReportRecorder::Write(const LevelRecord* record) {
    std::string why;
    // Without a record only the summary is written. If writing the level fails, the summary is not
    // tried and `why` keeps the first reason.
    const bool ok = (!record || ReportWriter::WriteLevel(dir_, *record, why)) &&
                    ReportWriter::WriteSummary(dir_, levels_, why);
    // Only the first failure is logged; later calls still try to write.
    if (!ok && !writeFailed_) {
        writeFailed_ = true;
        engine::Debug::LogError("the report could not be written into " + dir_ + ": " + why);
    }
}

} // namespace app::report
