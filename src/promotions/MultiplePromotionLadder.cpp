/*
 * Keeps a list of panels that Open builds from the feature's record and that Claim then edits in
 * place. Open has to run first: with an empty list there is no open panel, and Claim changes
 * nothing. Claim lets the feature record the stage before it reads the outcome back, so the panels
 * follow the record and not the other way round.
 */
#include "promotions/MultiplePromotionLadder.h"

#include <algorithm>

namespace Corvella::Tillora {

MultiplePromotionLadder::MultiplePromotionLadder(std::shared_ptr<MultiplePromotionFeature> feature,
                                                 std::size_t windowSize)
    : feature_(std::move(feature)), windowSize_(windowSize) {}

std::vector<MultiplePromotionOfferData> MultiplePromotionLadder::WindowOffers() const {
    if (!feature_) {
        return {};
    }
    const std::vector<MultiplePromotionOfferData>& offers = feature_->GetPromotionOfferData();
    // A record that belongs to another promotion says nothing about these offers, so they stay
    // unsorted. The result may be longer than the window; Open cuts it.
    if (windowSize_ == WholeLadder || !feature_->IsSaveIdEqualsPromotion()) {
        return offers;
    }
    std::vector<MultiplePromotionOfferData> claimed;
    std::vector<MultiplePromotionOfferData> available;
    for (const auto& offer : offers) {
        (feature_->IsOfferClaimed(&offer) ? claimed : available).push_back(offer);
    }
    if (available.size() >= windowSize_) {
        return available;
    }
    // The size check above keeps this unsigned subtraction from wrapping. With offers 1 to 5, the
    // first three claimed and a window of 3, two are available, fill is 1 and the window becomes
    // 3, 4, 5.
    const std::size_t fill = std::min(windowSize_ - available.size(), claimed.size());
    std::vector<MultiplePromotionOfferData> window(claimed.end() - static_cast<std::ptrdiff_t>(fill), claimed.end());
    window.insert(window.end(), available.begin(), available.end());
    return window;
}

// Reads the feature without a null check, so callers test it first. It never answers Open, because
// that depends on the neighbouring panels; Open and Claim decide it.
LadderPanel MultiplePromotionLadder::PanelOf(const MultiplePromotionOfferData& offer) const {
    LadderPanel panel;
    panel.Offer = offer;
    panel.StagesLeft = offer.Available;
    if (const MultiPromotionSaveData* record = feature_->CurrentMultiPromotionSave();
        record != nullptr && feature_->IsSaveIdEqualsPromotion()) {
        if (const MultiPromotionOfferSaveData* entry = record->Find(offer.Id)) {
            panel.StagesLeft = offer.Available - entry->CompletedStageCount;
        }
    }
    panel.State = feature_->IsOfferClaimed(&offer) ? LadderPanelState::Claimed : LadderPanelState::Locked;
    return panel;
}

void MultiplePromotionLadder::Open() {
    panels_.clear();
    if (!feature_) {
        return;
    }
    bool opened = false;
    for (const auto& offer : WindowOffers()) {
        if (windowSize_ != WholeLadder && panels_.size() == windowSize_) {
            break;
        }
        LadderPanel panel = PanelOf(offer);
        if (panel.State != LadderPanelState::Claimed && !opened) {
            panel.State = LadderPanelState::Open;
            opened = true;
        }
        panels_.push_back(std::move(panel));
    }
}

std::int32_t MultiplePromotionLadder::OpenIndex() const {
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        if (panels_[i].State == LadderPanelState::Open) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::int32_t MultiplePromotionLadder::ConfiguredIndex(std::int32_t offerId) const {
    const auto& offers = feature_->GetPromotionOfferData();
    for (std::size_t i = 0; i < offers.size(); ++i) {
        if (offers[i].Id == offerId) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

LadderClaim MultiplePromotionLadder::Claim(std::int32_t offerId, MultiPromotionOfferType kind, const SkuBundle& reward,
                                           const std::shared_ptr<const Funnel>& funnel) {
    LadderClaim claim;
    const std::int32_t open = OpenIndex();
    // The -1 of OpenIndex must be ruled out before it is cast to an index. A claim for an offer
    // other than the open one returns with nothing recorded.
    if (!feature_ || open < 0 || panels_[static_cast<std::size_t>(open)].Offer.Id != offerId) {
        return claim;
    }
    LadderPanel& panel = panels_[static_cast<std::size_t>(open)];
    if (kind != MultiPromotionOfferType::Hard) {
        if (!feature_->ClaimOffer(panel.Offer, kind, reward, funnel, spendSender_)) {
            return claim;
        }
    }
    claim.Recorded = true;
    // Read after the stage was recorded, so the answer already includes this claim.
    claim.Completed = feature_->IsLastOfferClaimed() || feature_->IsOfferClaimed(&panel.Offer);
    if (!claim.Completed) {
        panel.StagesLeft -= 1;
        return claim;
    }
    panel.State = LadderPanelState::Claimed;
    panel.StagesLeft = 0;
    const auto& offers = feature_->GetPromotionOfferData();
    const std::int32_t position = ConfiguredIndex(offerId);
    const auto next = static_cast<std::size_t>(open) + 1;
    if (next < panels_.size()) {
        panels_[next].State = LadderPanelState::Open;
    }
    // With five offers and a window of 3, claiming the first (position 0, 0 + 3 < 5) brings in the
    // fourth, while claiming the third (2 + 3 = 5) leaves the window still. The panel reference
    // and the open index must not be used past this point: push_back may reallocate the list and
    // erase shifts it.
    if (windowSize_ != WholeLadder && position >= 0 &&
        static_cast<std::size_t>(position) + windowSize_ < offers.size()) {
        // The offer after the last panel's comes in locked; the first panel leaves.
        const std::int32_t last = ConfiguredIndex(panels_.back().Offer.Id);
        if (last >= 0 && static_cast<std::size_t>(last) + 1 < offers.size()) {
            panels_.push_back(PanelOf(offers[static_cast<std::size_t>(last) + 1]));
            panels_.back().State = LadderPanelState::Locked;
        }
        panels_.erase(panels_.begin());
        claim.Moved = true;
    }
    return claim;
}

} // namespace Corvella::Tillora
