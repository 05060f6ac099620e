#pragma once

// One saga campaign of the "saga" data set. A campaign that is not a trial opens the whole track while it is
// active. A trial campaign opens it in trials: trial n (n = completed trials + 1) follows the first access entry
// whose ordinals cover n; it is ready once its delay, counted from the end of the previous trial, has passed
// and the player's main level has reached the unlock level, and it lasts for the entry's number of saga levels.
// Without an entry for n the track stays closed. No campaign activates once the track is finished (the feature's
// level at MaxLevel, when that is not 0). The ready flag is run-time only. Main thread only.

#include "events/saga/SagaState.h"
#include "features/config/schema/StoreConfigs.h"
#include "features/framework/FeatureCampaign.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

class SagaFeature;

struct SagaCampaignTrialAccess {
    std::int32_t TrialNumberFrom = 0;
    std::int32_t TrialNumberTo = 0;
    std::chrono::seconds TrialUnlockDelay{0};
    std::int32_t UnlockLevels = 0;
};

class SagaCampaign final : public Features::FeatureCampaignOf<SagaCampaignDto, SagaCampaignState> {
public:
    SagaCampaign(SagaFeature& feature, const SagaCampaignDto& record);

    SagaFeature& Feature() const noexcept { return feature_; }
    bool IsTrial() const noexcept { return isTrial_; }
    std::int32_t MaxLevel() const noexcept { return maxLevel_; }
    std::int32_t UnlockLevel() const noexcept { return unlockLevel_; }
    const std::vector<SagaCampaignTrialAccess>& TrialAccess() const noexcept { return access_; }

    // The entry of the next trial (completed trials + 1): the first whose ordinals cover it.
    bool TryGetTrialAccessData(SagaCampaignTrialAccess& entry) const;
    // The entry's levels for a trial with an entry; 0 otherwise.
    std::int32_t TrialLevelsCount() const;
    // 0 when not a trial; the largest span for a trial without an entry; else the end of the last trial plus the
    // entry's delay less now (negative once the delay has passed).
    std::chrono::seconds TimeUntilTrialUnlock() const;
    bool IsSagaLevelsAccessible() const;
    bool IsTrialReady() const noexcept { return trialReady_; }

    // The feature's periodic step: a trial that has become accessible is announced ready, once.
    void Step();
    // The running trial ended: the next one is announced when it becomes accessible.
    void ClearTrialReady() noexcept { trialReady_ = false; }

    bool CanActivate(UtcTime now) override;
    void OnActivate(UtcTime now) override;
    bool TryDeserialize(UtcTime, const SagaCampaignState&) override { return false; }

private:
    SagaFeature& feature_;
    bool isTrial_ = false;
    std::int32_t maxLevel_ = 0;
    std::int32_t unlockLevel_ = 0;
    std::vector<SagaCampaignTrialAccess> access_;
    bool trialReady_ = false;
};

} // namespace Corvella::Tillora
