#pragma once

// The in-app badge's view as the badge sub-states share it: the loaded badge object, which tells when the
// player taps it. Its holder is the root's SharedView<InAppBadgeView>.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"

namespace Corvella::App {

class InAppBadgeView : public Engine::Behaviour {
public:
    InAppBadgeView() = default;
    InAppBadgeView(const InAppBadgeView& other) : Behaviour(other) {}

    // Raised when the player taps the badge.
    Event<>& Clicked() noexcept { return clicked_; }

private:
    Event<> clicked_;
};

} // namespace Corvella::App
