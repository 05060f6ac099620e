/*
 * Picks the gift's panel by tests in a fixed order, where the first match wins and coins are the
 * fallback.
 */
#include "wordgame/bubblegift/BubbleGiftPanels.h"

namespace Corvella::Tillora {

BubbleGiftPanel BubbleGiftPanels::Choose(std::chrono::seconds timeLeft, BubbleGiftOpenType openType,
                                         bool hasPaymentOption, bool canShowVideo) {
    // Comes before the open type, so a store or video gift is free too at 0 seconds; at 1 second
    // the type decides.
    if (timeLeft <= std::chrono::seconds::zero()) {
        return BubbleGiftPanel::Free;
    }
    if (openType == BubbleGiftOpenType::HardCurrency && hasPaymentOption) {
        return BubbleGiftPanel::Purchase;
    }
    if (openType == BubbleGiftOpenType::VideoReward && canShowVideo) {
        return BubbleGiftPanel::Video;
    }
    return BubbleGiftPanel::Coins;
}

} // namespace Corvella::Tillora
