/*
 * Subscribes to the button once at start; the provider is looked up on each click, so one set
 * later through `SetAnalytics` is still used.
 */
#include "farm/scene/helpers/SendCharacterClickedEvent.h"

namespace Corvella::Tillora {

void SendCharacterClickedEvent::Start() {
    Engine::UI::Button* target = button.Get();
    if (target == nullptr) {
        return;
    }
    const Engine::ObjectPtr<SendCharacterClickedEvent> self(this);
    clicked_ = target->OnClick().Subscribe([self] {
        if (self && self->analytics_) {
            self->analytics_->LogEvent(EventName, {});
        }
    });
}

} // namespace Corvella::Tillora
