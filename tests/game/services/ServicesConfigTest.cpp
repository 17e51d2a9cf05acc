// The services' settings file: members replace the built-in values one by one, wrong ones are refused
// by name (never by value), and a missing or broken file leaves the defaults.
#include "support/EngineFixture.h"

#include "game/services/ServicesConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using game::AdsMode;
using game::ServicesConfig;

class ServicesConfigTest : public testing_support::EngineFixture {};

TEST_F(ServicesConfigTest, MembersOfTheFileReplaceTheDefaults) {
    ServicesConfig config;
    ASSERT_TRUE(config.Apply(R"({"rewardedAdUnitId":"r-1","bannerAdUnitId":"","sdkKey":"k","deviceKey":"d",
        "privacyPolicyUrl":"https://example.org/p","mediationPlatform":"M","activeLogs":4,"ads":"instant",
        "adSeconds":2.5,"loadSeconds":0,"fillRate":0.5,"revenuePerImpression":0.02,"networkName":"N",
        "countryCode":"DE","consentState":2,"abSamples":["A","B"]})",
                             "services.json"));
    EXPECT_EQ(config.rewardedAdUnitId, "r-1");
    EXPECT_EQ(config.interstitialAdUnitId, ServicesConfig().interstitialAdUnitId) << "not in the file";
    EXPECT_EQ(config.bannerAdUnitId, "");
    EXPECT_EQ(config.sdkKey, "k");
    EXPECT_EQ(config.deviceKey, "d");
    EXPECT_EQ(config.privacyPolicyUrl, "https://example.org/p");
    EXPECT_EQ(config.mediationPlatform, "M");
    EXPECT_EQ(config.activeLogs, 4);
    EXPECT_EQ(config.network.ads, AdsMode::Instant);
    EXPECT_EQ(config.network.adSeconds, 2.5f);
    EXPECT_EQ(config.network.loadSeconds, 0.0f);
    EXPECT_EQ(config.network.fillRate, 0.5);
    EXPECT_EQ(config.network.revenuePerImpression, 0.02);
    EXPECT_EQ(config.network.networkName, "N");
    EXPECT_EQ(config.network.countryCode, "DE");
    EXPECT_EQ(config.network.consentState, 2);
    EXPECT_EQ(config.abSamples, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ServicesConfigTest, AWrongMemberKeepsItsDefaultAndIsNamedButNotShown) {
    struct Case {
        const char* json;
        const char* member;
    };
    const Case cases[] = {
        {R"({"sdkKey": 1234567})", "sdkKey"},        {R"({"ads": "sometimes-secret"})", "ads"},
        {R"({"adSeconds": -1})", "adSeconds"},       {R"({"fillRate": 1.5})", "fillRate"},
        {R"({"activeLogs": "4"})", "activeLogs"},    {R"({"consentState": 3})", "consentState"},
        {R"({"abSamples": ["A", 7]})", "abSamples"},
    };
    for (const Case& c : cases) {
        ClearLog();
        ServicesConfig config;
        EXPECT_TRUE(config.Apply(c.json, "services.json")) << c.json;
        ASSERT_EQ(logLines().size(), 1u) << c.json;
        EXPECT_NE(logLines()[0].find(std::string("\"") + c.member + "\" should be"), std::string::npos)
            << logLines()[0];
        for (const char* value : {"1234567", "sometimes-secret"})
            EXPECT_EQ(logLines()[0].find(value), std::string::npos) << logLines()[0];
        const ServicesConfig defaults;
        EXPECT_EQ(config.sdkKey, defaults.sdkKey);
        EXPECT_EQ(config.network.ads, defaults.network.ads);
        EXPECT_EQ(config.network.adSeconds, defaults.network.adSeconds);
        EXPECT_EQ(config.network.fillRate, defaults.network.fillRate);
        EXPECT_EQ(config.activeLogs, defaults.activeLogs);
        EXPECT_EQ(config.network.consentState, defaults.network.consentState);
        EXPECT_EQ(config.abSamples, defaults.abSamples);
    }
}

TEST_F(ServicesConfigTest, TheFileInTheDataFolder) {
    char pattern[] = "/tmp/drillville-services-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;

    EXPECT_EQ(ServicesConfig::Load(dir.string()).sdkKey, ServicesConfig().sdkKey) << "no file: the defaults";
    EXPECT_TRUE(logLines().empty());

    std::ofstream(dir / "services.json") << R"({"ads": "off", "bogus": true})";
    const ServicesConfig read = ServicesConfig::Load(dir.string());
    EXPECT_EQ(read.network.ads, AdsMode::Off);
    EXPECT_TRUE(Logged("warning: services: services.json: unknown setting \"bogus\" is ignored"));

    ClearLog();
    std::ofstream(dir / "services.json") << R"({"ads": "off", )";
    EXPECT_EQ(ServicesConfig::Load(dir.string()).network.ads, AdsMode::Simulated);
    EXPECT_TRUE(
        Logged("warning: services: services.json is not a JSON object; the built-in settings are used"));
    std::filesystem::remove_all(dir);
}

} // namespace
