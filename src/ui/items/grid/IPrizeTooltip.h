#pragma once

// The prize tooltip as a gift row uses it: the bundle it lists and showing it. The reward grids' prize
// tooltip (GenericPrizeTooltip) implements it. Main thread only.

#include "player/skus/SkuBundle.h"

namespace Corvella::Tillora {

class IPrizeTooltip {
public:
    virtual ~IPrizeTooltip() = default;
    virtual void SetBundle(const SkuBundle& bundle) = 0;
    // Shows the tooltip; with autoClose it closes itself after `delay` seconds.
    virtual void ShowTooltip(bool autoClose, float delay) = 0;
};

} // namespace Corvella::Tillora
