#pragma once

// Which way the gift popup offers to open the running gift: its panel and, with it, what its open-now button
// does, so that the button always takes the way the player sees.

#include "features/config/schema/BubbleGiftOpenType.h"

#include <chrono>
#include <cstdint>

namespace Corvella::Tillora {

enum class BubbleGiftPanel : std::int32_t {
    // The time has run out: open now for nothing.
    Free = 0,
    // A rewarded video.
    Video = 1,
    // The gift's price in coins.
    Coins = 2,
    // The store, at the price of the gift's payment option.
    Purchase = 3,
};

struct BubbleGiftPanels {
    // Free once no time is left; else the store for a gift that opens there and has its option, a video for a
    // gift that opens so while one can be shown, and coins otherwise (also for a store gift without an option,
    // whose purchase could only fail).
    static BubbleGiftPanel Choose(std::chrono::seconds timeLeft, BubbleGiftOpenType openType, bool hasPaymentOption,
                                  bool canShowVideo);
};

} // namespace Corvella::Tillora
