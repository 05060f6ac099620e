#pragma once

// The rolling in-app challenge as its placement listeners (the store's RollingInappsChallengeAction) ask it: the
// running campaigns, one event counted, the campaign messages due and the two flags that keep each of them to one
// showing. The challenge feature of promotions/rolling implements it; the game's dormant feature runs no campaign
// and is never enabled. Campaigns are the feature's own: a campaign of another feature counts as none. Main thread
// only.

#include "features/config/schema/PromotionsSchema.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Tillora {

// One campaign of the challenge as the listeners see it.
class IRollingInappsChallengeCampaign {
public:
    virtual ~IRollingInappsChallengeCampaign() = default;
    virtual std::int32_t Id() const noexcept = 0;
    // Every sub-challenge is completed (true without sub-challenges).
    virtual bool IsCompleted() const noexcept = 0;
};

class IRollingInappsChallengeFeature {
public:
    virtual ~IRollingInappsChallengeFeature() = default;

    virtual bool IsInitializedAndEnabled() const = 0;
    // The running campaigns, in the order they joined.
    virtual std::vector<std::shared_ptr<IRollingInappsChallengeCampaign>> GetValidCampaigns() const = 0;
    // One event of `type`, counted by every running campaign whose current sub-challenge counts it; the messages
    // due, in running order. False (no list) without running campaigns.
    virtual bool TryGetProgressInapps(RollingInappItemType type, std::vector<std::int32_t>& inAppIds) = 0;
    // Lets the campaigns join that the player's segments and today's date allow.
    virtual void SelectNewCampaigns() = 0;
    // Now within the campaign's dates.
    virtual bool IsCampaignActive(const IRollingInappsChallengeCampaign& campaign) const = 0;

    // The message ids; -1 without a campaign.
    virtual std::int32_t GetStartInappId(const IRollingInappsChallengeCampaign* campaign) const = 0;
    // The time-up message.
    virtual std::int32_t GetEndInappId(const IRollingInappsChallengeCampaign* campaign) const = 0;
    virtual std::int32_t GetRewardInappId(const IRollingInappsChallengeCampaign* campaign) const = 0;
    // False without a campaign.
    virtual bool IsCampaignStarted(const IRollingInappsChallengeCampaign* campaign) const = 0;
    // The closing message (reward or time-up) was shown.
    virtual bool IsRewardShowed(const IRollingInappsChallengeCampaign* campaign) const = 0;
    // Set the flag and save the feature's state before returning; nothing without a campaign.
    virtual void SetCampaignStarted(IRollingInappsChallengeCampaign* campaign) = 0;
    virtual void SetCampaignRewardShowed(IRollingInappsChallengeCampaign* campaign) = 0;
};

} // namespace Corvella::Tillora
