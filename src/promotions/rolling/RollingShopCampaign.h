#pragma once

// A rolling shop campaign: the store's section of slots, each with its own chain of offers. A slot shows its
// current offer; taking it makes the slot's next offer current (the first after the last), and the slots move
// independently of each other. Offers are taken free, for coins, for money in the store (their option on the
// RollingShop payment page) or for a rewarded video with a fallback way.
//
// The saved state (`c` of the feature's state) lists each slot's current offer (`cao`, 0 for a slot without
// offers). It is outside input: a list shorter than the slots fails the restore and sets every slot back to its
// first offer; an id that names no offer of its slot is logged and restores that slot's first offer; entries
// beyond the slots are ignored. Main thread only.

#include "promotions/rolling/RollingRecords.h"

#include "features/config/schema/PromotionsSchema.h"
#include "features/framework/FeatureCampaign.h"

#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
class PaymentPageOption;
}

namespace Corvella::Tillora::Rolling {

class RollingShopCampaign;
class RollingShopSlot;

// What a campaign asks of the feature that owns it.
class IRollingShopOwner {
public:
    virtual ~IRollingShopOwner() = default;
    // The RollingShop page's option of a group; null for 0 and (logged) when there is none.
    virtual std::shared_ptr<const PaymentPageOption> GetPaymentOption(std::int32_t ppoId) const = 0;
    virtual const std::string& OwnerTag() const = 0;
};

class RollingShopOffer {
public:
    RollingShopOffer(RollingShopCampaign& campaign, RollingShopSlot& slot, const RollingShopOfferDto& record,
                     std::shared_ptr<const PaymentPageOption> option);

    std::int32_t Id() const noexcept { return id_; }
    RollingShopCampaign& Campaign() const noexcept { return campaign_; }
    RollingShopSlot& Slot() const noexcept { return slot_; }
    const std::shared_ptr<const PaymentPageOption>& PpOption() const noexcept { return option_; }
    std::int32_t CoinPrice() const noexcept { return coinPrice_; }
    bool ShowBadge() const noexcept { return showBadge_; }
    const std::string& BadgeText() const noexcept { return badgeText_; }
    MultiPromotionOfferType GetType(bool useFallback) const noexcept;
    // A filtered copy of the configured reward.
    SkuBundle Reward() const;
    std::string BackgroundImageUrl() const;

private:
    RollingShopCampaign& campaign_;
    RollingShopSlot& slot_;
    std::int32_t id_;
    MultiPromotionOfferType type_;
    MultiPromotionOfferType fallbackType_;
    std::shared_ptr<const PaymentPageOption> option_;
    std::int32_t coinPrice_;
    std::string backgroundImageUrl_;
    bool showBadge_;
    std::string badgeText_;
    std::shared_ptr<SkuBundle> reward_;
};

class RollingShopSlot {
public:
    RollingShopSlot(IRollingShopOwner& owner, RollingShopCampaign& campaign, const RollingShopSlotDto& record);
    RollingShopSlot(const RollingShopSlot&) = delete;
    RollingShopSlot& operator=(const RollingShopSlot&) = delete;

    std::int32_t Id() const noexcept { return id_; }
    const std::vector<std::unique_ptr<RollingShopOffer>>& Offers() const noexcept { return offers_; }
    // Null for a slot without offers.
    RollingShopOffer* CurrentOffer() const noexcept { return offers_.empty() ? nullptr : offers_[current_].get(); }
    // The offer after the current one, wrapping to the first; false for a slot without offers.
    bool TryGetNextOffer(RollingShopOffer*& offer) const;
    // The offer after `offer` becomes current. ArgumentNullException "offer"; ArgumentException for an offer of
    // another slot.
    void SetNextOfferActive(const RollingShopOffer* offer);
    // The offer of that id becomes current; false (the first offer current) when none has it.
    bool SetOfferActive(std::int32_t id);
    bool TryGetOfferById(std::int32_t id, RollingShopOffer*& offer) const;
    void Reset() noexcept { current_ = 0; }
    // "Id=<id>".
    std::string ToString() const;

private:
    std::int32_t id_;
    std::vector<std::unique_ptr<RollingShopOffer>> offers_;
    std::size_t current_ = 0;
};

class RollingShopCampaign final
    : public Features::FeatureCampaignOf<RollingShopOfferCampaignDto, RollingShopCampaignState> {
public:
    // InvalidOperationException for a record without slots: the campaign is not built.
    RollingShopCampaign(Features::IFeatureCampaignContext& context, IRollingShopOwner& owner,
                        const RollingShopOfferCampaignDto& record);

    std::string BackgroundUrl() const;
    bool ShowTimer() const noexcept { return showTimer_; }
    const std::vector<std::unique_ptr<RollingShopSlot>>& Slots() const noexcept { return slots_; }
    // The first slot of that id.
    bool TryGetSlotById(std::int32_t id, RollingShopSlot*& slot) const;
    // Resolved through the campaign's URL resolver; empty without a template.
    std::string Resolve(const std::string& path) const;

    // "Id=<id>".
    std::string ToString() const;
    void OnReset() override;
    void Serialize(RollingShopCampaignState& state) const override;
    // False at or after the campaign's end, and for a list shorter than the slots (every slot then back at its
    // first offer).
    bool TryDeserialize(UtcTime now, const RollingShopCampaignState& state) override;

private:
    IRollingShopOwner& owner_;
    std::string backgroundUrl_;
    bool showTimer_;
    std::vector<std::unique_ptr<RollingShopSlot>> slots_;
};

} // namespace Corvella::Tillora::Rolling
