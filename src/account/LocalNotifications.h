#pragma once

// The notifications feature's scheduling of local reminders, as the application root uses it: one
// NotificationData per reminder, scheduled with a delay from now (an id already scheduled is replaced) and
// cancelled by id. The feature owns the permission, its campaign's cooldown and cap and the platform calls; it
// drops what it may not post (not initialised, disabled, a delay of 1 second or less). Main thread only.

#include "framework/core/Event.h"

#include <chrono>
#include <string>

namespace Corvella::Tillora {

struct NotificationData {
    std::string Id;
    std::string Group;
    // The delay from now.
    std::chrono::milliseconds Timer{0};
    std::string Channel;
    std::string Title;
    std::string Text;
    std::string Data;
    std::string IosSubtitle;
    std::string IosAttachment;
    std::string AndroidBackground;
    std::string AndroidSmallIconId;
    std::string AndroidBigIconId;
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    // The platform plug-in is ready; before, scheduling and cancelling all are ignored.
    virtual bool IsInitialized() const = 0;
    // Raised once the feature has initialised.
    virtual Event<>& Initialized() = 0;
    // `required`: post even over the campaign's cooldown and cap.
    virtual void ScheduleNotification(const NotificationData& data, bool required) = 0;
    virtual void CancelNotification(const std::string& id) = 0;
    virtual void CancelAllNotifications() = 0;
    // The feature's own configured daily reminders.
    virtual void ScheduleDailyNotifications() = 0;
};

// The game's stand-in until the notifications feature comes: its platform plug-in never initialises, so it
// posts and cancels nothing.
class StandInLocalNotifications final : public ILocalNotifications {
public:
    bool IsInitialized() const override { return false; }
    Event<>& Initialized() override { return initialized_; }
    void ScheduleNotification(const NotificationData&, bool) override {}
    void CancelNotification(const std::string&) override {}
    void CancelAllNotifications() override {}
    void ScheduleDailyNotifications() override {}

private:
    Event<> initialized_;
};

} // namespace Corvella::Tillora
