#pragma once

// The reward overlay above the popups as the reward presentations count on it: it shows an awarded bundle (one
// already in the inventory) counting the balances up, and calls `closed` once when it is gone (with
// auto-collect not before the delay). The application keeps one (the coin and shovel overlay of
// ui/items/rewards); the reward popup's stand-in counts up on it. Main thread only.

#include "player/skus/SkuBundle.h"

#include <functional>
#include <string>

namespace Corvella::Tillora {

class IRewardPresentation {
public:
    virtual ~IRewardPresentation() = default;
    virtual void ShowReward(const SkuBundle& reward, const std::string& headerText, const std::string& bodyText,
                            bool autoCollect, float delayBeforeAutocollect, std::function<void()> closed) = 0;
};

} // namespace Corvella::Tillora
