#pragma once
// ABTestingManager: which A/B sample the player belongs to. The sample is drawn once per install from the
// hub's random device key over the configured samples (or forced by the configuration, --ab-sample), and
// the answer for each sample name is worked out once and kept for the rest of the run, even if the
// assignment changes meanwhile (a remote update would only take effect at the next start).

#include "game/services/BrenmoorComponent.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class ABTestingManager : public BrenmoorService<ABTestingManager, &BrenmoorManager::abTestingManager> {
public:
    // The player's assigned sample ("" when there are no samples).
    std::string sample;

    bool IsPlayerSample(const std::string& name);

    // The sample a device key falls in: the same key always gives the same sample, and keys spread
    // evenly over the list.
    static std::string AssignSample(const std::string& deviceKey, const std::vector<std::string>& samples);

protected:
    void Awake() override;

private:
    std::map<std::string, bool> answers_;
};

} // namespace game
