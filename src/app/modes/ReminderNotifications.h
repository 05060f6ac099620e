#pragma once

// The root's local reminders: the hourly bonus is ready, the daily-bonus streak is about to be lost, today's
// daily word puzzle is open, a word tip for a level left unfinished, and lives refilled. Texts are localized by
// key with a built-in default.
//
// The hourly and daily reminders go through ScheduleNotification: scheduled at once when the notifications
// feature is initialised, otherwise kept and scheduled, in the order they were asked for, when it raises its
// initialised event. The others go to the feature directly (which drops them while it is not initialised).
// Scheduled delays of the hourly and daily reminders get 3 extra seconds.
//
// Main thread only.

#include "account/LocalNotifications.h"
#include "backend/localization/ILocalizationProvider.h"
#include "dailypuzzle/IDailyWordFeature.h"

#include "framework/app/IMessenger.h"
#include "framework/core/Clock.h"
#include "framework/core/Event.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::App::Modes {

// An hourly-bonus campaign as its reminder reads it.
struct HourlyBonusCampaignView {
    // The time left until its next collect time; zero when due.
    std::chrono::milliseconds countdown{0};
};

// A daily-bonus campaign as its reminder reads it.
struct DailyBonusCampaignView {
    UtcTime nextCollectTime{};
    // The campaign clock's now.
    UtcTime now{};
    std::int32_t dayIndex = 0;
    // The campaign's "notifications_segments" hold one of the player's segments.
    bool localNotificationsEnabled = false;
    bool canCollectNow = false;
    std::chrono::milliseconds countdown{0};
};

// The player's lives as the refill reminder reads them.
struct LivesView {
    std::int32_t current = 0;
    std::int32_t maximum = 0;
    double secondsToNextLife = 0;
    std::int32_t secondsPerLife = 0;
};

// What the reminders read of the features, the game manager and the configuration.
class IReminderSources {
public:
    virtual ~IReminderSources() = default;
    virtual std::optional<HourlyBonusCampaignView> ActiveHourlyBonusCampaign() const = 0;
    virtual std::optional<DailyBonusCampaignView> ActiveDailyBonusCampaign() const = 0;
    // The root's word-game word; empty without one.
    virtual std::string WordGameWord() const = 0;
    // In a level mode with a word game: the running puzzle's first word not yet revealed.
    virtual std::optional<std::string> NextWordOfRunningLevel() const = 0;
    // "word_notification_delay_hours" (24 by default).
    virtual std::chrono::hours WordNotificationDelay() const = 0;
    // The lives logic, when it exists and lives can be refilled.
    virtual std::optional<LivesView> RefillableLives() const = 0;
};

class ReminderNotifications final {
public:
    static constexpr std::chrono::seconds ExtraDelay{3};

    // Every argument is required (ArgumentNullException) but the localization (defaults are used without).
    ReminderNotifications(std::shared_ptr<Tillora::ILocalNotifications> notifications,
                          std::shared_ptr<IReminderSources> sources,
                          std::shared_ptr<Tillora::IDailyWordFeature> dailyWord, std::shared_ptr<IMessenger> messenger,
                          std::shared_ptr<IClock> clock,
                          std::shared_ptr<const Localization::ILocalizationProvider> localization);
    ~ReminderNotifications();
    ReminderNotifications(const ReminderNotifications&) = delete;
    ReminderNotifications& operator=(const ReminderNotifications&) = delete;

    // Cancels everything scheduled, then follows the daily word puzzle and the language.
    void InitNotifications();
    void ScheduleNotification(const Tillora::NotificationData& data);

    void ScheduleHourlyBonusNotifications(const HourlyBonusCampaignView& campaign);
    void ScheduleHourlyBonusNotifications();
    void ScheduleDailyBonusNotifications(std::chrono::milliseconds delay, const DailyBonusCampaignView& campaign);
    void ScheduleDailyBonusNotifications();
    void ScheduleDailyWordNotifications();
    void ScheduleExitGameNotification();
    void ScheduleLifesRefillNotifications();

    // The reactions to the bonus features' messages.
    void OnHourlyBonusCountdownStarted(const HourlyBonusCampaignView& campaign);
    void OnHourlyBonusReady();
    void OnDailyBonusCountdownStarted(const DailyBonusCampaignView& campaign);
    void OnDailyBonusReady(const DailyBonusCampaignView& campaign);
    void OnDailyBonusCollected();
    void OnLanguageChanged();
    // The root's word-game word changed: the word tip follows it.
    void OnWordGameWordChanged(const std::string& word);

    // Copies waiting for the feature's initialisation.
    std::size_t WaitingCount() const noexcept { return waiting_.size(); }

private:
    std::string Localized(const char* key, const char* defaultValue) const;
    Tillora::NotificationData WordTip(const std::string& word) const;
    void FlushWaiting();

    std::shared_ptr<Tillora::ILocalNotifications> notifications_;
    std::shared_ptr<IReminderSources> sources_;
    std::shared_ptr<Tillora::IDailyWordFeature> dailyWord_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<IClock> clock_;
    std::shared_ptr<const Localization::ILocalizationProvider> localization_;
    std::vector<Tillora::NotificationData> waiting_;
    EventSubscription initialized_;
    EventSubscription dailyWordChanged_;
    bool languageRegistered_ = false;
};

} // namespace Corvella::App::Modes
