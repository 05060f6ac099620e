#pragma once

// The root's event manager as the game's parts hold it, their IAnalyticsProvider: every event and user property goes
// to the event manager the living root has registered at that moment (Tillora::Infrastructure::CVEventManager, made
// by the services' step 13), which writes its "Analytics <name> ..." line and sends it to its destinations. There is
// no other manager: this one keeps nothing of its own but what comes before the root's exists. The game's parts are
// made with the player, before the services: an event sent before the root's manager exists is kept (a copy, with
// its id and time) and handed to it, in order, ahead of the first event sent once it exists; a user property sent
// before then is dropped (the manager sends the player's own from its start). Once the root's manager has been
// reached, nothing more is kept: an event sent when the root no longer holds one (its services ended) goes nowhere.
// Main thread.

#include "analytics/AnalyticsEvent.h"
#include "analytics/IAnalyticsProvider.h"

#include <deque>
#include <memory>

namespace Corvella::Tillora::Infrastructure {
class CVEventManager;
}

namespace Corvella::App {

class RootEventManager final : public Analytics::IAnalyticsProvider {
public:
    using IAnalyticsEventLogger::LogEvent;
    void LogEvent(const Analytics::AnalyticsEvent& eventData) override;
    void SetUserPropertyValue(const Analytics::AnalyticsEventParameter& property) override;
    // The root's manager sends the player's user properties again (nothing before it exists).
    void UpdatePlayerData();

    // The events waiting for the root's manager.
    std::size_t HeldEventCount() const noexcept { return held_.size(); }

private:
    // The root's manager, once the events kept before it have been handed to it; null before it exists.
    std::shared_ptr<Tillora::Infrastructure::CVEventManager> Manager();

    std::deque<Analytics::AnalyticsEventDto> held_;
    bool reached_ = false;
};

} // namespace Corvella::App
