// Fuzzes the reading of services.json: any text leaves a configuration whose every setting is one the
// services accept, and a text that is no JSON object changes nothing.
#include "FuzzTarget.h"

#include "game/services/ServicesConfig.h"

#include <cmath>
#include <string>

namespace fuzz {
namespace {

void ServicesConfigEntry(const uint8_t* data, size_t size) {
    SilenceLog();
    game::ServicesConfig config;
    const bool applied = config.Apply(std::string(Text(data, size)), "services.json");
    const game::ServicesConfig defaults;
    const game::AdNetworkSettings& n = config.network;
    if (!applied) {
        Require(config.sdkKey == defaults.sdkKey && config.abSamples == defaults.abSamples &&
                    n.adSeconds == defaults.network.adSeconds && n.fillRate == defaults.network.fillRate,
                "a text that is no JSON object leaves the built-in settings");
        return;
    }
    Require(game::ParseAdsMode(game::NameOf(n.ads)) == n.ads, "the ads mode is one of the named modes");
    Require(std::isfinite(n.adSeconds) && n.adSeconds >= 0.0f && n.adSeconds <= 3600.0f,
            "adSeconds lies in 0..3600");
    Require(std::isfinite(n.loadSeconds) && n.loadSeconds >= 0.0f && n.loadSeconds <= 3600.0f,
            "loadSeconds lies in 0..3600");
    Require(n.fillRate >= 0.0 && n.fillRate <= 1.0, "fillRate lies in 0..1");
    Require(n.revenuePerImpression >= 0.0 && n.revenuePerImpression <= 1000.0,
            "revenuePerImpression lies in 0..1000");
    Require(n.consentState >= 0 && n.consentState <= 2, "consentState is 0, 1 or 2");
}

} // namespace
} // namespace fuzz

DRILLVILLE_FUZZ_TARGET("services_config", fuzz::ServicesConfigEntry)
