/*
 * Schedules the repeated end event through the strategy's own delayed-call service.
 */
#include "wordgame/tutorials/DelayedTutorialEnd.h"

namespace Corvella::Tillora {

void DelayedTutorialEnd::RaiseEndAgainLater(Story::AInGameTutorialStrategy& strategy) {
    const auto& callAfter = strategy.Services().CallAfter;
    if (!callAfter) {
        return;
    }
    // The strategy must be owned by a shared_ptr; if it is gone when the call fires, nothing is
    // raised.
    const std::weak_ptr<Story::AInGameTutorialStrategy> weak = strategy.weak_from_this();
    callAfter(strategy.disappearEffectTime + ExtraSeconds, [weak] {
        if (const auto self = weak.lock()) {
            self->TutorialEndedEventThrower();
        }
    });
}

} // namespace Corvella::Tillora
