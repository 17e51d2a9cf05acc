// The services in a real run: the data folder's settings file under the command line's --ads and
// --ab-sample, nothing of the configuration in the log, and a headless install that is the same every time.
#include "CommandFixture.h"

#include "engine/store/PlayerPrefs.h"

namespace app_testing {
namespace {

class ServicesRun : public Command {};

TEST_F(ServicesRun, TheSettingsFileAndTheCommandLine) {
    fs::create_directories(data());
    WriteText(
        data() / "services.json",
        R"({"ads": "off", "activeLogs": 4, "sdkKey": "do-not-log-this-key", "rewardedAdUnitId": "unit-9c1",
                  "fillRate": "full"})");
    Exit e = RunHeadless({"--frames", "5", "--ads", "instant", "--ab-sample", "Achiev2"});
    ASSERT_EQ(e.code, 0) << e.err;
    const std::string text = ReadText(log());
    EXPECT_THAT(text, HasSubstr("[LocalAds] initialising (instant ads)")) << "--ads wins over the file";
    EXPECT_THAT(text, HasSubstr("A/B sample: Achiev2"));
    EXPECT_THAT(text,
                HasSubstr("warning: services: services.json: \"fillRate\" should be a number from 0 to 1"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("do-not-log-this-key")));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("unit-9c1")));
}

TEST_F(ServicesRun, AFreshHeadlessInstallIsTheSameOnEveryRunOfTheSameSeed) {
    auto keyAfterARun = [&](const std::string& seed) {
        fs::remove_all(data());
        Exit e = RunHeadless({"--frames", "2", "--seed", seed});
        EXPECT_EQ(e.code, 0) << e.err;
        EXPECT_TRUE(engine::PlayerPrefs::Open(data().string()));
        std::string key = engine::PlayerPrefs::GetString("Brenmoor_DeviceKey");
        engine::PlayerPrefs::Close();
        return key;
    };
    const std::string first = keyAfterARun("3");
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(keyAfterARun("3"), first);
    EXPECT_NE(keyAfterARun("4"), first);
}

} // namespace
} // namespace app_testing
