#pragma once

// A rolling puzzle campaign: a chain of offers ("steps") taken one at a time. Only the current offer can be
// taken; taking it makes the next one current, and after the last the first comes back, so the chain never runs
// out while the campaign lasts. Each offer is taken free, for coins, for money in the store (its option on the
// RollingPuzzle payment page), or for a rewarded video with a fallback way when no video can be shown. The popup
// opens at the campaign's trigger through the three-parted promotion's trigger filter.
//
// The saved state (`c` of the feature's state) holds the filter's shows and last show time and the current
// offer's id (`fao`). It is outside input: a negative show count and a last show after now are logged and
// dropped, and an `fao` that names no offer is logged and restores the first offer. Main thread only.

#include "promotions/rolling/RollingRecords.h"

#include "promotions/threeparted/ThreePartedPromotionTrigger.h"

#include "features/config/schema/PromotionsSchema.h"
#include "features/framework/FeatureCampaign.h"

#include "player/record/IPlayer.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
class PaymentPageOption;
}

namespace Corvella::Tillora::Rolling {

class RollingPuzzleCampaign;

// What a campaign asks of the feature that owns it.
class IRollingPuzzleOwner {
public:
    virtual ~IRollingPuzzleOwner() = default;
    // The RollingPuzzle page's option of a group; null for 0 and (logged) when there is none.
    virtual std::shared_ptr<const PaymentPageOption> GetPaymentOption(std::int32_t ppoId) const = 0;
    // A show counted by the trigger changed the saved state.
    virtual void NotifyCampaignChanged() = 0;
    virtual const std::string& OwnerTag() const = 0;
};

class RollingPuzzleOffer {
public:
    RollingPuzzleOffer(RollingPuzzleCampaign& campaign, const RollingPuzzleOfferDto& record,
                       std::shared_ptr<const PaymentPageOption> option);

    std::int32_t Id() const noexcept { return id_; }
    RollingPuzzleCampaign& Campaign() const noexcept { return campaign_; }
    const std::shared_ptr<const PaymentPageOption>& PpOption() const noexcept { return option_; }
    std::int32_t CoinPrice() const noexcept { return coinPrice_; }
    // The fallback way for a video offer with `useFallback`; the offer's own way otherwise.
    MultiPromotionOfferType GetType(bool useFallback) const noexcept;
    // A filtered copy of the configured reward: what every grant pays and every view shows.
    SkuBundle Reward() const;
    // Resolved through the campaign's URL resolver; empty without a template.
    std::string BackgroundImageUrl() const;
    std::string BundleIconUrl() const;

private:
    RollingPuzzleCampaign& campaign_;
    std::int32_t id_;
    MultiPromotionOfferType type_;
    MultiPromotionOfferType fallbackType_;
    std::shared_ptr<const PaymentPageOption> option_;
    std::int32_t coinPrice_;
    std::string backgroundImageUrl_;
    std::string bundleIconUrl_;
    std::shared_ptr<SkuBundle> reward_;
};

class RollingPuzzleCampaign final
    : public Features::FeatureCampaignOf<RollingPuzzleOfferCampaignDto, RollingPuzzleCampaignState> {
public:
    // InvalidOperationException for a record without offers, ArgumentOutOfRangeException for trigger values out
    // of range: the campaign is not built.
    RollingPuzzleCampaign(Features::IFeatureCampaignContext& context, IRollingPuzzleOwner& owner,
                          const RollingPuzzleOfferCampaignDto& record, std::shared_ptr<IPlayer> player);

    bool ShowLobbyIcon() const noexcept { return showLobbyIcon_; }
    std::string LobbyIconUrl() const;
    std::string HeaderUrl() const;
    ThreePartedPromotionTrigger TriggerType() const noexcept { return trigger_; }
    std::int32_t TriggerIntParam() const noexcept { return triggerIntParam_; }
    const std::optional<std::string>& TriggerStringParam() const noexcept { return triggerStringParam_; }
    ThreePartedPromotionFilter& TriggerFilter() const noexcept { return *filter_; }

    const std::vector<std::unique_ptr<RollingPuzzleOffer>>& Offers() const noexcept { return offers_; }
    RollingPuzzleOffer* CurrentOffer() const noexcept { return offers_[current_].get(); }
    RollingPuzzleOffer* GetOfferById(std::int32_t id) const;
    // `count` offers from the current one on, wrapping from the last to the first (repeating when `count` is
    // more than the chain); empty for a count of 0 or less.
    std::vector<RollingPuzzleOffer*> GetRollingOffers(std::int32_t count) const;
    // The offer after `offer` becomes current (the first after the last). ArgumentNullException "offer" for
    // null; ArgumentException for an offer of another campaign.
    void SetNextOfferActive(const RollingPuzzleOffer* offer);

    // False for another trigger; otherwise the filter's MoveNext (a counted show marks the state changed).
    bool TryUpdateTrigger(ThreePartedPromotionTrigger trigger);
    // The same, and the text must equal aStr ignoring the letter case (two missing texts are equal).
    bool TryUpdateTriggerWithString(ThreePartedPromotionTrigger trigger, const std::optional<std::string>& value);

    // "Id=<id>, trigger=<name>, ti=<aInt>, ts=<aStr>".
    std::string ToString() const;
    void OnReset() override;
    void Serialize(RollingPuzzleCampaignState& state) const override;
    // False (nothing restored) at or after the campaign's end.
    bool TryDeserialize(UtcTime now, const RollingPuzzleCampaignState& state) override;

private:
    bool CountShow();

    IRollingPuzzleOwner& owner_;
    bool showLobbyIcon_;
    std::string lobbyIconUrl_;
    std::string headerUrl_;
    ThreePartedPromotionTrigger trigger_;
    std::int32_t triggerIntParam_;
    std::optional<std::string> triggerStringParam_;
    std::unique_ptr<ThreePartedPromotionFilter> filter_;
    std::vector<std::unique_ptr<RollingPuzzleOffer>> offers_;
    std::size_t current_ = 0;
};

} // namespace Corvella::Tillora::Rolling
