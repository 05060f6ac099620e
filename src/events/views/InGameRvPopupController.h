#pragma once

// The farm screen's source of video gifts, beside the gift's controller on the same object. The in-game video
// gift's rules (when a gift is due, its reward, the video) come with that feature; until then this stand-in offers
// none, and reports the rest as it comes. Main thread only.

#include "events/IFlyingGiftController.h"

#include "platform/engine/Behaviour.h"

#include <chrono>
#include <memory>

namespace Corvella::Tillora {

class InGameRvPopupController : public Engine::Behaviour, public IFlyingGiftController {
public:
    // The game's clock (none: the machine's).
    std::shared_ptr<const IClock> Clock;

    bool TryGetSetup(std::int32_t&, std::int32_t&, bool&, bool&) override { return false; }
    UtcTime GetFinishTime(std::int32_t duration) override {
        return (Clock ? Clock->UtcNow() : SystemClock::Shared()->UtcNow()) + std::chrono::seconds(duration);
    }
    void ItemShown() override {}
    void ItemSkipped() override {}
    void GiftButtonClickHandler() override {}
};

} // namespace Corvella::Tillora
