#pragma once

// The timing of the saga map's extra reward flight, apart from its views. Item i (bundle order, from 0) comes in
// at 0.3 + 0.15·i s; at 0.3 + 0.15·n + 1.4 s (n items) every item is sent flying, item j 0.15·j s after the first,
// each flight lasting the flight effect's duration; a coins item raises RefreshCoinsCounter with its amount as it
// lands. The panel fades out over the last tenth of the wait W from the send to the last landing, and after W the
// input blocker is released and RewardCollected raised once: only when every flight has landed, also with three
// items or more. Driven by the frame time (Advance). Main thread only.

#include "player/skus/SkuBundle.h"

#include "framework/core/Event.h"

#include <cstdint>
#include <vector>

namespace Corvella::Tillora {

class SagaRewardFlight {
public:
    static constexpr float FirstDelay = 0.3F;
    static constexpr float ItemDelay = 0.15F;
    static constexpr float ShownFor = 1.4F;

    explicit SagaRewardFlight(float flightDuration) : flightDuration_(flightDuration) {}

    // Starts the flight of the bundle's items for the reward `id` (the feature's level).
    void Start(std::int32_t id, const SkuBundle& bundle);
    void Advance(float seconds);

    bool InputBlocked() const noexcept { return running_; }
    bool PanelFadingOut() const noexcept { return running_ && elapsed_ >= sendAt_ + 0.9F * Wait(); }
    std::int32_t ItemsShown() const;
    std::int32_t ItemsLanded() const { return landed_; }
    // From the send to the last landing.
    float Wait() const {
        return items_.empty() ? 0 : ItemDelay * static_cast<float>(items_.size() - 1) + flightDuration_;
    }

    Event<std::int32_t>& RewardCollected() { return rewardCollected_; }
    Event<std::int64_t>& RefreshCoinsCounter() { return refreshCoinsCounter_; }

private:
    float flightDuration_;
    std::vector<SkuItem> items_;
    std::int32_t id_ = 0;
    float elapsed_ = 0;
    float sendAt_ = 0;
    std::int32_t landed_ = 0;
    bool running_ = false;
    Event<std::int32_t> rewardCollected_;
    Event<std::int64_t> refreshCoinsCounter_;
};

} // namespace Corvella::Tillora
