#pragma once

// The level reward: whether the lobby's level-reward banner may offer its rewarded-video gift on the player's
// current level. The campaigns of the "level_reward" record are chosen afresh at every level start (the first
// candidate by segment rank); a campaign allows the levels that are multiples of its frequency "f" (-1 and 1:
// every level, 0: none) except the last level it paid at, which this game never sets (0), so level 0 never
// qualifies. The reward bundle and type are kept with the campaign; nothing here pays them. No saved state of
// its own. Main thread only.

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/CampaignFeature.h"
#include "features/framework/product/FlowMessages.h"
#include "player/skus/SkuBundle.h"
#include "promotions/IRollingBannersOffer.h"

#include "framework/app/IMessenger.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

class LevelRewardFeature;

class LevelRewardCampaign final
    : public Features::FeatureCampaignOf<LevelRewardCampaignDto, Features::FeatureCampaignState> {
public:
    LevelRewardCampaign(LevelRewardFeature& feature, const LevelRewardCampaignDto& record);

    // The player's level is a multiple of the frequency and not the last level paid.
    bool CanCollect() const;
    // Kept, never paid (see above). Never null.
    const std::shared_ptr<const SkuBundle>& Reward() const noexcept { return reward_; }
    LevelRewardType Type() const noexcept { return type_; }
    std::int32_t VisibilityFrequency() const noexcept { return frequency_; }

    // Any saved state is accepted without being read.
    bool TryDeserialize(UtcTime, const Features::FeatureCampaignState&) override { return true; }

private:
    LevelRewardFeature& feature_;
    std::shared_ptr<const SkuBundle> reward_;
    LevelRewardType type_;
    std::int32_t frequency_;
    std::int32_t lastRewardCollectedLevel_ = 0;
};

class LevelRewardFeature final
    : public Features::SingleCampaignFeature<LevelRewardConfig, Features::FeatureCampaignState, LevelRewardCampaign,
                                             LevelRewardCampaignDto, Features::FeatureCampaignState>,
      public IRollingBannersOffer,
      public IRecipient<LevelStartedMessage> {
public:
    static constexpr const char* BonusType = "LevelReward";

    explicit LevelRewardFeature(std::shared_ptr<Features::IFeatureContext> context,
                                const Features::FeatureOptions& options = {});
    ~LevelRewardFeature() override;

    // Whether a rewarded video can be offered for the level reward now; unset counts as yes.
    void SetCanShowRewardedVideo(std::function<bool()> predicate) { canShowRewardedVideo_ = std::move(predicate); }
    bool CanShowRewardedVideo() const { return !canShowRewardedVideo_ || canShowRewardedVideo_(); }
    bool HasRewardedVideoPredicate() const noexcept { return static_cast<bool>(canShowRewardedVideo_); }

    // The banner's question (the id is not used): an active campaign that can collect, and a video that can show.
    bool IsOfferAvailable(std::int32_t id) override;
    // A level started: the campaign chosen again for now.
    void Receive(LevelStartedMessage& message) override;

protected:
    std::shared_ptr<LevelRewardCampaign> CreateCampaign(const LevelRewardCampaignDto& record) override;

private:
    std::function<bool()> canShowRewardedVideo_;
    bool registered_ = false;
};

} // namespace Corvella::Tillora
