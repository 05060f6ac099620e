#pragma once

// The farm screen's source of video gifts, beside the gift's controller on the same object: every call goes to
// `Source`, the in-game video gift's x2 source that the composition gives it (asked as outside a level); without
// one it offers none. Main thread only.

#include "events/IFlyingGiftController.h"

#include "platform/engine/Behaviour.h"

#include <chrono>
#include <memory>

namespace Corvella::Tillora {

class InGameRvPopupController : public Engine::Behaviour, public IFlyingGiftController {
public:
    // The game's clock (none: the machine's).
    std::shared_ptr<const IClock> Clock;
    // The gift's rules and video (none: no gift is ever due).
    std::shared_ptr<IFlyingGiftController> Source;

    bool TryGetSetup(std::int32_t& delay, std::int32_t& duration, bool& asPopup, bool& isSticky) override {
        return Source && Source->TryGetSetup(delay, duration, asPopup, isSticky);
    }
    UtcTime GetFinishTime(std::int32_t duration) override {
        if (Source) {
            return Source->GetFinishTime(duration);
        }
        return (Clock ? Clock->UtcNow() : SystemClock::Shared()->UtcNow()) + std::chrono::seconds(duration);
    }
    void ItemShown() override {
        if (Source) {
            Source->ItemShown();
        }
    }
    void ItemSkipped() override {
        if (Source) {
            Source->ItemSkipped();
        }
    }
    void GiftButtonClickHandler() override {
        if (Source) {
            Source->GiftButtonClickHandler();
        }
    }
};

} // namespace Corvella::Tillora
