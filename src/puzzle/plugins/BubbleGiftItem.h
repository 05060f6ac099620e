#pragma once

#include "features/config/schema/BubbleGiftOpenType.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Corvella::Tillora {

// One gift of the bubble-gift feature's current campaign, as the level carries it (the butterfly on a board
// cell) and the gift button and popup read it. Durations are in seconds of play, but the close-on-exit time,
// which is in minutes.
class BubbleGiftItem {
public:
    struct Values {
        std::int32_t Id = 0;
        BubbleGiftOpenType OpenType = BubbleGiftOpenType::SoftCurrency;
        std::int32_t OpenPrice = 0;
        std::int32_t GiftDuration = 0;
        std::int32_t ButterflyDelay = 0;
        std::int32_t GiftExitDuration = 0;
        bool UseJump = false;
        std::int32_t Impressions = 0;
        // Read-only; none is an empty reward.
        std::shared_ptr<const SkuBundle> Reward;
        std::int32_t PaymentPageOptionId = 0;
    };

    BubbleGiftItem(std::int32_t giftDuration, bool useJump) {
        values_.GiftDuration = giftDuration;
        values_.UseJump = useJump;
    }
    explicit BubbleGiftItem(Values values) : values_(std::move(values)) {}

    std::int32_t Id() const { return values_.Id; }
    BubbleGiftOpenType OpenType() const { return values_.OpenType; }
    // In coins.
    std::int32_t OpenPrice() const { return values_.OpenPrice; }
    // How long the gift's offer runs once the butterfly is caught.
    std::int32_t GiftDuration() const { return values_.GiftDuration; }
    // The wait before the butterfly shows after the previous gift was opened.
    std::int32_t ButterflyDelay() const { return values_.ButterflyDelay; }
    // Minutes away from the game after which a running gift closes without its reward; 0: never.
    std::int32_t GiftExitDuration() const { return values_.GiftExitDuration; }
    // The butterfly hops to another cell after each played word.
    bool UseJump() const { return values_.UseJump; }
    // Levels that must pass before the butterfly shows again.
    std::int32_t Impressions() const { return values_.Impressions; }
    const std::shared_ptr<const SkuBundle>& Reward() const { return values_.Reward; }
    // The option within the payment page type BubbleGift.
    std::int32_t PaymentPageOptionId() const { return values_.PaymentPageOptionId; }

private:
    Values values_;
};

} // namespace Corvella::Tillora
