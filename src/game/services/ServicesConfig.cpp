// The services' configuration: defaults, the settings file and the one in use.
#include "game/services/ServicesConfig.h"

#include "engine/core/Debug.h"
#include "engine/core/FileRead.h"
#include "engine/store/Json.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>

namespace game {

namespace {

// The file with every member filled in is under 1 KB. 64 KB leaves room for long ad unit ids and many A/B
// samples, and turns away anything that is plainly no settings file before it is read or parsed.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

void WarnUnused(const std::string& origin, const std::string& reason) {
    engine::Debug::LogWarning("services: " + origin + " is not used (" + reason +
                              "); the built-in settings are used");
}

ServicesConfig& CurrentConfig() {
    static ServicesConfig config;
    return config;
}

// One member of the file: how to read it into the configuration. A reader throws (engine::JsonShapeError)
// or returns false when the value is not acceptable.
struct Member {
    const char* name;
    std::string expected;
    std::function<bool(const engine::Json&, ServicesConfig&)> read;
};

template <class T>
T Read(const engine::Json& j) {
    T value{};
    engine::ReadJson(j, value);
    return value;
}

auto Text(std::string ServicesConfig::*field) {
    return [field](const engine::Json& j, ServicesConfig& c) {
        c.*field = Read<std::string>(j);
        return true;
    };
}

auto NetworkText(std::string AdNetworkSettings::*field) {
    return [field](const engine::Json& j, ServicesConfig& c) {
        c.network.*field = Read<std::string>(j);
        return true;
    };
}

// A number of the ad network's settings, accepted from lo to hi.
template <class T>
auto Number(T AdNetworkSettings::*field, double lo, double hi) {
    return [field, lo, hi](const engine::Json& j, ServicesConfig& c) {
        const double v = Read<double>(j);
        if (!(v >= lo && v <= hi)) return false;
        c.network.*field = static_cast<T>(v);
        return true;
    };
}

const std::vector<Member>& Members() {
    static const std::vector<Member> members = {
        {"rewardedAdUnitId", "a text", Text(&ServicesConfig::rewardedAdUnitId)},
        {"interstitialAdUnitId", "a text", Text(&ServicesConfig::interstitialAdUnitId)},
        {"bannerAdUnitId", "a text", Text(&ServicesConfig::bannerAdUnitId)},
        {"sdkKey", "a text", Text(&ServicesConfig::sdkKey)},
        {"deviceKey", "a text", Text(&ServicesConfig::deviceKey)},
        {"privacyPolicyUrl", "a text", Text(&ServicesConfig::privacyPolicyUrl)},
        {"mediationPlatform", "a text", Text(&ServicesConfig::mediationPlatform)},
        // A set of bits: a negative number would switch on every one of them.
        {"activeLogs", "a whole number from 0 to " + std::to_string(INT_MAX),
         [](const engine::Json& j, ServicesConfig& c) {
             const int v = Read<int>(j);
             if (v < 0) return false;
             c.activeLogs = v;
             return true;
         }},
        {"ads", "\"off\", \"instant\" or \"simulated\"",
         [](const engine::Json& j, ServicesConfig& c) {
             const auto mode = ParseAdsMode(Read<std::string>(j));
             if (!mode) return false;
             c.network.ads = *mode;
             return true;
         }},
        {"adSeconds", "a number of seconds from 0 to 3600",
         Number(&AdNetworkSettings::adSeconds, 0.0, 3600.0)},
        {"loadSeconds", "a number of seconds from 0 to 3600",
         Number(&AdNetworkSettings::loadSeconds, 0.0, 3600.0)},
        {"fillRate", "a number from 0 to 1", Number(&AdNetworkSettings::fillRate, 0.0, 1.0)},
        {"revenuePerImpression", "a number from 0 to 1000",
         Number(&AdNetworkSettings::revenuePerImpression, 0.0, 1000.0)},
        {"networkName", "a text", NetworkText(&AdNetworkSettings::networkName)},
        {"countryCode", "a text", NetworkText(&AdNetworkSettings::countryCode)},
        {"consentState", "0, 1 or 2",
         [](const engine::Json& j, ServicesConfig& c) {
             const int v = Read<int>(j);
             if (v < 0 || v > 2) return false;
             c.network.consentState = v;
             return true;
         }},
        // An empty name would be the same as no sample at all; an empty list puts nobody in a sample.
        {"abSamples", "a list of names (texts that are not empty)",
         [](const engine::Json& j, ServicesConfig& c) {
             if (!j.is_array()) return false;
             std::vector<std::string> samples;
             for (const engine::Json& item : j) {
                 samples.push_back(Read<std::string>(item));
                 if (samples.back().empty()) return false;
             }
             c.abSamples = std::move(samples);
             return true;
         }},
    };
    return members;
}

} // namespace

std::optional<AdsMode> ParseAdsMode(const std::string& text) {
    if (text == "off") return AdsMode::Off;
    if (text == "instant") return AdsMode::Instant;
    if (text == "simulated") return AdsMode::Simulated;
    return std::nullopt;
}

const char* NameOf(AdsMode mode) {
    switch (mode) {
    case AdsMode::Off:
        return "off";
    case AdsMode::Instant:
        return "instant";
    case AdsMode::Simulated:
        return "simulated";
    }
    return "simulated";
}

bool ServicesConfig::Apply(const std::string& jsonText, const std::string& origin) {
    std::string why;
    const std::optional<engine::Json> json = engine::ParseJson(jsonText, &why);
    if (!json || !json->is_object()) {
        WarnUnused(origin, json ? "it is not a JSON object" : why);
        return false;
    }
    // Each reader sets its member only once the value has passed, so a refused one leaves the built-in value.
    for (const auto& item : json->items()) {
        // Named, not bound: clang before 16 cannot capture a structured binding in the lambda below.
        const std::string& name = item.key();
        const engine::Json& value = item.value();
        const auto& members = Members();
        const auto member =
            std::find_if(members.begin(), members.end(), [&](const Member& m) { return name == m.name; });
        if (member == members.end()) {
            engine::Debug::LogWarning("services: " + origin + ": unknown setting \"" + name +
                                      "\" is ignored");
            continue;
        }
        bool ok = false;
        try {
            ok = member->read(value, *this);
        } catch (const std::exception&) {
            ok = false;
        }
        if (!ok)
            engine::Debug::LogWarning("services: " + origin + ": \"" + member->name + "\" should be " +
                                      member->expected + "; the built-in value is kept");
    }
    return true;
}

ServicesConfig ServicesConfig::Load(const std::string& dataDir) {
    ServicesConfig config;
    const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    // Bounded and never blocking: a FIFO, a device or a folder in its place is refused at once.
    const engine::FileReadResult file = engine::ReadWholeFile(path, kMaxFileBytes);
    if (file.status == engine::FileReadStatus::Missing) return config;
    if (!file.ok()) {
        WarnUnused(kFileName, file.reason);
        return config;
    }
    config.Apply(file.text, kFileName);
    return config;
}

const ServicesConfig& ServicesConfig::Current() {
    return CurrentConfig();
}

void ServicesConfig::SetCurrent(ServicesConfig config) {
    CurrentConfig() = std::move(config);
}

} // namespace game
