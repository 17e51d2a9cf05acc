// The pacing report of real headless runs (--report): what the CSV files say is what the run did to the
// save, the charts are whole PNG pictures, and a folder that cannot take the report costs only the report.
#include "app/CommandFixture.h"

#include "app/report/Plot.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/JsonHelper.h"
#include "game/mine/CarController.h"
#include "game/mine/SaveItem.h"

#include <cstdint>
#include <cstring>

namespace {

using namespace app_testing;

fs::path Script(const char* name) {
    return fs::path(DRILLVILLE_SOURCE_DIR) / "scripts" / "input" / name;
}

// The rows of a CSV file after its header, each split at the commas.
std::vector<std::vector<std::string>> Rows(const fs::path& file, const std::string& header) {
    std::istringstream in(ReadText(file));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, header) << file;
    std::vector<std::vector<std::string>> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream fields(line);
        while (std::getline(fields, cell, ','))
            cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.push_back("");
        rows.push_back(cells);
    }
    return rows;
}

constexpr const char* kSummaryHeader =
    "level,completed,time_to_complete_s,money_at_end,cells_dug,target,time_played_s,cells_total,gems";

uint32_t Big32(const std::string& bytes, size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

uint32_t Crc32(const std::string& bytes, size_t at, size_t size) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = at; i < at + size; ++i) {
        crc ^= uint8_t(bytes[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A whole PNG of the chart size: the signature, an IHDR of 960 x 540, image data, every chunk's CRC right
// and the IEND at the very end.
void ExpectChartPng(const fs::path& file) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 8u + 25u + 12u);
    ASSERT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    ASSERT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(Big32(bytes, 16), uint32_t(app::report::kChartWidth));
    EXPECT_EQ(Big32(bytes, 20), uint32_t(app::report::kChartHeight));
    size_t at = 8;
    bool sawData = false;
    std::string last;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = Big32(bytes, at);
        ASSERT_LE(at + 12 + length, bytes.size()) << "a chunk runs past the end";
        last = bytes.substr(at + 4, 4);
        sawData = sawData || last == "IDAT";
        EXPECT_EQ(Crc32(bytes, at + 4, 4 + length), Big32(bytes, at + 8 + length)) << last << " chunk's CRC";
        at += 12 + length;
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_TRUE(sawData);
    EXPECT_EQ(last, "IEND");
}

TEST_F(Command, TheReportBooksTheSalesTheDugCellsAndTheWalletOfARun) {
    const fs::path out = dir() / "report";
    Exit e = RunHeadless(
        {"--input", Script("ore-road.txt").string(), "--seconds", "80", "--report", out.string()});
    ASSERT_EQ(e.code, 0) << e.err;

    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    const int64_t balance = engine::PlayerPrefs::GetInt("Balance", -1);
    const size_t dug =
        game::JsonHelper::FromJson<game::SaveItem>(engine::PlayerPrefs::GetString("SaveTileItem_0")).size();
    engine::PlayerPrefs::Close();
    ASSERT_GT(balance, 750) << "the script sells ore";
    ASSERT_GT(dug, 0u);

    // Every sale at its ore's price, adding up to what the wallet gained.
    const std::map<std::string, int> prices = game::CarController::PriceTable();
    int64_t sold = 0;
    int64_t pieces = 0;
    bool sawTotal = false;
    for (const auto& row : Rows(out / "level_00_sources.csv", "source,ore,pieces,money")) {
        ASSERT_EQ(row.size(), 4u);
        if (row[0] == "sale") {
            ASSERT_TRUE(prices.count(row[1])) << row[1];
            EXPECT_EQ(std::stoll(row[3]), std::stoll(row[2]) * prices.at(row[1])) << row[1];
            sold += std::stoll(row[3]);
            pieces += std::stoll(row[2]);
        } else if (row[0] == "total_sales") {
            sawTotal = true;
            EXPECT_EQ(std::stoll(row[2]), pieces);
            EXPECT_EQ(std::stoll(row[3]), sold);
        } else if (row[0] == "other" || row[0] == "rewarded_ad") {
            EXPECT_EQ(row[3], "0") << row[0];
        }
    }
    EXPECT_TRUE(sawTotal);
    EXPECT_EQ(750 + sold, balance);

    // The cells by kind add up to the cells the save holds for the level.
    int64_t cells = 0;
    std::string total;
    for (const auto& row : Rows(out / "level_00_cells.csv", "ore,cells")) {
        ASSERT_EQ(row.size(), 2u);
        if (row[0] == "total") {
            total = row[1];
        } else {
            EXPECT_NE(row[0], "Unknown");
            cells += std::stoll(row[1]);
        }
    }
    EXPECT_EQ(cells, int64_t(dug));
    EXPECT_EQ(total, std::to_string(dug));

    // The wallet from $750 to the saved balance, in time order, never more than 5 s between samples.
    const auto money = Rows(out / "level_00_money.csv", "time_s,money");
    ASSERT_GE(money.size(), 16u);
    EXPECT_EQ(money.front()[1], "750");
    EXPECT_EQ(money.back()[1], std::to_string(balance));
    for (size_t i = 1; i < money.size(); ++i) {
        const double gap = std::stod(money[i][0]) - std::stod(money[i - 1][0]);
        EXPECT_GT(gap, 0.0) << "row " << i;
        EXPECT_LE(gap, 5.0 + 1.0 / 30.0) << "row " << i;
    }
    EXPECT_GT(std::stod(money.back()[0]), 79.0);

    const auto summary = Rows(out / "summary.csv", kSummaryHeader);
    ASSERT_EQ(summary.size(), 1u);
    ASSERT_EQ(summary[0].size(), 9u);
    EXPECT_EQ(summary[0][0], "0");
    EXPECT_EQ(summary[0][1], "0") << "far from the target";
    EXPECT_EQ(summary[0][2], "");
    EXPECT_EQ(summary[0][3], std::to_string(balance));
    EXPECT_EQ(summary[0][4], std::to_string(dug));
    EXPECT_GT(std::stoi(summary[0][5]), int(dug));

    for (const char* chart : {"level_00_money.png", "level_00_cells.png", "level_00_sources.png"})
        ExpectChartPng(out / chart);
}

TEST_F(Command, TheReportCountsTheGemsTheLevelsPickupsGrant) {
    // The shipped levels with level 0's crystals moved into the shaft, one over the other, where the dig
    // script's drill goes straight down through them: 25 and 5 gems.
    const fs::path assets = dir() / "assets";
    fs::copy(fs::path(DRILLVILLE_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    std::string map = ReadText(assets / "levels" / "level_00.tmj");
    // The layer's objects run to the first "]" before the layer's "opacity".
    const std::regex gems(R"(("name"\s*:\s*"gems"\s*,\s*"objects"\s*:\s*)\[[\s\S]*?\](\s*,\s*"opacity"))");
    ASSERT_TRUE(std::regex_search(map, gems));
    const std::string shaftGems =
        R"($1[{"name":"Gem","point":true,"x":176,"y":80,"properties":[{"name":"numberGem","type":"int","value":0},)"
        R"({"name":"gems","type":"int","value":25}]},)"
        R"({"name":"Gem","point":true,"x":176,"y":176,"properties":[{"name":"numberGem","type":"int","value":1},)"
        R"({"name":"gems","type":"int","value":5}]}]$2)";
    map = std::regex_replace(map, gems, shaftGems);
    WriteText(assets / "levels" / "level_00.tmj", map);
    SetEnv("DRILLVILLE_ASSETS", assets.string());
    // A player who has 40 gems already: the report counts what the level adds.
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    engine::PlayerPrefs::SetInt("BalanceGem", 40);
    engine::PlayerPrefs::Close();

    const fs::path out = dir() / "report";
    Exit e =
        RunHeadless({"--input", Script("dig.txt").string(), "--seconds", "20", "--report", out.string()});
    ASSERT_EQ(e.code, 0) << e.err;
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    const int64_t stored = engine::PlayerPrefs::GetInt("BalanceGem", -1);
    const int64_t taken =
        engine::PlayerPrefs::GetInt("Gem_0_0", 0) + engine::PlayerPrefs::GetInt("Gem_0_1", 0);
    engine::PlayerPrefs::Close();
    ASSERT_EQ(taken, 2) << "the drill went through both crystals";
    EXPECT_EQ(stored, 40 + 25 + 5);
    const auto summary = Rows(out / "summary.csv", kSummaryHeader);
    ASSERT_EQ(summary.size(), 1u);
    ASSERT_EQ(summary[0].size(), 9u);
    EXPECT_EQ(summary[0][8], "30");
}

TEST_F(Command, TheReportBooksTheMoneyARewardPaidUnderItsOwnName) {
    // The timed pack is offered 225 s into the visit; taken for an (instant) ad it pays 2500.
    const fs::path script = dir() / "pack.txt";
    WriteText(script, "at 226 tap packMoneyBtn\n");
    const fs::path out = dir() / "report";
    Exit e = RunHeadless({"--input", script.string(), "--ads", "instant", "--seconds", "228", "--report",
                          out.string()});
    ASSERT_EQ(e.code, 0) << e.err;
    std::map<std::string, std::string> money;
    for (const auto& row : Rows(out / "level_00_sources.csv", "source,ore,pieces,money"))
        money[row[0] + (row[0] == "reward" ? ":" + row[1] : "")] = row[3];
    EXPECT_EQ(money["reward:money_pack"], "2500");
    EXPECT_EQ(money["other"], "0") << "nothing left unexplained";
    EXPECT_EQ(money["total_wallet"], "2500");
}

// The city's dock pays a load of fifteen as one sale, which the report books as the city's, apart from the
// cart's sales: a carrier that holds fifteen (its "StackMax" level 5) walks into a stock of fifteen dirt
// ores and on to the dock.
TEST_F(Command, TheReportBooksTheCityDocksMoneyAsASourceOfItsOwn) {
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    engine::PlayerPrefs::SetInt("StackMax", 5);
    engine::PlayerPrefs::SetString("StockOres", R"({"Items":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})");
    engine::PlayerPrefs::Close();
    const fs::path script = dir() / "city.txt";
    // Up to the city; the stick left into the stock, then right and down to the dock.
    WriteText(script, "at 2 tap btnScrollUpIdle\nat 3 hold 540 700\nat 3.05 move 420 700\n"
                      "at 4.5 move 652 657\nat 7.5 release\n");
    const fs::path out = dir() / "report";
    Exit e = RunHeadless({"--input", script.string(), "--seconds", "10", "--report", out.string()});
    ASSERT_EQ(e.code, 0) << e.err;
    std::map<std::string, std::string> money;
    for (const auto& row : Rows(out / "level_00_sources.csv", "source,ore,pieces,money"))
        money[row[0] + (row[0] == "city" ? ":" + row[1] : "")] = row[3];
    EXPECT_EQ(money["city:raw"], "150") << "fifteen dirt ores at 10 each";
    EXPECT_EQ(money["other"], "0") << "nothing left unexplained";
    EXPECT_EQ(money["total_wallet"], "150");
}

TEST_F(Command, TheReportBooksPaidPurchasesAndOnesARewardedAdGranted) {
    const fs::path out = dir() / "report";
    Exit e = RunHeadless({"--input", Script("buy-shop.txt").string(), "--ads", "instant", "--seconds", "6",
                          "--report", out.string()});
    ASSERT_EQ(e.code, 0) << e.err;
    const auto purchases = Rows(out / "level_00_purchases.csv", "time_s,item,level,paid,price");
    const std::vector<std::vector<std::string>> expected = {{"Engine", "2", "225", "225"},
                                                            {"Rope", "2", "150", "150"},
                                                            {"Car", "2", "175", "175"},
                                                            {"Engine", "3", "0", "240"}};
    ASSERT_EQ(purchases.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(purchases[i].size(), 5u);
        EXPECT_EQ(std::vector<std::string>(purchases[i].begin() + 1, purchases[i].end()), expected[i]);
        // The taps are at 2.0, 2.4, 2.8 and 4.0 s of the script; the mine is up by 1 s of it.
        EXPECT_GT(std::stod(purchases[i][0]), 0.5);
        EXPECT_LT(std::stod(purchases[i][0]), 4.5);
        if (i > 0) {
            EXPECT_GT(std::stod(purchases[i][0]), std::stod(purchases[i - 1][0]));
        }
    }
    // Each paid purchase is a step of the wallet.
    std::vector<std::string> wallet;
    for (const auto& row : Rows(out / "level_00_money.csv", "time_s,money"))
        if (wallet.empty() || wallet.back() != row[1]) wallet.push_back(row[1]);
    EXPECT_EQ(wallet, (std::vector<std::string>{"750", "525", "375", "200"}));

    bool sawRewarded = false;
    for (const auto& row : Rows(out / "level_00_sources.csv", "source,ore,pieces,money"))
        if (row[0] == "rewarded_ad") {
            sawRewarded = true;
            EXPECT_EQ(row[2], "1");
            EXPECT_EQ(row[3], "240");
        }
    EXPECT_TRUE(sawRewarded);
}

TEST_F(Command, ACompletedLevelIsReportedWithTheTimeItsTargetWasReached) {
    // The shipped levels, the first one completed by 5 dug cells: the dig script gets there in seconds.
    const fs::path assets = dir() / "assets";
    fs::copy(fs::path(DRILLVILLE_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    std::string map = ReadText(assets / "levels" / "level_00.tmj");
    const std::regex target(
        R"("name"\s*:\s*"progressCoutTile"\s*,\s*"type"\s*:\s*"int"\s*,\s*"value"\s*:\s*\d+)");
    ASSERT_TRUE(std::regex_search(map, target));
    map = std::regex_replace(map, target, R"("name":"progressCoutTile","type":"int","value":5)");
    WriteText(assets / "levels" / "level_00.tmj", map);
    SetEnv("DRILLVILLE_ASSETS", assets.string());

    const fs::path out = dir() / "report";
    Exit e =
        RunHeadless({"--input", Script("dig.txt").string(), "--seconds", "20", "--report", out.string()});
    ASSERT_EQ(e.code, 0) << e.err;
    const auto summary = Rows(out / "summary.csv", kSummaryHeader);
    ASSERT_EQ(summary.size(), 1u);
    ASSERT_EQ(summary[0].size(), 9u);
    EXPECT_EQ(summary[0][1], "1");
    EXPECT_EQ(summary[0][5], "5");
    ASSERT_NE(summary[0][2], "");
    const double completedAt = std::stod(summary[0][2]);
    // The digging starts 1 s into the script, and the level checks its progress once a second.
    EXPECT_GT(completedAt, 1.0);
    EXPECT_LT(completedAt, std::stod(summary[0][6]));
    EXPECT_GE(std::stoi(summary[0][4]), 5);

    // With its level completed the game next starts at the menu: a run that visits no mine level leaves a
    // summary with no rows, and no level files.
    Exit again = RunHeadless({"--seconds", "3", "--report", (dir() / "again").string()});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_THAT(ReadText(log()), HasSubstr("menu loaded"));
    EXPECT_TRUE(Rows(dir() / "again" / "summary.csv", kSummaryHeader).empty());
    EXPECT_FALSE(fs::exists(dir() / "again" / "level_00_money.csv"));
}

TEST_F(Command, AReportFolderThatCannotBeWrittenCostsOnlyTheReport) {
    // A file where the folder should be, and a folder already holding a folder by a report file's name.
    WriteText(dir() / "blocker", "not a folder");
    fs::create_directories(dir() / "taken" / "level_00_money.csv");
    struct Case {
        fs::path report;
        const char* said; // where the one error goes
    };
    for (const Case& c : {Case{dir() / "blocker" / "report", "stderr"}, Case{dir() / "taken", "log"}}) {
        SCOPED_TRACE(c.report.string());
        fs::remove_all(data());
        Exit e = RunHeadless({"--input", Script("buy-shop.txt").string(), "--ads", "instant", "--seconds",
                              "6", "--report", c.report.string()});
        EXPECT_EQ(e.code, 0) << e.err;
        const std::string said = std::string(c.said) == "stderr" ? e.err : ReadText(log());
        const std::string line = std::string(c.said) == "stderr" ? "cannot write the report into"
                                                                 : "the report could not be written";
        const size_t first = said.find(line);
        ASSERT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find(line, first + 1), std::string::npos) << "said once:\n" << said;
        EXPECT_THAT(ReadText(log()), HasSubstr("run ended after"));
        // The run played and kept its progress all the same.
        ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Engine", -1), 3);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Balance", -1), 200);
        engine::PlayerPrefs::Close();
    }
    EXPECT_FALSE(fs::exists(dir() / "taken" / "summary.csv"));
}

} // namespace
