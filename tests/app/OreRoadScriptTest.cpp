// The ore's road script played by the real executable, rendered: it digs, vacuums and sells, and writes
// its pictures of the suction, the conveyor and the cart driving off full.
#include "app/CommandFixture.h"

#include "engine/store/PlayerPrefs.h"

namespace {

using namespace app_testing;

TEST_F(Command, TheOreRoadScriptDigsVacuumsSellsAndPicturesTheRoad) {
    // A cart that starts with most of a load fills up within the script's run.
    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    engine::PlayerPrefs::SetInt("CountOreTruck", 97);
    engine::PlayerPrefs::Close();

    const fs::path script = fs::path(DRILLVILLE_SOURCE_DIR) / "scripts" / "input" / "ore-road.txt";
    Exit e = RunHeadless({"--render", "--input", script.string(), "--seconds", "140"});
    ASSERT_EQ(e.code, 0) << e.err;
    const std::string log = ReadText(this->log());
    EXPECT_THAT(log, ::testing::Not(HasSubstr("input script: nothing to tap")));
    for (const char* shot : {"road-suction.png", "road-conveyor.png", "road-cart-1.png", "road-cart-2.png",
                             "road-cart-3.png", "road-cart-4.png"})
        EXPECT_TRUE(fs::exists(data() / "screenshots" / shot)) << shot;

    ASSERT_TRUE(engine::PlayerPrefs::Open(data().string()));
    EXPECT_GT(engine::PlayerPrefs::GetInt("Balance", 750), 750) << "ore was sold";
    engine::PlayerPrefs::Close();
}

} // namespace
