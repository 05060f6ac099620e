#pragma once

#include "player/skus/SkuBundle.h"

#include <memory>

namespace Corvella::Tillora {

// A reward a beetle left on a cell (together with a HasItemComponent). The cells of one beetle play share
// one bundle.
class BeetleRewardComponent {
public:
    explicit BeetleRewardComponent(std::shared_ptr<const SkuBundle> reward) : reward_(std::move(reward)) {}

    const std::shared_ptr<const SkuBundle>& Reward() const { return reward_; }

private:
    std::shared_ptr<const SkuBundle> reward_;
};

} // namespace Corvella::Tillora
