/*
 * Builds a campaign's slots and offers from the configuration records and keeps each slot's place
 * in its chain of offers. That place is an index, which taking an offer, a reset and a restore all
 * set. Saving writes offer ids in slot order, and restoring looks each id up again in the slot at
 * the same position, so a chain may be reordered without losing the place. The campaign owns its
 * slots and each slot its offers, while an offer refers back to both by plain reference, so an
 * offer pointer must not outlive its campaign.
 */
#include "promotions/rolling/RollingShopCampaign.h"

#include "player/skus/SkuBundleExtensions.h"

#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Tillora::Rolling {

// --- the offer

RollingShopOffer::RollingShopOffer(RollingShopCampaign& campaign, RollingShopSlot& slot,
                                   const RollingShopOfferDto& record, std::shared_ptr<const PaymentPageOption> option)
    : campaign_(campaign), slot_(slot), id_(record.id), type_(record.t), fallbackType_(record.ft),
      option_(std::move(option)), coinPrice_(record.cp), backgroundImageUrl_(record.backUrl.value_or("")),
      showBadge_(record.sb), badgeText_(record.bt.value_or("")),
      reward_(SkuBundleExtensions::ToBundle(record.r, true)) {
    // Reward() dereferences reward_ unchecked, so a null bundle is replaced by an empty one here.
    if (!reward_) {
        reward_ = std::make_shared<SkuBundle>(true);
    }
}

MultiPromotionOfferType RollingShopOffer::GetType(bool useFallback) const noexcept {
    // && binds tighter than ?:, so the fallback type needs both conditions. A coin offer asked
    // with useFallback true still answers coins.
    return useFallback && type_ == MultiPromotionOfferType::VideoReward ? fallbackType_ : type_;
}

SkuBundle RollingShopOffer::Reward() const {
    return reward_->Filtered();
}

std::string RollingShopOffer::BackgroundImageUrl() const {
    return campaign_.Resolve(backgroundImageUrl_);
}

// --- the slot

RollingShopSlot::RollingShopSlot(IRollingShopOwner& owner, RollingShopCampaign& campaign,
                                 const RollingShopSlotDto& record)
    : id_(record.id) {
    // A slot without offers is kept, unlike a campaign without slots, so each reader of the
    // current offer has to expect null.
    if (record.offers) {
        for (const RollingShopOfferDto& offer : *record.offers) {
            offers_.push_back(
                std::make_unique<RollingShopOffer>(campaign, *this, offer, owner.GetPaymentOption(offer.ppo)));
        }
    }
}

bool RollingShopSlot::TryGetNextOffer(RollingShopOffer*& offer) const {
    offer = nullptr;
    if (offers_.empty()) {
        return false;
    }
    // The remainder wraps the index: with three offers and current_ at 2, (2 + 1) % 3 gives 0. The
    // empty check above also keeps this from dividing by zero.
    offer = offers_[(current_ + 1) % offers_.size()].get();
    return true;
}

void RollingShopSlot::SetNextOfferActive(const RollingShopOffer* offer) {
    if (offer == nullptr) {
        throw ArgumentNullException("offer");
    }
    // The match is by address, not by id, so another slot's offer with an equal id is refused.
    const auto found =
        std::find_if(offers_.begin(), offers_.end(), [offer](const auto& o) { return o.get() == offer; });
    if (found == offers_.end()) {
        throw ArgumentException("The offer is not one of this slot", "offer");
    }
    // The step counts from the offer passed in, not from current_: in a slot of three, passing the
    // offer at index 0 makes index 1 current wherever the slot stood.
    current_ = (static_cast<std::size_t>(found - offers_.begin()) + 1) % offers_.size();
}

bool RollingShopSlot::SetOfferActive(std::int32_t id) {
    const auto found = std::find_if(offers_.begin(), offers_.end(), [id](const auto& o) { return o->Id() == id; });
    current_ = found == offers_.end() ? 0 : static_cast<std::size_t>(found - offers_.begin());
    return found != offers_.end();
}

