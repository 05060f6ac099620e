#pragma once

// The VIP subscription: an auto-renewing store subscription sold on the payment page of type VIPSubscription (14).
// The feature consumes its purchases (the sign-up bundle granted with bonus type "vip_benefits", the subscriptions
// counted, the start reported and announced), tells whether a subscription is active (the first option of the page
// whose store subscription runs) and holds the active campaign ("vip_benefits" record): no ads, the word-game and
// brilliance multipliers, the plans with their saving badges. Which campaign runs is the framework's selection by
// window and segments ("VipSubscriber" tells subscribers apart); it runs again when the purchase service is ready
// and on the main-loop turn after each subscription bought.
//
// Exactly once: OnPurchase grants the bundle, counts the subscription and writes the state into the player's
// feature store before it returns, in one change of the player's stores, so the save the purchase manager writes
// before it confirms the transaction holds all three or none (then the manager's record hands the purchase over
// again at the next start). A purchase handed over before the initialization waits in memory and the store's
// transaction stays open until it is consumed.
//
// The saved state ("VipBenefits" in the player's features store) is {sc}: the subscriptions bought on this profile.
// Unreadable text is logged and read as 0. No campaign is restored: each run selects afresh. Main thread only.

#include "store/IVipBenefits.h"
#include "store/features/VipSubscriptionStartedMessage.h"
#include "store/segments/SegmentFeatureSources.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/framework/CampaignFeature.h"
#include "features/framework/IFeatureRewardModifier.h"
#include "features/framework/cheats/FeatureCheats.h"
#include "player/record/SkuTransactionFlags.h"
#include "player/skus/SkuBundle.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "store/PurchaseResult.h"

#include "framework/app/Message.h"
#include "framework/common/Funnel.h"
#include "framework/core/Task.h"
#include "framework/json/JsonFields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PaymentPageCollection;
class PaymentPageOption;
class VipBenefitsCampaign;
class VipBenefitsFeature;

// The feature's saved state: the VIP subscriptions bought on this profile.
struct VipBenefitsState {
    std::int32_t sc = 0;
};
CORVELLA_JSON_FIELDS(VipBenefitsState, sc)

// The framework's campaign state, nothing added.
using VipBenefitsCampaignState = Features::FeatureCampaignState;

