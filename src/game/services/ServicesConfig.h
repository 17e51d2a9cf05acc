#pragma once
// ServicesConfig: the configuration of the publisher services and of the local ad network that stands in
// for the outside one. Built-in defaults, replaced member by member by the settings file
// <dataDir>/services.json when there is one, then by the command line (--ads, --ab-sample). Nothing here
// is a secret of ours, but none of it is written to the log either: a broken file is reported by the
// names of its members only.
//
// services.json is one JSON object; every member is optional:
//   "rewardedAdUnitId", "interstitialAdUnitId", "bannerAdUnitId"   texts: the Android ad units ("" = none)
//   "sdkKey", "deviceKey"            texts: the ad network's key and user id ("" = the install's own key)
//   "privacyPolicyUrl"               text: an http(s) address
//   "mediationPlatform"              text: reported as "ad_platform" with every impression
//   "activeLogs"                     whole number >= 0: bit 2 (value 4) makes the ad network log verbosely
//   "ads"                            "off", "instant" or "simulated"
//   "adSeconds", "loadSeconds"       numbers >= 0: how long an ad runs and how long a load takes
//   "fillRate"                       0..1: the share of loads that bring an ad
//   "revenuePerImpression"           number >= 0 (USD)
//   "networkName", "countryCode"     texts reported with each impression
//   "consentState"                   0 unknown, 1 the consent dialog applies, 2 it does not
//   "abSamples"                      list of names: the samples players are spread over (none: no sample)

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// How the local ad network behaves: never has an ad (Off), shows and closes every ad at the next frame
// with the reward earned (Instant), or shows a card with a countdown the player watches or closes
// (Simulated).
enum class AdsMode { Off, Instant, Simulated };

// "off", "instant", "simulated"; nullopt for anything else.
std::optional<AdsMode> ParseAdsMode(const std::string& text);
const char* NameOf(AdsMode mode);

// How the local ad network behaves, and what it reports about the player.
struct AdNetworkSettings {
    AdsMode ads = AdsMode::Simulated;
    float adSeconds = 5.0f;
    float loadSeconds = 1.0f;
    double fillRate = 1.0;
    double revenuePerImpression = 0.012;
    std::string networkName = "LocalNetwork";
    std::string countryCode = "US";
    int consentState = 1; // 0 unknown, 1 the consent dialog applies to this user, 2 it does not
};

struct ServicesConfig {
    static constexpr const char* kFileName = "services.json";

    std::string rewardedAdUnitId = "drillville-rewarded-android";
    std::string interstitialAdUnitId = "drillville-interstitial-android";
    std::string bannerAdUnitId = "drillville-banner-android";
    std::string sdkKey = "drillville-local-sdk";
    std::string deviceKey; // empty: the key the hub made for this install
    std::string privacyPolicyUrl = "https://drillville.example.com/privacy";
    std::string mediationPlatform = "LocalMediation";
    int activeLogs = 0;

    AdNetworkSettings network;

    std::vector<std::string> abSamples = {"Achiev1", "Achiev2", "Control"};
    std::string abSample; // non-empty: every player is in this sample (--ab-sample)

    // Headless runs seed the install's device key from the run's seed, so a fresh run is repeatable;
    // otherwise it comes from the system's random source.
    std::optional<uint32_t> deviceKeySeed;

    // The defaults overlaid with <dataDir>/services.json. A missing file is not an error. A file that
    // cannot be used (a folder, a FIFO or a device in its place, larger than 64 KB, unreadable, not a JSON
    // object or past the JSON limits) gives one warning with the reason and leaves every built-in value;
    // a member of the wrong kind or out of its range is named in a warning and leaves only itself out.
    static ServicesConfig Load(const std::string& dataDir);
    // Overlays the members of one JSON text; false when it is not a JSON object.
    bool Apply(const std::string& jsonText, const std::string& origin);

    // The configuration the services read when they are created; the defaults until Set.
    static const ServicesConfig& Current();
    static void SetCurrent(ServicesConfig config);
};

} // namespace game
