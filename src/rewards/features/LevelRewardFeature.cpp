/*
 * Answers whether a level reward can be offered now, from the player's level, the active
 * campaign's frequency and the rewarded-video predicate. The feature registers itself for level
 * starts on construction, and each one makes it choose its campaign again, so the answer follows
 * the campaign chosen last.
 */
#include "rewards/features/LevelRewardFeature.h"

#include "player/skus/SkuBundleExtensions.h"

#include "framework/app/MessengerExtensions.h"

namespace Corvella::Tillora {

LevelRewardCampaign::LevelRewardCampaign(LevelRewardFeature& feature, const LevelRewardCampaignDto& record)
    : FeatureCampaignOf(feature, record), feature_(feature), reward_(SkuBundleExtensions::ToBundle(record.b, true)),
      type_(record.rt), frequency_(record.f) {}

bool LevelRewardCampaign::CanCollect() const {
    const auto player = feature_.Player();
    if (!player) {
        return false;
    }
    const std::int32_t level = player->Level();
    // A frequency of 0 allows no level, -1 and 1 every level; the remainder is taken in 64 bits, never by 0.
    if (frequency_ == 0) {
        return false;
    }
    // With a frequency of 5, level 10 passes and level 12 does not.
    if (frequency_ != -1 && frequency_ != 1 && static_cast<std::int64_t>(level) % frequency_ != 0) {
        return false;
    }
    return level != lastRewardCollectedLevel_;
}

LevelRewardFeature::LevelRewardFeature(std::shared_ptr<Features::IFeatureContext> context,
                                       const Features::FeatureOptions& options)
    : SingleCampaignFeature(std::move(context), &options, -1) {
    if (const auto messenger = Messenger()) {
        MessengerExtensions::Register<LevelStartedMessage>(*messenger, *this);
        // Remembered so that the destructor unregisters only what was registered here, as the
        // messenger can be null.
        registered_ = true;
    }
}

LevelRewardFeature::~LevelRewardFeature() {
    if (registered_) {
        if (const auto messenger = Messenger()) {
            MessengerExtensions::Unregister<LevelStartedMessage>(*messenger, *this);
        }
    }
}

std::shared_ptr<LevelRewardCampaign> LevelRewardFeature::CreateCampaign(const LevelRewardCampaignDto& record) {
    return std::make_shared<LevelRewardCampaign>(*this, record);
}

bool LevelRewardFeature::IsOfferAvailable(std::int32_t) {
    std::shared_ptr<LevelRewardCampaign> campaign;
    if (!TryGetCampaign(campaign) || !campaign->CanCollect()) {
        return false;
    }
    // Asked last, so the video predicate runs only when an active campaign already allows the
    // level.
    return CanShowRewardedVideo();
}

void LevelRewardFeature::Receive(LevelStartedMessage&) {
    StartNewCampaign();
}

} // namespace Corvella::Tillora
