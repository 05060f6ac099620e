#pragma once

// The promotions' features while the game has no promotion campaigns: the rolling promotions. Each keeps what the
// composition gave it and never runs a campaign (see DormantFeature).

#include "features/framework/product/DormantFeature.h"
#include "promotions/features/IRollingInappsChallengeFeature.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// The rolling in-app challenge, the rolling puzzle and the rolling shop are built in promotions/rolling; the game
// composes these dormant ones until their actions, popup and built-in configuration are there.
// The dormant challenge runs no campaign, so its placement listeners count nothing and queue no message.
class RollingInappsChallengeFeature final : public DormantProductFeature, public IRollingInappsChallengeFeature {
public:
    using DormantProductFeature::DormantProductFeature;

    bool IsInitializedAndEnabled() const override { return DormantProductFeature::IsInitializedAndEnabled(); }
    std::vector<std::shared_ptr<IRollingInappsChallengeCampaign>> GetValidCampaigns() const override { return {}; }
    bool TryGetProgressInapps(RollingInappItemType, std::vector<std::int32_t>& inAppIds) override {
        inAppIds.clear();
        return false;
    }
    void SelectNewCampaigns() override {}
    bool IsCampaignActive(const IRollingInappsChallengeCampaign&) const override { return false; }
    std::int32_t GetStartInappId(const IRollingInappsChallengeCampaign*) const override { return -1; }
    std::int32_t GetEndInappId(const IRollingInappsChallengeCampaign*) const override { return -1; }
    std::int32_t GetRewardInappId(const IRollingInappsChallengeCampaign*) const override { return -1; }
    bool IsCampaignStarted(const IRollingInappsChallengeCampaign*) const override { return false; }
    bool IsRewardShowed(const IRollingInappsChallengeCampaign*) const override { return false; }
    void SetCampaignStarted(IRollingInappsChallengeCampaign*) override {}
    void SetCampaignRewardShowed(IRollingInappsChallengeCampaign*) override {}
};

class RollingPuzzleFeature final : public DormantFrameworkFeature {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
};

class RollingShopFeature final : public DormantFrameworkFeature {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
};

} // namespace Corvella::Tillora
