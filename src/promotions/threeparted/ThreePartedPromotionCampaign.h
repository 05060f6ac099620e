#pragma once

// A three-parted promotion campaign: a few offers shown side by side, each a SKU bundle paid with money in the
// store (its option on the ThreePO payment page), with coins, with a rewarded video, or given free. Stipulated
// offers are gifts: always free, and locked until enough other offers of the campaign were claimed since the last
// cycle reset (the unlock pass, run after every claim):
// - OnePlusOne: one other claim unlocks a gift; claiming a gift starts a new cycle.
// - OnePlusTwo: one other claim unlocks the gifts; the cycle restarts once the second and the third offer were
//   both claimed in it.
// - every other variant: two other offers claimed unlock a gift, for good.
// The pass visits the ids 1 to the number of offers; an offer with another id keeps its lock.
//
// The saved state (`c` of the feature's state) holds the trigger's shows and last show time and one entry per
// offer. It is outside input: a negative show count, a last show after now and a second entry of an id are logged
// and left out, entry by entry; the rest is restored. Main thread only.

#include "promotions/threeparted/ThreePartedPromotionTrigger.h"

#include "features/config/schema/PromotionsSchema.h"
#include "features/framework/FeatureCampaign.h"
#include "features/framework/FeatureRecords.h"

#include "player/skus/SkuBundle.h"

#include "framework/json/FieldBasedJson.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PaymentPageOption;
class ThreePartedPromotionCampaign;

// What a campaign asks of the feature that owns it.
class IThreePartedPromotionOwner {
public:
    virtual ~IThreePartedPromotionOwner() = default;
    // The ThreePO page's option of a group; null (logged) when there is none.
    virtual std::shared_ptr<const PaymentPageOption> GetPaymentOption(std::int32_t ppoId) const = 0;
    // A claim or a show changed the saved state.
    virtual void NotifyCampaignChanged() = 0;
    virtual const std::string& OwnerTag() const = 0;
};

struct ThreePartedPromotionOfferState {
    std::int32_t id = 0;
    // Claims since the campaign's reset, and since the unlock rules' last cycle reset.
    std::int32_t cc = 0;
    std::int32_t scc = 0;
    bool isw = false;
    bool isl = false;
    bool operator==(const ThreePartedPromotionOfferState&) const = default;
};
CORVELLA_JSON_FIELDS(ThreePartedPromotionOfferState, id, cc, scc, isw, isl)

struct ThreePartedPromotionCampaignState : Features::FeatureCampaignState {
    // Shows counted by the trigger, and the last one in Unix seconds (0: none).
    std::int32_t ic = 0;
    std::int64_t ltt = 0;
    std::optional<std::vector<ThreePartedPromotionOfferState>> o;
};
CORVELLA_JSON_DERIVED_FIELDS(ThreePartedPromotionCampaignState, Features::FeatureCampaignState, ic, ltt, o)

struct ThreePartedPromotionFeatureState {
    // The active campaign; none without one.
    std::optional<ThreePartedPromotionCampaignState> c;
};
CORVELLA_JSON_FIELDS(ThreePartedPromotionFeatureState, c)

class ThreePartedPromotionOffer {
public:
    // `option`: the payment option of the offer's group (none: the offer has no reward and stays locked).
    ThreePartedPromotionOffer(ThreePartedPromotionCampaign& campaign, const ThreePartedPromotionOfferDto& record,
                              std::shared_ptr<const PaymentPageOption> option);

