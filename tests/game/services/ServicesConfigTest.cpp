// The services' settings file: members replace the built-in values one by one, wrong ones are refused
// by name (never by value), and a missing or broken file leaves the defaults.
#include "support/EngineFixture.h"

#include "engine/store/Json.h"
#include "game/services/ServicesConfig.h"

#include "support/OutsideFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

using game::AdsMode;
using game::ServicesConfig;

// Settings text goes in through Apply or, from a services.json in a temporary folder, through
// Load, and the resulting ServicesConfig is compared with a default-constructed one. Two levels of
// failure are kept apart. A wrong member keeps its default, gives one warning and lets the rest of
// the file count, while a file that cannot be used at all gives one warning and every built-in
// value. AsJson turns a configuration into one comparable value, so the table tests also notice a
// change to a member they did not set. The log is cleared before each case because the number of
// lines is part of the result.
class ServicesConfigTest : public testing_support::EngineFixture {};

TEST_F(ServicesConfigTest, MembersOfTheFileReplaceTheDefaults) {
    ServicesConfig config;
    // The second argument is the name that warnings give as their source. An empty text and a zero
    // are real values here: bannerAdUnitId becomes "" and loadSeconds 0 instead of falling back to
    // the defaults.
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
    // 2.5 has an exact float form, so plain equality holds after the conversion from the file's
    // number.
    EXPECT_EQ(config.network.adSeconds, 2.5f);
    EXPECT_EQ(config.network.loadSeconds, 0.0f);
    EXPECT_EQ(config.network.fillRate, 0.5);
    EXPECT_EQ(config.network.revenuePerImpression, 0.02);
    EXPECT_EQ(config.network.networkName, "N");
    EXPECT_EQ(config.network.countryCode, "DE");
    EXPECT_EQ(config.network.consentState, 2);
    EXPECT_EQ(config.abSamples, (std::vector<std::string>{"A", "B"}));
    // A file with nothing wrong in it is taken silently.
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ServicesConfigTest, AWrongMemberKeepsItsDefaultAndIsNamedButNotShown) {
    struct Case {
        const char* json;
        const char* member;
    };
    // The members fail in different ways: wrong kind (a number for sdkKey), unknown word (ads),
    // out of range (fillRate 1.5, consentState 3), and a list with one wrong element.
    const Case cases[] = {
        {R"({"sdkKey": 1234567})", "sdkKey"},        {R"({"ads": "sometimes-secret"})", "ads"},
        {R"({"adSeconds": -1})", "adSeconds"},       {R"({"fillRate": 1.5})", "fillRate"},
        {R"({"activeLogs": "4"})", "activeLogs"},    {R"({"consentState": 3})", "consentState"},
        {R"({"abSamples": ["A", 7]})", "abSamples"},
    };
    for (const Case& c : cases) {
        ClearLog();
        ServicesConfig config;
        // Apply still succeeds, since one wrong member does not make the file unusable.
        EXPECT_TRUE(config.Apply(c.json, "services.json")) << c.json;
        ASSERT_EQ(logLines().size(), 1u) << c.json;
        EXPECT_NE(logLines()[0].find(std::string("\"") + c.member + "\" should be"), std::string::npos)
            << logLines()[0];
        // These are the refused sdkKey and ads values of the table. A key typed in the wrong form
        // must not end up in the log.
        for (const char* value : {"1234567", "sometimes-secret"})
            EXPECT_EQ(logLines()[0].find(value), std::string::npos) << logLines()[0];
        // All the members used in the table are compared in every case. For abSamples this means
        // that the good "A" before the 7 is not kept either: the list is taken whole or not at
        // all.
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

    // A missing file is a normal state, so there is no warning.
    EXPECT_EQ(ServicesConfig::Load(dir.string()).sdkKey, ServicesConfig().sdkKey) << "no file: the defaults";
    EXPECT_TRUE(logLines().empty());

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(dir / "services.json") << R"({"ads": "off", "bogus": true})";
    const ServicesConfig read = ServicesConfig::Load(dir.string());
    // The unknown member is only reported; the known one beside it still takes effect.
    EXPECT_EQ(read.network.ads, AdsMode::Off);
    EXPECT_TRUE(Logged("warning: services: services.json: unknown setting \"bogus\" is ignored"));

    ClearLog();
    // Opening the stream again replaces the old content. The text breaks off after a complete
    // "ads" member, yet that member is not used: the mode is the default Simulated, not Off.
    std::ofstream(dir / "services.json") << R"({"ads": "off", )";
    EXPECT_EQ(ServicesConfig::Load(dir.string()).network.ads, AdsMode::Simulated);
    EXPECT_TRUE(Logged(
        "warning: services: services.json is not used (not valid JSON); the built-in settings are used"));
    std::filesystem::remove_all(dir);
}

// Every member as the file writes it, to compare whole configurations.
engine::Json AsJson(const ServicesConfig& c) {
    engine::Json j = engine::Json::object();
    j["rewardedAdUnitId"] = c.rewardedAdUnitId;
    j["interstitialAdUnitId"] = c.interstitialAdUnitId;
    j["bannerAdUnitId"] = c.bannerAdUnitId;
    j["sdkKey"] = c.sdkKey;
    j["deviceKey"] = c.deviceKey;
    j["privacyPolicyUrl"] = c.privacyPolicyUrl;
    j["mediationPlatform"] = c.mediationPlatform;
    j["activeLogs"] = c.activeLogs;
    // Written as the word the file uses, so that an expected value parsed from file text can be
    // compared with it directly.
    j["ads"] = game::NameOf(c.network.ads);
    // The seconds are floats in the configuration and are widened to double, the type in which
    // Json holds fractions.
    j["adSeconds"] = static_cast<double>(c.network.adSeconds);
    j["loadSeconds"] = static_cast<double>(c.network.loadSeconds);
    j["fillRate"] = c.network.fillRate;
    j["revenuePerImpression"] = c.network.revenuePerImpression;
    j["networkName"] = c.network.networkName;
    j["countryCode"] = c.network.countryCode;
    j["consentState"] = c.network.consentState;
    j["abSamples"] = c.abSamples;
    return j;
}

TEST_F(ServicesConfigTest, EachValueIsTakenOnlyInsideWhatTheGameAllows) {
    struct Case {
        const char* member;
        const char* value; // as written in the file
        bool taken;
    };
    // The rows sit on both sides of each bound: 3600 seconds is taken and 3600.5 refused,
    // 2147483647 is taken for activeLogs and 2147483648 refused. -1e-300 would turn into negative
    // zero as a float, so the range has to be checked before narrowing. In the same way
    // 18446744073709551615 would wrap to a small number if cut to an int first. Integer members
    // refuse 2.0 and 4.0 although they are whole, because the file wrote them as fractions.
    const Case cases[] = {
        {"adSeconds", "3600", true},
        {"adSeconds", "3600.5", false},
        {"adSeconds", "1e20", false},
        {"adSeconds", "-1e-300", false},
        {"loadSeconds", "0", true},
        {"loadSeconds", "\"1\"", false},
        {"fillRate", "1e-300", true},
        {"fillRate", "true", false},
        {"revenuePerImpression", "1000", true},
        {"revenuePerImpression", "1e20", false},
        {"consentState", "2", true},
        {"consentState", "-2147483648", false},
        {"consentState", "2147483647", false},
        {"consentState", "1e20", false},
        {"consentState", "2.0", false},
        {"activeLogs", "2147483647", true},
        {"activeLogs", "2147483648", false},
        {"activeLogs", "-2147483648", false},
        {"activeLogs", "-1", false},
        {"activeLogs", "4.0", false},
        {"activeLogs", "18446744073709551615", false},
        {"sdkKey", "\"\"", true},
        {"sdkKey", "null", false},
        {"sdkKey", "[\"k\"]", false},
        {"ads", "\"off\"", true},
        {"ads", "\"\"", false},
        {"abSamples", "[]", true},
        {"abSamples", "[\"Solo\"]", true},
        {"abSamples", "[\"\"]", false},
        {"abSamples", "\"Control\"", false},
        {"abSamples", "{}", false},
    };
    const engine::Json defaults = AsJson(ServicesConfig());
    for (const Case& c : cases) {
        // One member per text, for example {"fillRate": 1e-300}, so a warning can only be about
        // that member.
        const std::string text = std::string("{\"") + c.member + "\": " + c.value + "}";
        SCOPED_TRACE(text);
        ClearLog();
        ServicesConfig config;
        EXPECT_TRUE(config.Apply(text, "services.json"));
        engine::Json expected = defaults;
        if (c.taken) {
            // The value is wrapped in a small object and parsed, which gives the Json value the
            // file would hold. 3600 comes out as an integer and AsJson has a double, but Json
            // compares numbers by value, so the two are equal.
            expected[c.member] = engine::Json::parse(std::string("{\"v\": ") + c.value + "}")["v"];
            EXPECT_TRUE(logLines().empty()) << logLines()[0];
        } else {
            ASSERT_EQ(logLines().size(), 1u);
            EXPECT_NE(logLines()[0].find(std::string("services.json: \"") + c.member + "\" should be"),
                      std::string::npos)
                << logLines()[0];
        }
        // The whole configuration is compared: a taken value changes its own member and no other,
        // and a refused one changes nothing.
        EXPECT_EQ(AsJson(config), expected);
    }
}

TEST_F(ServicesConfigTest, AFileThatCannotBeUsedGivesOneWarningWithTheReasonAndEveryBuiltInValue) {
    char pattern[] = "/tmp/drillville-services-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path file = dir / "services.json";
    // Builds an object with n numbered members; members(2) gives {"m0":0,"m1":0}.
    auto members = [](int n) {
        std::string text = "{";
        for (int i = 0; i < n; ++i)
            text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":0";
        return text + "}";
    };

    using Kind = testing_support::OutsideFileKind;
    struct Case {
        const char* what;
        Kind kind;
        std::string content; // the text, or the link's target
        const char* reason;
    };
    // Several texts carry a readable "ads": "off" ahead of or beside the damage, so a partly
    // applied file would differ from the defaults. The limits are met one at a time: 1001 short
    // members take about 9 KB and fail by their number, while 100,000 take about 1 MB and are
    // refused for size first. The 100 nested lists are reported for their depth, not for being a
    // list. For /proc/self/mem only the start of the reason is fixed.
    const Case cases[] = {
        {"empty", Kind::Text, "", "(not valid JSON)"},
        {"truncated", Kind::Text, R"({"ads": "off", "adSeconds": 2)", "(not valid JSON)"},
        {"NaN", Kind::Text, R"({"ads": "off", "adSeconds": NaN})", "(not valid JSON)"},
        {"infinity", Kind::Text, R"({"ads": "off", "adSeconds": 1e400})", "(not valid JSON)"},
        {"minus infinity", Kind::Text, R"({"ads": "off", "adSeconds": -1e400})", "(not valid JSON)"},
        {"a list", Kind::Text, R"([{"ads": "off"}])", "(it is not a JSON object)"},
        {"a text", Kind::Text, R"("ads")", "(it is not a JSON object)"},
        {"1001 members", Kind::Text, members(1001), "(an object with more than 1000 members)"},
        {"100,000 members", Kind::Text, members(100000), "(it is larger than 64 KB)"},
        {"too large", Kind::Text, R"({"ads": "off", "sdkKey": ")" + std::string(70000, 'k') + "\"}",
         "(it is larger than 64 KB)"},
        {"deep", Kind::Text, std::string(100, '[') + std::string(100, ']'), "(nested more than 64 deep)"},
        {"a FIFO", Kind::Fifo, "", "(it is not a regular file)"},
        {"a folder", Kind::Folder, "", "(it is a folder, not a file)"},
        {"/dev/zero", Kind::Link, "/dev/zero", "(it is not a regular file)"},
        {"/proc/self/mem", Kind::Link, "/proc/self/mem", "(cannot "},
    };
    const engine::Json defaults = AsJson(ServicesConfig());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLog();
        ASSERT_TRUE(testing_support::MakeOutsideFile(file, c.kind, c.content));
        // Opening a FIFO that has no writer can block, and /dev/zero never ends, so Load has to
        // recognise such files instead of reading to the end. The steady clock is not moved by
        // changes to the system time.
        const auto start = std::chrono::steady_clock::now();
        const ServicesConfig read = ServicesConfig::Load(dir.string());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "must not hang";
        EXPECT_EQ(AsJson(read), defaults);
        // Exactly one line: the refusal of the file is not followed by warnings about its members.
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find(std::string("warning: services: services.json is not used ") + c.reason),
                  std::string::npos)
            << logLines()[0];
        EXPECT_NE(logLines()[0].find("; the built-in settings are used"), std::string::npos) << logLines()[0];
    }

    // The neighbour of the refused ones: just under the limit, and the file is read.
    ClearLog();
    // The last case left a link at this path. Writing without removing it would go to the link's
    // target; remove_all deletes the link itself.
    std::filesystem::remove_all(file);
    // 60,000 characters and the few around them stay below 64 KB (65,536 bytes), where the refused
    // case has 70,000.
    std::ofstream(file, std::ios::binary)
        << R"({"ads": "off", "sdkKey": ")" + std::string(60000, 'k') + "\"}";
    EXPECT_EQ(ServicesConfig::Load(dir.string()).network.ads, AdsMode::Off);
    EXPECT_TRUE(logLines().empty()) << logLines()[0];
    std::filesystem::remove_all(dir);
}

} // namespace
