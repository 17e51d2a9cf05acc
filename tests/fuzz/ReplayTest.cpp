// Replays every seed of tests/fuzz/corpus and every saved finding of tests/fuzz/regressions through the
// fuzz targets' own entries, in the normal builds (so the asan run replays them without clang). A finding
// whose fix is still being made elsewhere is listed in regressions/awaiting-fix.txt and skipped by name.
#include "FuzzTarget.h"

#include "content/levels/LevelLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = fs::path(DRILLVILLE_SOURCE_DIR) / "tests" / "fuzz";
const char* const kTargets[] = {"input_script", "save_lists", "services_config", "level_loader",
                                "store_kinds", "achievements", "number_text", "stock_ores",
                                "factory_output"};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> FilesOf(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// "<target>/<file>" of each finding awaiting its fix (the first word of each line; # starts a comment).
std::set<std::string> AwaitingFix() {
    std::set<std::string> names;
    std::istringstream lines(ReadBytes(kFuzzDir / "regressions" / "awaiting-fix.txt"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        if (std::string name; words >> name) names.insert(name);
    }
    return names;
}

// Runs one input through a target's entry; a broken promise becomes a failure naming the file.
void Replay(const char* target, const fs::path& file) {
    const fuzz::Entry entry = fuzz::FindTarget(target);
    ASSERT_NE(entry, nullptr) << "no fuzz target " << target;
    const std::string bytes = ReadBytes(file);
    try {
        entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    } catch (const fuzz::Failure& failure) {
        ADD_FAILURE() << target << " on " << file.string() << ": " << failure.what();
    }
}

class FuzzReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzReplay, EverySeedKeepsTheReadersPromises) {
    const std::vector<fs::path> seeds = FilesOf(kFuzzDir / "corpus" / GetParam());
    // A target with no seeds would start from nothing; each has real data to start from.
    ASSERT_GE(seeds.size(), 5u) << "too few seeds in tests/fuzz/corpus/" << GetParam();
    for (const fs::path& seed : seeds)
        Replay(GetParam(), seed);
}

TEST_P(FuzzReplay, EverySavedFindingIsFixed) {
    const std::set<std::string> awaiting = AwaitingFix();
    int skipped = 0;
    for (const fs::path& finding : FilesOf(kFuzzDir / "regressions" / GetParam())) {
        if (awaiting.count(std::string(GetParam()) + "/" + finding.filename().string())) {
            ++skipped;
            continue;
        }
        Replay(GetParam(), finding);
    }
    if (skipped > 0) std::cout << skipped << " finding(s) of " << GetParam() << " await their fix\n";
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The level seeds are the shipped levels with their tileset: loaded from that one text they give the
// level the game loads from the files, so the fuzzer starts from levels that load.
TEST(FuzzSeeds, ShippedLevelSeedsLoadFromTextAsFromTheirFiles) {
    const fs::path levels = fs::path(DRILLVILLE_SOURCE_DIR) / "assets" / "levels";
    const std::string separator = "\n--- tileset ---\n";
    int compared = 0;
    for (const fs::path& seed : FilesOf(kFuzzDir / "corpus" / "level_loader")) {
        const std::string name = seed.stem().string(); // level_NN for a shipped level
        if (name.rfind("level_", 0) != 0) continue;
        const std::string text = ReadBytes(seed);
        const size_t cut = text.find(separator);
        ASSERT_NE(cut, std::string::npos) << seed;
        content::LevelLoader fromText;
        fromText.UseTilesetText(text.substr(cut + separator.size()));
        const auto a =
            fromText.LoadText(std::string_view(text).substr(0, cut), (levels / (name + ".tmj")).string());
        const auto b = content::LevelLoader().Load((levels / (name + ".tmj")).string());
        ASSERT_TRUE(a && b) << seed;
        EXPECT_EQ(a->file, b->file);
        EXPECT_EQ(a->progressCoutTile, b->progressCoutTile);
        EXPECT_EQ(a->cells, b->cells) << seed;
        ASSERT_EQ(a->tiles.size(), b->tiles.size());
        for (size_t i = 0; i < a->tiles.size(); ++i)
            ASSERT_EQ(a->tiles[i]->name, b->tiles[i]->name) << seed << " cell " << i;
        EXPECT_EQ(a->boxes.size(), b->boxes.size());
        // The seeds follow the maps' gem pickups too.
        ASSERT_EQ(a->gems.size(), b->gems.size()) << seed;
        EXPECT_FALSE(a->gems.empty()) << seed;
        for (size_t k = 0; k < a->gems.size(); ++k) {
            EXPECT_EQ(a->gems[k].gems, b->gems[k].gems) << seed << " gem " << k;
            EXPECT_EQ(a->gems[k].position, b->gems[k].position) << seed << " gem " << k;
        }
        ++compared;
    }
    EXPECT_GE(compared, 4);
}

// The hand-made level seed reaches what the shipped levels leave out: an embedded tileset, base64 cells
// with a flipped tile, an ore named by its number and boxes listed out of order.
TEST(FuzzSeeds, HandMadeLevelSeedLoadsWithItsBoxes) {
    content::LevelLoader loader;
    loader.UseTilesetText("");
    const auto level =
        loader.LoadText(ReadBytes(kFuzzDir / "corpus" / "level_loader" / "embedded-base64-boxes.txt"),
                        "fuzz/levels/level_00.tmj");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->cells.size(), 5u);
    ASSERT_EQ(level->boxes.size(), 2u);
    EXPECT_EQ(level->boxes[0].cell, (engine::Vector3Int{1, -2, 0}));
    EXPECT_EQ(level->boxes[1].cell, (engine::Vector3Int{0, -1, 0}));
}

} // namespace