// The VIP analytics (VipBenefitsAnalytics is the game's); the offer popup sends the first two.
class IVipBenefitsAnalytics {
public:
    virtual ~IVipBenefitsAnalytics() = default;
    virtual void SendOfferOpened(const VipBenefitsCampaign* campaign, const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendOfferClicked(const PaymentPageOption* option, const VipBenefitsCampaign* campaign,
                                  const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendOfferPurchased(const Store::PurchaseResult& result, const VipBenefitsCampaign* campaign,
                                    const std::shared_ptr<const Funnel>& funnel) = 0;
    virtual void SendSubscriptionStarted(const Store::PurchaseResult& result, const VipBenefitsCampaign* campaign,
                                         const SkuBundle& reward, bool firstTimeSubscriber) = 0;
    virtual void SendCampaignRewardCollected(const VipBenefitsCampaign* campaign, const SkuBundle& reward,
                                             const std::shared_ptr<const Funnel>& funnel) = 0;
};

// One "vip_benefits" campaign: its values are copied from the record.
class VipBenefitsCampaign final : public Features::FeatureCampaignOf<VipBenefitsCampaignDto, VipBenefitsCampaignState> {
public:
    VipBenefitsCampaign(VipBenefitsFeature& feature, const VipBenefitsCampaignDto& record);

    VipBenefitsFeature& Feature() const noexcept { return feature_; }
    float WordGameRewardMultiplier() const noexcept { return wordGameRewardMultiplier_; }
    float BrilliancePointsMultiplier() const noexcept { return brilliancePointsMultiplier_; }
    bool NoAdsEnabled() const noexcept { return noAdsEnabled_; }
    // Option groups of the VIP page offered as plans, in display order, and the saving percent of each.
    const std::vector<std::int32_t>& PaymentOptions() const noexcept { return paymentOptions_; }
    const std::vector<std::int32_t>& SavingPerPaymentOption() const noexcept { return savingPerPaymentOption_; }

    // The extra reward of a won level (or of its end-level bonus): each item times (multiplier - 1) in single
    // precision, halves away from zero, paid to the inventory now. False (nothing paid, reward empty) for a campaign
    // that is not the active one (logged), an empty level reward or a multiplier not above 1 (reward null).
    // ArgumentNullException "funnel".
    bool TryCollectWordGameExtraReward(const SkuBundle& levelReward, const std::shared_ptr<const Funnel>& funnel,
                                       std::shared_ptr<SkuBundle>& reward);

    // Any saved state is accepted without reading it.
    bool TryDeserialize(UtcTime now, const VipBenefitsCampaignState& state) override;

private:
    VipBenefitsFeature& feature_;
    float wordGameRewardMultiplier_;
    float brilliancePointsMultiplier_;
    bool noAdsEnabled_;
    std::vector<std::int32_t> paymentOptions_;
    std::vector<std::int32_t> savingPerPaymentOption_;
};

// "VipBenefitsCampaignStartedMessage(Campaign=<campaign>)".
class VipBenefitsCampaignStartedMessage : public Message {
public:
    explicit VipBenefitsCampaignStartedMessage(std::shared_ptr<const VipBenefitsCampaign> campaign)
        : campaign_(std::move(campaign)) {}
    const std::shared_ptr<const VipBenefitsCampaign>& Campaign() const noexcept { return campaign_; }
    std::string ToString() const override;

private:
    std::shared_ptr<const VipBenefitsCampaign> campaign_;
};

// "VipBenefitsCampaignRewardCollectedMessage(Campaign=<campaign>, Reward=<bundle>)", with the reward's funnel.
class VipBenefitsCampaignRewardCollectedMessage : public Message {
public:
    VipBenefitsCampaignRewardCollectedMessage(std::shared_ptr<const VipBenefitsCampaign> campaign, SkuBundle reward,
                                              std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), campaign_(std::move(campaign)), reward_(std::move(reward)) {}
    const std::shared_ptr<const VipBenefitsCampaign>& Campaign() const noexcept { return campaign_; }
    const SkuBundle& Reward() const noexcept { return reward_; }
    std::string ToString() const override;

private:
    std::shared_ptr<const VipBenefitsCampaign> campaign_;
    SkuBundle reward_;
};

// The debug switch that makes any player a subscriber. Only builds with feature cheats (the debug builds) have it:
// elsewhere the feature never reads it and nothing can set it.
class VipBenefitsCheats final : public Features::FeatureCheats<VipBenefitsFeature> {
public:
    using FeatureCheats::FeatureCheats;
#if TILLORA_FEATURE_CHEATS
    bool VipCheatActive() const noexcept {
        return vipCheatActive_;
    }
    void SetVipCheatActive(bool active) noexcept {
        vipCheatActive_ = active;
    }

private:
    bool vipCheatActive_ = false;
#endif
};

class VipBenefitsFeature final
    : public Features::SingleCampaignFeature<VipBenefitsConfig, VipBenefitsState, VipBenefitsCampaign,
                                             VipBenefitsCampaignDto, VipBenefitsCampaignState>,
      public IVipBenefits,
      public IVipBenefitsFeature,
      public Store::ISegmentVipSource {
public:
    static constexpr const char* BonusType = "vip_benefits";
    static constexpr std::int32_t PaymentPage = 14;

    // Tag "VipBenefits", content "VipSubscription", consumer of page type 14, no periodic pass.
    static Features::FeatureOptions DefaultOptions();

    // Null pages: the payment pages the feature context serves, looked up at each use (none: no subscription).
    VipBenefitsFeature(std::shared_ptr<Features::IFeatureContext> context,
                       std::shared_ptr<IVipBenefitsAnalytics> analyticsAdapter,
                       std::shared_ptr<const PaymentPageCollection> paymentPages,
                       const Features::FeatureOptions& options = DefaultOptions());

    // The first option of the VIP page, in page order, whose store subscription is active; false (null) without
    // pages, page or active option.
    bool TryGetActiveVipSubscription(std::shared_ptr<const PaymentPageOption>& option) const;
    // The segments' question: whether any such option is active.
    bool TryGetActiveVipSubscription() const override {
        std::shared_ptr<const PaymentPageOption> option;
        return TryGetActiveVipSubscription(option);
    }
    // Buys the option with an empty payload; OnPurchase grants it later.
    Task<Store::PurchaseResult> PurchaseAsync(std::int32_t optionId, const std::shared_ptr<const Funnel>& funnel);

    // The bundle's filtered copy (the bundle when filtering fails), with the reward modifier applied when set.
    SkuBundle ApplyRewardModifiers(const SkuBundle& bundle, const std::shared_ptr<const Funnel>& funnel);
    // Pays a campaign's reward (flags None): the collected hook when the inventory took it; always marked dirty.
    void CollectReward(VipBenefitsCampaign& campaign, const SkuBundle& reward,
                       const std::shared_ptr<const Funnel>& funnel);
    // A writable copy of the bundle, filtered and modified, added with the flags; the inventory's answer.
    bool TryReward(const SkuBundle& bundle, const std::shared_ptr<const Funnel>& funnel, SkuTransactionFlags flags,
                   std::shared_ptr<SkuBundle>& granted);

    // "Weekly", "Monthly", "Yearly" (the number for another value).
    static std::string BillingPeriodName(SubscriptionBillingPeriod period);

    std::int32_t SubscriptionCount() const noexcept { return subscriptionCount_; }
    const std::shared_ptr<IVipBenefitsAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }
    std::shared_ptr<const PaymentPageCollection> PaymentPages() const;
    const std::shared_ptr<Features::IFeatureRewardModifier>& RewardModifier() const noexcept { return rewardModifier_; }
    void SetRewardModifier(std::shared_ptr<Features::IFeatureRewardModifier> modifier) {
        rewardModifier_ = std::move(modifier);
    }
    // Campaign selection afresh (while initialized and enabled); every request is counted, also one that finds
    // the feature not ready.
    void StartNewCampaign();
    // The store's products are known (its initialization completed): a start that initialized this feature first
    // found no subscription yet, so the subscriber state is logged again where it changed, then the campaign is
    // chosen again.
    void OnStoreInitialized();
    std::int32_t SelectionRequests() const noexcept { return selectionRequests_; }
    // Made on first use.
    VipBenefitsCheats& Cheats();
    // The active campaign exists and takes the ads away.
    bool HasActiveCampaignWithNoAds() const;

    // IVipBenefits: the active campaign's multipliers.
    bool TryGetActiveCampaign(VipCampaignBenefits& campaign) const override;
    // IVipBenefitsFeature.
    bool HasActiveVipSubscription() const override;

protected:
    void OnPurchase(const Store::PurchaseResult& result) override;
    void OnInitialized() override;
    std::shared_ptr<VipBenefitsState> GetSerializableState() override;
    Task<> FetchWithStateAsync(std::shared_ptr<VipBenefitsState> state, CancellationToken token) override;
    void OnCampaignStarted(VipBenefitsCampaign& campaign) override;
    std::shared_ptr<VipBenefitsCampaign> CreateCampaign(const VipBenefitsCampaignDto& record) override;

    // The reward-collected message, then the analytics.
    virtual void OnCampaignRewardCollected(VipBenefitsCampaign& campaign, const SkuBundle& reward,
                                           const std::shared_ptr<const Funnel>& funnel);
    // The analytics (started, then purchased), then VipSubscriptionStartedMessage.
    virtual void OnVipSubscriptionStarted(VipBenefitsCampaign* campaign, const Store::PurchaseResult& result,
                                          const SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel);

private:
    void WriteStateNow();
    // Logs "Vip subscription is active: ..." or "No active vip subscription"; with `onlyIfChanged`, only when it
    // differs from the last state logged.
    void LogSubscriptionState(bool onlyIfChanged);
    std::shared_ptr<VipBenefitsCampaign> SharedCampaign(const VipBenefitsCampaign& campaign) const;

    std::shared_ptr<IVipBenefitsAnalytics> analytics_;
    std::shared_ptr<const PaymentPageCollection> pages_;
    std::shared_ptr<Features::IFeatureRewardModifier> rewardModifier_;
    std::unique_ptr<VipBenefitsCheats> cheats_;
    std::int32_t subscriptionCount_ = 0;
    std::int32_t selectionRequests_ = 0;
    // The option id of the subscription last logged, 0 for none.
    std::int32_t loggedSubscription_ = 0;
};

} // namespace Corvella::Tillora
