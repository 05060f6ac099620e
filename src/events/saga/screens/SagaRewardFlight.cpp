/*
 * Runs the reward flight as a clock: Start copies the bundle and fixes the send time, and Advance
 * adds frame time, lands items in bundle order and ends the run once.
 */
#include "events/saga/screens/SagaRewardFlight.h"

#include "player/skus/SkuId.h"

namespace Corvella::Tillora {

void SagaRewardFlight::Start(std::int32_t id, const SkuBundle& bundle) {
    items_.clear();
    for (const SkuItem item : bundle) {
        items_.push_back(item);
    }
    id_ = id;
    elapsed_ = 0;
    landed_ = 0;
    sendAt_ = FirstDelay + ItemDelay * static_cast<float>(items_.size()) + ShownFor;
    running_ = true;
}

std::int32_t SagaRewardFlight::ItemsShown() const {
    std::int32_t shown = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (elapsed_ >= FirstDelay + ItemDelay * static_cast<float>(i)) {
            ++shown;
        }
    }
    // Each item comes in before the send time, so landings only lower a full count.
    return shown - landed_;
}

void SagaRewardFlight::Advance(float seconds) {
    if (!running_) {
        return;
    }
    elapsed_ += seconds;
    // A loop, since one long frame can land several items. Three items with a flight of 0.5 s are
    // sent at 2.15 and land at 2.65, 2.80 and 2.95.
    while (landed_ < static_cast<std::int32_t>(items_.size()) &&
           elapsed_ >= sendAt_ + ItemDelay * static_cast<float>(landed_) + flightDuration_) {
        const SkuItem item = items_[static_cast<std::size_t>(landed_)];
        ++landed_;
        if (item.Sku == static_cast<std::uint16_t>(SkuId::Coins)) {
            refreshCoinsCounter_.Raise(item.Amount);
        }
    }
    if (landed_ == static_cast<std::int32_t>(items_.size()) && elapsed_ >= sendAt_ + Wait()) {
        running_ = false;
        rewardCollected_.Raise(id_);
    }
}

} // namespace Corvella::Tillora