    std::int32_t Id() const noexcept { return id_; }
    ThreePartedPromotionOfferType Type() const noexcept { return type_; }
    const std::shared_ptr<const PaymentPageOption>& PpOption() const noexcept { return option_; }
    std::int32_t CoinPrice() const noexcept { return coinPrice_; }
    bool IsStipulatedByOtherOffers() const noexcept { return stipulated_; }
    ThreePartedPromotionCampaign& Campaign() const noexcept { return campaign_; }
    std::int32_t ClaimCounter() const noexcept { return claimCounter_; }
    std::int32_t StipulatedClaimCounter() const noexcept { return stipulatedClaimCounter_; }
    void ResetStipulatedClaimCounter() noexcept { stipulatedClaimCounter_ = 0; }
    const std::string& PurchaseInvokePlacement() const noexcept { return purchaseInvokePlacement_; }
    void SetPurchaseInvokePlacement(std::string source) { purchaseInvokePlacement_ = std::move(source); }

    // The option's bundle (filtered), a new one on each call; empty without an option.
    std::shared_ptr<SkuBundle> Reward() const;
    const SkuBundle& TeammateReward() const noexcept { return *teammateReward_; }
    std::optional<std::string> ProductId() const;
    // Resolved through the campaign's URL resolver; empty without a template.
    std::string BackgroundImageUrl() const;
    std::string BundleIconUrl() const;

    bool IsFree() const;
    // Bought with money in the store.
    bool IsProduct() const noexcept { return option_ != nullptr && !stipulated_; }
    bool IsVideoReward() const noexcept { return type_ == ThreePartedPromotionOfferType::VideoReward; }
    bool IsClaimed() const noexcept { return claimCounter_ > 0; }
    bool IsStipulatedClaimed() const noexcept { return stipulatedClaimCounter_ > 0; }
    bool IsWatched() const noexcept { return watched_; }
    bool IsValid() const;
    bool IsLocked() const noexcept { return locked_; }

    // One claim: both counters rise, then the campaign's unlock pass.
    void SetBought();
    // Claimed by a rewarded video.
    void SetWatched();
    // An offer with an empty reward stays locked.
    void SetLocked(bool locked);
    ThreePartedPromotionOfferState GetState() const;
    // The counters and flags (the id is not read).
    void RestoreState(const ThreePartedPromotionOfferState& state);
    void ResetState();

    // --- the analytics texts
    // The coin price, or the option's US-dollar price, in the invariant form.
    std::string GetOfferCost() const;
    // "video_reward", "free", "sc_coins" or "hc".
    std::string GetOfferCurrency() const;
    // "locked", "fully_purchased" or "unlocked".
    std::string GetOfferStatus() const;
    std::int32_t GetOfferPurchased() const noexcept { return claimCounter_; }
    // "reward_<n>:<SKU name>;" per item of the reward, numbered from 1; none without a reward bundle.
    std::optional<std::string> GetOfferType() const;
    // The same with the amounts.
    std::optional<std::string> GetOfferAmount() const;

private:
    bool LockedAtStart() const;

    ThreePartedPromotionCampaign& campaign_;
    std::int32_t id_;
    ThreePartedPromotionOfferType type_;
    std::shared_ptr<const PaymentPageOption> option_;
    std::int32_t coinPrice_;
    bool stipulated_;
    std::shared_ptr<SkuBundle> teammateReward_;
    std::string backgroundImageUrl_;
    std::string bundleIconUrl_;
    std::int32_t claimCounter_ = 0;
    std::int32_t stipulatedClaimCounter_ = 0;
    bool watched_ = false;
    bool locked_ = false;
    std::string purchaseInvokePlacement_;
};

