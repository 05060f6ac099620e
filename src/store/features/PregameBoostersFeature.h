#pragma once

// The remote switch of the pre-game boosters ("pregameboosters", saved nothing): the feature loads its
// configuration and reports whether it is initialized and enabled, for the players of segment 602. It builds no
// campaign of the configuration's and offers nothing else; the word game's pre-game booster controller decides on
// its own whether pre-game boosters run. Main thread only.

#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/FeatureCampaign.h"
#include "features/framework/product/AbstractFeature.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class PregameBoostersFeature final : public AbstractFeatureOf<PregameBoostersConfig, NoRecord> {
public:
    static constexpr const char* FeatureTag = "PregameBoosters";
    static constexpr std::int32_t FeatureSegment = 602;

    explicit PregameBoostersFeature(std::shared_ptr<FeatureContext> context);

    // A campaign is enabled while it exists and the feature is initialized and enabled.
    bool IsCampaignEnabled(const Features::FeatureCampaign* campaign) const {
        return campaign != nullptr && IsInitializedAndEnabled();
    }
    using AbstractFeatureOf::IsCampaignEnabled;

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<PregameBoostersConfig>, CancellationToken) override {
        return Task<>::CompletedTask();
    }
    Task<> FetchWithStateAsync(std::shared_ptr<NoRecord>, CancellationToken) override {
        return Task<>::CompletedTask();
    }
};

} // namespace Corvella::Tillora
