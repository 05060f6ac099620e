/*
 * Builds campaigns, slots and offers as a tree owned downwards through shared pointers, with weak
 * links back up, and answers the store's questions over it. Slots come first, together with their
 * offers, and are then handed to a campaign, which sets their back link. The shop passes lookups
 * and purchases on to a source shop while that one lives, and otherwise falls back to its own
 * campaign and the base class's failing purchase.
 */
#include "promotions/RollingShop.h"

#include "framework/core/CancellationToken.h"

namespace Corvella::Tillora {

MultiPromotionOfferType RollingShopOffer::GetType(bool useFallback) const noexcept {
    if (useFallback && terms_.type == MultiPromotionOfferType::VideoReward) {
        return terms_.fallbackType;
    }
    return terms_.type;
}

std::shared_ptr<const RollingShopCampaign> RollingShopOffer::Campaign() const {
    const auto slot = slot_.lock();
    return slot ? slot->Campaign() : nullptr;
}

std::shared_ptr<RollingShopSlot> RollingShopSlot::Create(std::int32_t id, std::vector<RollingShopOffer::Terms> offers,
                                                         std::optional<std::size_t> current) {
    std::shared_ptr<RollingShopSlot> slot(new RollingShopSlot());
    slot->id_ = id;
    for (auto& terms : offers) {
        auto offer = std::make_shared<RollingShopOffer>(std::move(terms));
        // The back link is weak, so a slot and its offers do not keep each other alive.
        offer->slot_ = slot;
        slot->offers_.push_back(std::move(offer));
    }
    // An index past the end is dropped: with 3 offers, 2 is kept and 3 leaves no current offer.
    // The default 0 is dropped the same way for an empty list, so a set `current_` is a valid
    // index and the other methods use it unchecked.
    if (current && *current < slot->offers_.size()) {
        slot->current_ = current;
    }
    return slot;
}

std::shared_ptr<const RollingShopOffer> RollingShopSlot::CurrentOffer() const {
    return current_ ? offers_[*current_] : nullptr;
}

bool RollingShopSlot::TryGetNextOffer(std::shared_ptr<const RollingShopOffer>& offer) const {
    if (offers_.empty()) {
        return false;
    }
    // With 3 offers, index 2 leads to (2 + 1) % 3 = 0; a single offer is its own successor.
    offer = offers_[current_ ? (*current_ + 1) % offers_.size() : 0];
    return true;
}

void RollingShopSlot::Roll() {
    if (!offers_.empty()) {
        current_ = current_ ? (*current_ + 1) % offers_.size() : 0;
    }
}

std::shared_ptr<RollingShopCampaign> RollingShopCampaign::Create(std::string id,
                                                                 std::vector<std::shared_ptr<RollingShopSlot>> slots,
                                                                 std::string backgroundUrl, bool showTimer,
                                                                 std::chrono::seconds timeLeft) {
    std::shared_ptr<RollingShopCampaign> campaign(new RollingShopCampaign());
    campaign->id_ = std::move(id);
    campaign->backgroundUrl_ = std::move(backgroundUrl);
    campaign->showTimer_ = showTimer;
    campaign->timeLeft_ = timeLeft;
    for (const auto& slot : slots) {
        // Null slots are left out, so loops over `Slots()` can dereference each entry.
        if (slot) {
            slot->campaign_ = campaign;
            campaign->slots_.push_back(slot);
        }
    }
    return campaign;
}

Task<> IRollingShop::BuyOfferAsync(std::shared_ptr<const RollingShopOffer>, std::shared_ptr<const Funnel>, bool) {
    // The failure travels inside the task and is not thrown from the call itself.
    return Task<>::FromException(std::make_exception_ptr(OperationCanceledException()));
}

bool RollingShop::TryGetCampaign(std::shared_ptr<const RollingShopCampaign>& campaign) const {
    // The lock keeps the source alive for the length of the call; once it is gone, the shop's own
    // campaign answers again.
    if (const auto source = source_.lock()) {
        return source->TryGetCampaign(campaign);
    }
    if (!campaign_) {
        return false;
    }
    campaign = campaign_;
    return true;
}

Task<> RollingShop::BuyOfferAsync(std::shared_ptr<const RollingShopOffer> offer, std::shared_ptr<const Funnel> funnel,
                                  bool useFallback) {
    if (const auto source = source_.lock()) {
        return source->BuyOfferAsync(std::move(offer), std::move(funnel), useFallback);
    }
    return IRollingShop::BuyOfferAsync(std::move(offer), std::move(funnel), useFallback);
}

bool RollingShopExtensions::HasFreeOffer(const IRollingShop* shop) {
    std::shared_ptr<const RollingShopCampaign> campaign;
    if (shop == nullptr || !shop->TryGetCampaign(campaign)) {
        return false;
    }
    for (const auto& slot : campaign->Slots()) {
        const auto offer = slot->CurrentOffer();
        // A video offer that merely falls back to free does not count.
        if (offer && offer->GetType(false) == MultiPromotionOfferType::Free) {
            return true;
        }
    }
    return false;
}

} // namespace Corvella::Tillora
