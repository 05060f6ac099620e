#pragma once

// The rolling shop as the store's views read it: the running campaign, its slots in order, and each slot's
// current offer and the one after it. A slot rolls to its next offer when its current one has been taken.
// `RollingShop` answers "no campaign" until a campaign is put in (SetCampaign) or a shop it stands for is named
// (AnswerFor: the game's rolling shop feature, when one is composed); without either the store's rolling strip
// stays empty and no badge shows a free offer. Main thread only.
//
//   std::shared_ptr<const RollingShopCampaign> campaign;
//   if (shop.TryGetCampaign(campaign)) { for (const auto& slot : campaign->Slots()) { ... } }

#include "features/config/schema/PromotionsSchema.h"
#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"
#include "framework/core/Task.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PaymentPageOption;
class RollingShopCampaign;
class RollingShopSlot;

class RollingShopOffer {
public:
    struct Terms {
        std::int32_t id = 0;
        MultiPromotionOfferType type = MultiPromotionOfferType::Free;
        // Shown instead of a video offer when no video can be shown.
        MultiPromotionOfferType fallbackType = MultiPromotionOfferType::Free;
        bool showBadge = false;
        std::string badgeText;
        std::string backgroundImageUrl;
        SkuBundle reward;
        std::int32_t coinPrice = 0;
        // The money offer's option; none for the other types.
        std::shared_ptr<const PaymentPageOption> ppOption;
    };

    explicit RollingShopOffer(Terms terms) : terms_(std::move(terms)) {}

    std::int32_t Id() const noexcept { return terms_.id; }
    bool ShowBadge() const noexcept { return terms_.showBadge; }
    const std::string& BadgeText() const noexcept { return terms_.badgeText; }
    const std::string& BackgroundImageUrl() const noexcept { return terms_.backgroundImageUrl; }
    const SkuBundle& Reward() const noexcept { return terms_.reward; }
    std::int32_t CoinPrice() const noexcept { return terms_.coinPrice; }
    const std::shared_ptr<const PaymentPageOption>& PpOption() const noexcept { return terms_.ppOption; }
    // The offer's type; with `useFallback`, the fallback type in place of a video offer.
    MultiPromotionOfferType GetType(bool useFallback) const noexcept;

    // The slot and campaign that hold the offer (null once they are gone, or before the offer is placed).
    std::shared_ptr<const RollingShopSlot> Slot() const { return slot_.lock(); }
    std::shared_ptr<const RollingShopCampaign> Campaign() const;

private:
    friend class RollingShopSlot;
    Terms terms_;
    std::weak_ptr<const RollingShopSlot> slot_;
};

class RollingShopSlot : public std::enable_shared_from_this<RollingShopSlot> {
public:
    // The offers in their rolling order; `current` is the index of the current one (none: no offer taken yet
    // and none shown).
    static std::shared_ptr<RollingShopSlot> Create(std::int32_t id, std::vector<RollingShopOffer::Terms> offers,
                                                   std::optional<std::size_t> current = 0);

    std::int32_t Id() const noexcept { return id_; }
    // Null when the slot shows no offer.
    std::shared_ptr<const RollingShopOffer> CurrentOffer() const;
    const std::vector<std::shared_ptr<RollingShopOffer>>& Offers() const noexcept { return offers_; }
    // The offer after the current one, wrapping to the first (the first when there is no current one); false
    // only for a slot without offers.
    bool TryGetNextOffer(std::shared_ptr<const RollingShopOffer>& offer) const;
    // The slot moves on to its next offer (when it has offers).
    void Roll();
    std::shared_ptr<const RollingShopCampaign> Campaign() const { return campaign_.lock(); }

private:
    friend class RollingShopCampaign;
    RollingShopSlot() = default;

    std::int32_t id_ = 0;
    std::vector<std::shared_ptr<RollingShopOffer>> offers_;
    std::optional<std::size_t> current_;
    std::weak_ptr<const RollingShopCampaign> campaign_;
};

class RollingShopCampaign : public std::enable_shared_from_this<RollingShopCampaign> {
public:
    static std::shared_ptr<RollingShopCampaign> Create(std::string id,
                                                       std::vector<std::shared_ptr<RollingShopSlot>> slots,
                                                       std::string backgroundUrl, bool showTimer,
                                                       std::chrono::seconds timeLeft);

    const std::string& Id() const noexcept { return id_; }
    const std::vector<std::shared_ptr<RollingShopSlot>>& Slots() const noexcept { return slots_; }
    const std::string& BackgroundUrl() const noexcept { return backgroundUrl_; }
    bool ShowTimer() const noexcept { return showTimer_; }
    std::chrono::seconds TimeLeft() const noexcept { return timeLeft_; }

private:
    RollingShopCampaign() = default;

    std::string id_;
    std::vector<std::shared_ptr<RollingShopSlot>> slots_;
    std::string backgroundUrl_;
    bool showTimer_ = false;
    std::chrono::seconds timeLeft_{0};
};

// What the views ask of the rolling shop.
class IRollingShop {
public:
    virtual ~IRollingShop() = default;
    // The running campaign; false (and `campaign` untouched) when none runs.
    virtual bool TryGetCampaign(std::shared_ptr<const RollingShopCampaign>& campaign) const = 0;
    // Takes a slot's current offer as the campaign shows it, by its way (`useFallback`: the fallback way in place
    // of a video). Fails with OperationCanceledException, nothing taken, when the offer is no longer its slot's
    // current one or cannot be paid; a shop that sells nothing fails every offer so.
    virtual Task<> BuyOfferAsync(std::shared_ptr<const RollingShopOffer> offer, std::shared_ptr<const Funnel> funnel,
                                 bool useFallback);
};

// The rolling shop of the game: no campaign until one is set, or the answers of the shop it stands for while
// that one lives.
class RollingShop final : public IRollingShop {
public:
    bool TryGetCampaign(std::shared_ptr<const RollingShopCampaign>& campaign) const override;
    Task<> BuyOfferAsync(std::shared_ptr<const RollingShopOffer> offer, std::shared_ptr<const Funnel> funnel,
                         bool useFallback) override;
    // None ends the campaign.
    void SetCampaign(std::shared_ptr<const RollingShopCampaign> campaign) { campaign_ = std::move(campaign); }
    // The shop whose campaign and purchases this one answers from now on (none: its own campaign again).
    void AnswerFor(std::weak_ptr<IRollingShop> shop) { source_ = std::move(shop); }

private:
    std::shared_ptr<const RollingShopCampaign> campaign_;
    std::weak_ptr<IRollingShop> source_;
};

struct RollingShopExtensions {
    // Whether the faces offer the platform's express-pay button: never in this game.
    static bool IsApplePayButtonsEnabled(const IRollingShop*) noexcept { return false; }
    // True when a campaign runs and one of its slots shows an offer whose own type (no fallback) is free.
    static bool HasFreeOffer(const IRollingShop* shop);
};

} // namespace Corvella::Tillora
