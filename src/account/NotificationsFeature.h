#pragma once

// The system's notification settings for the application, as the story's settings command asks: whether the
// system lets the application notify, and opening the system's settings page for it. The stand-in (no
// notifications feature in the game yet) reports notifications on and opens nothing. Main thread only.

namespace Corvella::Tillora {

class NotificationsFeature {
public:
    virtual ~NotificationsFeature() = default;

    virtual bool SystemNotificationsEnabled() const = 0;
    virtual void OpenNotificationsSettings() = 0;
};

class StandInNotificationsFeature final : public NotificationsFeature {
public:
    bool SystemNotificationsEnabled() const override { return true; }
    void OpenNotificationsSettings() override {}
};

} // namespace Corvella::Tillora