bool RollingShopSlot::TryGetOfferById(std::int32_t id, RollingShopOffer*& offer) const {
    const auto found = std::find_if(offers_.begin(), offers_.end(), [id](const auto& o) { return o->Id() == id; });
    offer = found == offers_.end() ? nullptr : found->get();
    return offer != nullptr;
}

std::string RollingShopSlot::ToString() const {
    return "Id=" + std::to_string(id_);
}

// --- the campaign

RollingShopCampaign::RollingShopCampaign(Features::IFeatureCampaignContext& context, IRollingShopOwner& owner,
                                         const RollingShopOfferCampaignDto& record)
    : FeatureCampaignOf(context, record), owner_(owner), backgroundUrl_(record.bi.value_or("")),
      showTimer_(record.sht) {
    if (!record.slots || record.slots->empty()) {
        throw InvalidOperationException("The rolling shop campaign " + std::to_string(record.id) + " has no slots");
    }
    for (const RollingShopSlotDto& slot : *record.slots) {
        slots_.push_back(std::make_unique<RollingShopSlot>(owner, *this, slot));
    }
}

std::string RollingShopCampaign::Resolve(const std::string& path) const {
    if (path.empty()) {
        return {};
    }
    const auto resolver = UrlResolver();
    return resolver ? resolver->Resolve(path) : path;
}

std::string RollingShopCampaign::BackgroundUrl() const {
    return Resolve(backgroundUrl_);
}

bool RollingShopCampaign::TryGetSlotById(std::int32_t id, RollingShopSlot*& slot) const {
    const auto found = std::find_if(slots_.begin(), slots_.end(), [id](const auto& s) { return s->Id() == id; });
    slot = found == slots_.end() ? nullptr : found->get();
    return slot != nullptr;
}

std::string RollingShopCampaign::ToString() const {
    return "Id=" + std::to_string(Id());
}

void RollingShopCampaign::OnReset() {
    FeatureCampaignOf::OnReset();
    for (const auto& slot : slots_) {
        slot->Reset();
    }
}

void RollingShopCampaign::Serialize(RollingShopCampaignState& state) const {
    FeatureCampaignOf::Serialize(state);
    state.cao.emplace();
    for (const auto& slot : slots_) {
        const RollingShopOffer* current = slot->CurrentOffer();
        // The 0 holds an empty slot's place, so the entries after it still line up: current offers
        // 11, none and 31 are saved as 11, 0, 31.
        state.cao->push_back(current ? current->Id() : 0);
    }
}

bool RollingShopCampaign::TryDeserialize(UtcTime now, const RollingShopCampaignState& state) {
    // An ended campaign is refused before any slot is touched.
    if (now >= EndTime()) {
        return false;
    }
    const auto log = Context().Logger();
    const std::size_t saved = state.cao ? state.cao->size() : 0;
    if (saved < slots_.size()) {
        log->LogWarning("[{0}] Campaign {1}: {2} saved offers for {3} slots; every slot starts at its first offer",
                        owner_.OwnerTag(), Id(), saved, slots_.size());
        for (const auto& slot : slots_) {
            slot->Reset();
        }
        return false;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const std::int32_t id = (*state.cao)[i];
        // SetOfferActive has already moved the slot by the time the warning is decided. For offers
        // 11 and 12, a saved 12 selects index 1, while a saved 99 selects index 0 and is logged;
        // the restore still succeeds. An empty slot also answers false, but its saved 0 is
        // expected and stays unlogged.
        if (!slots_[i]->SetOfferActive(id) && !slots_[i]->Offers().empty()) {
            log->LogWarning("[{0}] Campaign {1}: the saved offer {2} is not in slot {3}; its first offer is current",
                            owner_.OwnerTag(), Id(), id, slots_[i]->Id());
        }
    }
    return true;
}

} // namespace Corvella::Tillora::Rolling