class ThreePartedPromotionCampaign final
    : public Features::FeatureCampaignOf<ThreePartedPromotionCampaignDto, ThreePartedPromotionCampaignState> {
public:
    // InvalidOperationException when an offer's payment option is not found, ArgumentOutOfRangeException for
    // trigger values out of range: the campaign is not built.
    ThreePartedPromotionCampaign(Features::IFeatureCampaignContext& context, IThreePartedPromotionOwner& owner,
                                 const ThreePartedPromotionCampaignDto& record, std::shared_ptr<IPlayer> player);

    // The campaign's trigger filter: the level filter for the level-gated triggers, the plain one otherwise.
    static std::unique_ptr<ThreePartedPromotionFilter>
    CreateFeatureTrigger(const ThreePartedPromotionCampaignDto& record,
                         std::shared_ptr<const ITimeProvider> timeProvider, std::shared_ptr<IPlayer> player) {
        return ThreePartedPromotionFilter::Create(record, std::move(timeProvider), std::move(player));
    }

    ThreePartedPromotionType Type() const noexcept { return type_; }
    ThreePartedPromotionTrigger TriggerType() const noexcept { return trigger_; }
    AppModes Modes() const noexcept { return modes_; }
    std::int32_t TriggerIntParam() const noexcept { return triggerIntParam_; }
    const std::optional<std::string>& TriggerStringParam() const noexcept { return triggerStringParam_; }
    std::string HeaderUrl() const;
    const std::vector<std::unique_ptr<ThreePartedPromotionOffer>>& Offers() const noexcept { return offers_; }
    ThreePartedPromotionFilter& TriggerFilter() const noexcept { return *filter_; }

    ThreePartedPromotionOffer* GetOfferById(std::int32_t id) const;
    std::int32_t GetOffersClaimCounter() const;
    bool IsAnyOfferClaimed() const { return GetOffersClaimCounter() > 0; }
    // True for a campaign without offers.
    bool IsAllOffersClaimed() const;
    bool ShouldShowForMode(AppModes mode) const;
    // A Stairs campaign leaves the player's reach with its first claim.
    // No duration and no end: no time left to show.
    bool IsUnlimited() const {
        return TimeLeft() == Span::max() || (Duration() < Span(1) && EndTime() == UtcTime::max());
    }
    bool IsClosedForPlayer() const { return type_ == ThreePartedPromotionType::Stairs && IsAnyOfferClaimed(); }

    // The unlock pass after a claim (see the top of this file), then the feature is marked changed.
    void NotifyOfferChanged(ThreePartedPromotionOffer& offer);
    void UpdateLockedOffers();

    // --- triggers
    // False for another trigger or a campaign out of reach; otherwise the filter's MoveNext.
    bool TryUpdateTrigger(ThreePartedPromotionTrigger trigger);
    // The same, and the text must equal aStr ignoring the letter case.
    bool TryUpdateTriggerWithString(ThreePartedPromotionTrigger trigger, const std::optional<std::string>& value);
    bool CheckBaseTriggerRules(ThreePartedPromotionTrigger trigger) const;
    // A press of the lobby button of a campaign without a trigger: one more show.
    bool UpdateNoTrigger();

    // --- the analytics texts
    std::string GetTriggerArgumentValue() const;
    std::string GetOfferInfo() const;
    std::string GetCurrencyInfo() const;
    std::string GetCostInfo() const;
    std::string GetPurchasedInfo() const;
    std::string GetStatusInfo() const;
    std::string GetProductInfo() const;

    // "Id=<id>, trigger=<name>, ti=<aInt>, ts=<aStr>".
    std::string ToString() const;
    void OnReset() override;
    void Serialize(ThreePartedPromotionCampaignState& state) const override;
    // False (nothing restored) at or after the campaign's end.
    bool TryDeserialize(UtcTime now, const ThreePartedPromotionCampaignState& state) override;

private:
    bool CountShow();

    IThreePartedPromotionOwner& owner_;
    ThreePartedPromotionType type_;
    ThreePartedPromotionTrigger trigger_;
    AppModes modes_;
    std::optional<std::string> headerUrl_;
    std::int32_t triggerIntParam_;
    std::optional<std::string> triggerStringParam_;
    std::unique_ptr<ThreePartedPromotionFilter> filter_;
    std::vector<std::unique_ptr<ThreePartedPromotionOffer>> offers_;
};

// The name of a variant ("OnePlusOne"), of a trigger ("LevelCompleted"); the number for a value outside the lists.
std::string ToString(ThreePartedPromotionType type);
std::string ToString(ThreePartedPromotionTrigger trigger);

} // namespace Corvella::Tillora
