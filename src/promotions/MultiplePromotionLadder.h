#pragma once

// The window of the multiple promotion's popup over its ladder of offers: three offers at a time, only the first
// unclaimed one payable and the ones below it locked. A claim records one stage; when it completes its offer, the
// next panel opens and, while offers beyond the window remain, the window moves on by one offer (the first panel
// leaves, the next offer comes in locked). Reopened, the window shows the most recent claimed offers that fill it
// before the unclaimed ones. The popup draws these panels; the ladder holds no view.
//
// The puzzle promotion's popup shows its whole ladder at once, one piece per offer in configuration order
// (`WholeLadder`): the same claims and the same open panel, and a window that never moves. Main thread only.

#include "promotions/MultiplePromotionFeature.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

enum class LadderPanelState { Claimed, Open, Locked };

struct LadderPanel {
    MultiplePromotionOfferData Offer;
    LadderPanelState State = LadderPanelState::Locked;
    // Stages left to claim.
    std::int32_t StagesLeft = 0;
};

// What a claim did to the window.
struct LadderClaim {
    bool Recorded = false;
    // The claim completed its offer.
    bool Completed = false;
    // The first panel left and an offer came in at the end.
    bool Moved = false;
};

class MultiplePromotionLadder {
public:
    static constexpr std::size_t WindowSize = 3;
    // Every offer, in configuration order, in a window that never moves.
    static constexpr std::size_t WholeLadder = 0;

    explicit MultiplePromotionLadder(std::shared_ptr<MultiplePromotionFeature> feature,
                                     std::size_t windowSize = WindowSize);

    // The window as it opens from the saved record.
    void Open();
    const std::vector<LadderPanel>& Panels() const noexcept { return panels_; }
    // The open panel's index, or -1.
    std::int32_t OpenIndex() const;

    // The offers the window starts from (in configuration order): all of them, or, when the record belongs to the
    // promotion, the unclaimed ones behind the most recent claimed ones that fill the window (the whole ladder:
    // all of them).
    std::vector<MultiplePromotionOfferData> WindowOffers() const;

    // A claim of the open panel paid in the popup (`kind`: its kind after the video fallback): granted and
    // recorded by the feature in one change; a Hard claim was granted and recorded by the store's consumer, and
    // only moves the window here.
    LadderClaim Claim(std::int32_t offerId, MultiPromotionOfferType kind, const SkuBundle& reward,
                      const std::shared_ptr<const Funnel>& funnel);
    // The sender the coins of a Soft claim are taken with ("MultiplePromotion" unless set).
    void SetSpendSender(std::string sender) { spendSender_ = std::move(sender); }

private:
    LadderPanel PanelOf(const MultiplePromotionOfferData& offer) const;
    std::int32_t ConfiguredIndex(std::int32_t offerId) const;

    std::shared_ptr<MultiplePromotionFeature> feature_;
    std::size_t windowSize_;
    std::string spendSender_ = MultiplePromotionFeature::BonusType;
    std::vector<LadderPanel> panels_;
};

} // namespace Corvella::Tillora
