#pragma once

#include <cstdint>

namespace Corvella::Tillora {

// The bubble gift of the bubble-gift feature's current campaign, as the level carries it: the butterfly on a
// board cell.
class BubbleGiftItem {
public:
    BubbleGiftItem(std::int32_t giftDuration, bool useJump) : giftDuration_(giftDuration), useJump_(useJump) {}

    // How long the gift's offer runs once the butterfly is caught.
    std::int32_t GiftDuration() const { return giftDuration_; }
    // The butterfly hops to another cell after each played word.
    bool UseJump() const { return useJump_; }

private:
    std::int32_t giftDuration_;
    bool useJump_;
};

} // namespace Corvella::Tillora
