#pragma once

// The live-ops features the level screen reports a level's start and end to, besides their puzzle plugins:
// brilliance points, the seasonal quest's cached progress, the end-level reward, the VIP benefits' extra
// reward, the excellent-word congratulation, the bonus words and the attribution count. None of them is built
// yet; NoInLevelFeatures (in WordGameStandIns.h) answers that none runs.

#include "framework/common/Funnel.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class IInLevelFeatures {
public:
    using FunnelPtr = std::shared_ptr<const Funnel>;

    virtual ~IInLevelFeatures() = default;

    // Brilliance points: a campaign runs; a level begins; the level ends, won or not; the lobby's progress bar
    // stops following changes (the end-level popups count the new points up themselves).
    virtual bool HasBrilliancePointsCampaign() const = 0;
    virtual void BrilliancePointsLevelBegins(const FunnelPtr& funnel) = 0;
    virtual void BrilliancePointsEndLevel(bool won, const FunnelPtr& funnel) = 0;
    virtual void DisableBrilliancePointsLobbyUpdates() = 0;

    // Seasonal quest: forget the rewarded-video progress cached for the level; keep what the won level
    // gathered (its cached collectable progress, then the rewarded-video progress), when the feature is
    // initialised, enabled and has a current quest.
    virtual void ResetSeasonalQuestRewardedVideoProgress() = 0;
    virtual void CommitSeasonalQuestProgress() = 0;

    // End-level reward: when a campaign has a reward, uses up one unit of its capacity and gives the reward
    // (already filtered for the player).
    virtual bool TryTakeEndLevelReward(SkuBundle& reward) = 0;
    // VIP benefits: the extra reward a campaign grants for a level reward in that funnel.
    virtual bool TryGetVipExtraReward(const SkuBundle& levelReward, const FunnelPtr& funnel, SkuBundle& extra) = 0;

    // Excellent word: the congratulation for an accepted word of that many letters.
    virtual bool TryGetExcellentWordCongratulation(std::int32_t wordLength, std::string& congratulation) const = 0;
    // Bonus words: the feature is initialised and enabled.
    virtual bool IsBonusWordsEnabled() const = 0;
    // Attribution: one more completed level.
    virtual void CountCompletedLevel() = 0;
};

} // namespace Corvella::Tillora
