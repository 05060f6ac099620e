#pragma once

// In-level features that add to others: every call goes to the features it wraps unless a derived one takes it
// over (the brilliance points, the seasonal quest); a call a derived one takes over may still pass it on.

#include "wordgame/game/IInLevelFeatures.h"
#include "wordgame/game/WordGameStandIns.h"

#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

class ForwardingInLevelFeatures : public IInLevelFeatures {
public:
    bool HasBrilliancePointsCampaign() const override { return inner_->HasBrilliancePointsCampaign(); }
    void BrilliancePointsLevelBegins(const FunnelPtr& funnel) override { inner_->BrilliancePointsLevelBegins(funnel); }
    void BrilliancePointsEndLevel(bool won, const FunnelPtr& funnel) override {
        inner_->BrilliancePointsEndLevel(won, funnel);
    }
    void DisableBrilliancePointsLobbyUpdates() override { inner_->DisableBrilliancePointsLobbyUpdates(); }
    void ResetSeasonalQuestRewardedVideoProgress() override { inner_->ResetSeasonalQuestRewardedVideoProgress(); }
    void CommitSeasonalQuestProgress() override { inner_->CommitSeasonalQuestProgress(); }
    bool TryTakeEndLevelReward(SkuBundle& reward) override { return inner_->TryTakeEndLevelReward(reward); }
    bool TryGetVipExtraReward(const SkuBundle& levelReward, const FunnelPtr& funnel, SkuBundle& extra) override {
        return inner_->TryGetVipExtraReward(levelReward, funnel, extra);
    }
    bool TryGetExcellentWordCongratulation(std::int32_t wordLength, std::string& congratulation) const override {
        return inner_->TryGetExcellentWordCongratulation(wordLength, congratulation);
    }
    bool IsBonusWordsEnabled() const override { return inner_->IsBonusWordsEnabled(); }
    void CountCompletedLevel() override { inner_->CountCompletedLevel(); }

protected:
    // `inner` may be null: no feature runs underneath.
    explicit ForwardingInLevelFeatures(std::shared_ptr<IInLevelFeatures> inner)
        : inner_(inner ? std::move(inner) : std::make_shared<NoInLevelFeatures>()) {}

    IInLevelFeatures& Inner() const noexcept { return *inner_; }

private:
    std::shared_ptr<IInLevelFeatures> inner_;
};

} // namespace Corvella::Tillora
