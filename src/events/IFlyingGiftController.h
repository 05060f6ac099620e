#pragma once

// The source of a gift a screen offers for watching a rewarded video (the in-game video gift's popup controller on
// the farm screen): whether a gift is due and how it shows, when its offer ends, and what became of it. The gift's
// rules (delays, caps, cooldowns, rewards) and the video with its reward are the source's. Main thread only.

#include "framework/core/Clock.h"

#include <cstdint>

namespace Corvella::Tillora {

class IFlyingGiftController {
public:
    virtual ~IFlyingGiftController() = default;

    // A gift is due: the seconds before it shows and how long it is offered, whether it comes as the double-reward
    // popup instead of a flying gift, and whether it stays on screen (false: nothing is due).
    virtual bool TryGetSetup(std::int32_t& delay, std::int32_t& duration, bool& asPopup, bool& isSticky) = 0;
    // When an offer of `duration` seconds shown now ends.
    virtual UtcTime GetFinishTime(std::int32_t duration) = 0;
    virtual void ItemShown() = 0;
    virtual void ItemSkipped() = 0;
    // The player took the gift: the rewarded video and its reward.
    virtual void GiftButtonClickHandler() = 0;
};

} // namespace Corvella::Tillora
