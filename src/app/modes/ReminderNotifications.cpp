/*
 * Builds reminder data from what the sources, the clock and the daily word feature report, and
 * hands it to the notifications feature with a delay from now. InitNotifications clears old
 * reminders and starts the subscriptions; after that the public methods are driven by bonus, word
 * and language changes. The hourly and daily paths pass through a queue that FlushWaiting empties
 * once, when the feature is ready. Each kind of reminder has its own id, which scheduling and
 * cancelling share.
 */
#include "app/modes/ReminderNotifications.h"

#include "dailypuzzle/model/DailyWordItem.h"

#include "backend/localization/LocalizationExtensions.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/common/StringUtil.h"
#include "framework/core/Exceptions.h"

#include <cmath>

namespace Corvella::App::Modes {

namespace {

using Tillora::NotificationData;
using namespace std::chrono_literals;

// Scheduling and cancelling find the same reminder through these ids, so both sides must use the
// same constant.
constexpr const char* HourlyId = "hourly";
constexpr const char* DailyId = "daily";
constexpr const char* DailyWordId = "dailyword";
constexpr const char* WordTipId = "wordpuzzle";

// Six of the seven parameters are strings, so swapped arguments still compile; keep the order id,
// group, title, text, iOS attachment, Android background.
NotificationData Reminder(std::string id, std::string group, std::string title, std::string text,
                          std::string iosAttachment, std::string androidBackground, std::chrono::milliseconds timer) {
    NotificationData data;
    data.Id = std::move(id);
    data.Group = std::move(group);
    data.Timer = timer;
    data.Title = std::move(title);
    data.Text = std::move(text);
    data.IosAttachment = std::move(iosAttachment);
    data.AndroidBackground = std::move(androidBackground);
    return data;
}

// A localized text with one argument; a translation that is not a valid format falls back to the default's.
std::string FormatOne(const std::string& localized, const char* defaultFormat, const std::string& argument) {
    try {
        return StringUtil::Format(localized, {argument});
    } catch (const FormatException&) {
        // This second Format is not guarded, so the built-in default must itself be a valid format
        // or the exception reaches the caller.
        return StringUtil::Format(defaultFormat, {argument});
    }
}

// The delay that leaves the lead time before the streak ends: 3 hours when more than 3 are left, else
// 30 minutes when more than 30 are left; none otherwise.
std::optional<std::chrono::milliseconds> StreakDelay(std::chrono::milliseconds left) {
    // With 5 h left the result is 2 h. Exactly 3 h falls through to the next test and gives 2 h 30
    // min, and exactly 30 min gives none, so a returned delay is greater than zero.
    if (left > 3h) {
        return left - 3h;
    }
    if (left > 30min) {
        return left - 30min;
    }
    return std::nullopt;
}

// Negative when `to` lies before `from`; StreakDelay turns such a value into no delay.
std::chrono::milliseconds Between(UtcTime from, UtcTime to) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from);
}

} // namespace

ReminderNotifications::ReminderNotifications(std::shared_ptr<Tillora::ILocalNotifications> notifications,
                                             std::shared_ptr<IReminderSources> sources,
                                             std::shared_ptr<Tillora::IDailyWordFeature> dailyWord,
                                             std::shared_ptr<IMessenger> messenger, std::shared_ptr<IClock> clock,
                                             std::shared_ptr<const Localization::ILocalizationProvider> localization)
    : notifications_(std::move(notifications)), sources_(std::move(sources)), dailyWord_(std::move(dailyWord)),
      messenger_(std::move(messenger)), clock_(std::move(clock)), localization_(std::move(localization)) {
    if (!notifications_) {
        throw ArgumentNullException("notifications");
    }
    if (!sources_) {
        throw ArgumentNullException("sources");
    }
    if (!dailyWord_) {
        throw ArgumentNullException("dailyWord");
    }
    if (!messenger_) {
        throw ArgumentNullException("messenger");
    }
    if (!clock_) {
        throw ArgumentNullException("clock");
    }
}

ReminderNotifications::~ReminderNotifications() {
    // The messenger registration names this object, so it must end with it. The flag skips the
    // call when InitNotifications never ran.
    if (languageRegistered_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
    }
}

std::string ReminderNotifications::Localized(const char* key, const char* defaultValue) const {
    return Localization::LocalizationExtensions::Localized(localization_.get(), key, defaultValue);
}

void ReminderNotifications::InitNotifications() {
    // Comes first so that reminders left from earlier are gone before new ones are made. Copies
    // still in waiting_ are not touched by it.
    notifications_->CancelAllNotifications();
    dailyWordChanged_ = dailyWord_->Changed().Subscribe([this] { ScheduleDailyWordNotifications(); });
    // Repeated calls must not register the language handler again; the flag also tells the
    // destructor that there is something to unregister.
    if (!languageRegistered_) {
        MessengerExtensions::Register<Tillora::LanguageChangedMessage>(
            *messenger_, *this,
            [](ReminderNotifications& self, Tillora::LanguageChangedMessage&) { self.OnLanguageChanged(); });
        languageRegistered_ = true;
    }
}

void ReminderNotifications::ScheduleNotification(const NotificationData& data) {
    if (notifications_->IsInitialized()) {
        notifications_->ScheduleNotification(data, false);
        return;
    }
    // Ids are not compared here: two hourly requests made before initialisation leave two entries,
    // and both are handed over later.
    waiting_.push_back(data);
    // One subscription serves the whole queue, so only the first waiting reminder creates it.
    if (!initialized_.IsActive()) {
        initialized_ = notifications_->Initialized().Subscribe([this] { FlushWaiting(); });
    }
}

void ReminderNotifications::FlushWaiting() {
    // Ending the subscription makes IsActive false again, so a reminder that has to wait later can
    // subscribe anew.
    initialized_.Dispose();
    // The member is emptied before the loop, so a reminder queued during the hand-over goes into a
    // fresh vector and cannot invalidate this iteration.
    auto waiting = std::exchange(waiting_, {});
    for (const auto& data : waiting) {
        notifications_->ScheduleNotification(data, false);
    }
}

void ReminderNotifications::ScheduleHourlyBonusNotifications(const HourlyBonusCampaignView& campaign) {
    // A bonus that is already due needs no reminder, so one scheduled earlier is withdrawn.
    if (campaign.countdown <= 0ms) {
        notifications_->CancelNotification(HourlyId);
        return;
    }
    // A countdown of one hour gives a timer of 3,603 seconds, so the reminder does not come before
    // the bonus is due.
    ScheduleNotification(Reminder(HourlyId, "tlr_hourly_bonus",
                                  Localized("notification.hourly_bonus.title", "Cha-Ching! 🤑🤑🤑"),
                                  Localized("notification.hourly_bonus.text", "Another hour, another bonus!"),
                                  "hourlybonusios.jpg", "hourlybonus", campaign.countdown + ExtraDelay));
}

void ReminderNotifications::ScheduleHourlyBonusNotifications() {
    // Without an active campaign nothing is scheduled and nothing is cancelled.
    if (auto campaign = sources_->ActiveHourlyBonusCampaign()) {
        ScheduleHourlyBonusNotifications(*campaign);
    }
}

void ReminderNotifications::ScheduleDailyBonusNotifications(std::chrono::milliseconds delay,
                                                            const DailyBonusCampaignView& campaign) {
    // Zero also stands for "no delay": the overload without arguments passes 0 ms when too little
    // of the streak is left, and that ends in this cancel.
    if (delay <= 0ms) {
        notifications_->CancelNotification(DailyId);
        return;
    }
    const char* defaultTitle = "🗓️ Day {0}";
    // dayIndex counts from zero, so index 0 is shown as "Day 1". Widening to 64 bits before adding
    // keeps the largest 32-bit index from overflowing.
    const std::string title = FormatOne(Localized("notification.reward_calendar.title", defaultTitle), defaultTitle,
                                        std::to_string(static_cast<std::int64_t>(campaign.dayIndex) + 1));
    ScheduleNotification(Reminder(DailyId, "tlr_daily", title,
                                  Localized("notification.reward_calendar.text", "Get your Daily Bonus streak going!"),
                                  "dailybonusios.jpg", "dailybonus", delay + ExtraDelay));
}

void ReminderNotifications::ScheduleDailyBonusNotifications() {
    const auto campaign = sources_->ActiveDailyBonusCampaign();
    // Returns without cancelling, so a daily reminder that is already scheduled stays as it is.
    if (!campaign || !campaign->localNotificationsEnabled) {
        return;
    }
    std::chrono::milliseconds delay{0};
    if (campaign->canCollectNow) {
        // The streak is taken to end 24 hours after the collect time. If that time was 10 hours
        // ago, 14 hours are left and StreakDelay gives 11 hours.
        const auto left = Between(clock_->UtcNow(), campaign->nextCollectTime + 24h);
        delay = StreakDelay(left).value_or(0ms);
    } else {
        // Before the bonus can be collected, the reminder is set one hour past the end of the
        // countdown: 2 hours left gives 3 hours, plus the extra seconds.
        delay = campaign->countdown + 1h;
    }
    ScheduleDailyBonusNotifications(delay, *campaign);
}

void ReminderNotifications::ScheduleDailyWordNotifications() {
    std::shared_ptr<const Tillora::DailyWordItem> item;
    // A puzzle the player has already started needs no announcement, so it is treated like a
    // missing one and the earlier reminder is withdrawn.
    if (!dailyWord_->TryGetCurrentItem(item) || !item || item->IsStarted()) {
        notifications_->CancelNotification(DailyWordId);
        return;
    }
    // StartTime is taken as whole seconds since the epoch of UtcTime, and the timer is its
    // distance from the clock's now.
    const UtcTime start{std::chrono::seconds(item->StartTime())};
    notifications_->ScheduleNotification(
        Reminder(DailyWordId, "tlr_dailyword", Localized("notification.dailyword.title", "DailyWord"),
                 Localized("notification.dailyword.text", "Your DailyWord is ready!"), "dailywordstartios.jpg",
                 "dailywordstart", Between(clock_->UtcNow(), start)),
        false);
}

// Shared by the exit reminder and the word change, so both use one id and one text. The word goes
// into the text unchecked; both callers turn away an empty one first.
NotificationData ReminderNotifications::WordTip(const std::string& word) const {
    const char* defaultText = "The Compass says \"{0}\" is an answer!";
    return Reminder(WordTipId, "tlr_general", Localized("notification.wordpuzzle.title", "Word Tip!"),
                    FormatOne(Localized("notification.wordpuzzle.text", defaultText), defaultText, word),
                    "nextlevelios.jpg", "nextlevel",
                    std::chrono::duration_cast<std::chrono::milliseconds>(sources_->WordNotificationDelay()));
}

void ReminderNotifications::ScheduleExitGameNotification() {
    std::string word = sources_->WordGameWord();
    // The root's own word wins; the running level is asked only when there is none. If both are
    // empty, nothing is scheduled or cancelled.
    if (word.empty()) {
        word = sources_->NextWordOfRunningLevel().value_or(std::string());
    }
    if (word.empty()) {
        return;
    }
    notifications_->ScheduleNotification(WordTip(word), false);
}

void ReminderNotifications::OnWordGameWordChanged(const std::string& word) {
    if (word.empty()) {
        notifications_->CancelNotification(WordTipId);
        return;
    }
    notifications_->ScheduleNotification(WordTip(word), false);
}

void ReminderNotifications::ScheduleLifesRefillNotifications() {
    const auto lives = sources_->RefillableLives();
    if (!lives) {
        return;
    }
    // Part of a second is dropped, so 0.4 seconds becomes 0 and schedules nothing below.
    const auto toNextLife = static_cast<std::int64_t>(std::floor(lives->secondsToNextLife));
    // With some lives left the reminder waits for the full set; with none it announces the first
    // new life.
    const bool severalToRefill = lives->current > 0 && lives->current < lives->maximum;
    // With 2 of 5 lives, 600 seconds to the next and 1,800 per life, the delay is 600 + 1,800 * (5
    // - 2 - 1) = 4,200 seconds. The next life is already covered by toNextLife, hence the minus
    // one. With 0 lives it is just 600.
    const std::int64_t delay = severalToRefill ? toNextLife + static_cast<std::int64_t>(lives->secondsPerLife) *
                                                                  (lives->maximum - lives->current - 1)
                                               : toNextLife;
    if (delay <= 0) {
        return;
    }
    // The id holds the current count plus one, so 2 lives give "lifeRefill_3" even when the
    // reminder is for the full set. Different life counts therefore give different ids.
    const std::string id = "lifeRefill_" + std::to_string(static_cast<std::int64_t>(lives->current) + 1);
    const std::chrono::milliseconds timer = std::chrono::seconds(delay);
    notifications_->ScheduleNotification(
        severalToRefill
            ? Reminder(id, "tlr_lives",
                       Localized("notification.max_life_refill.title", "Lives refilled ❤️❤️❤️ Let’s go!"),
                       Localized("notification.max_life_refill.text",
                                 "C’mon, Bramwell & the gang are waiting! 🦜🐰🐶🐷"),
                       "maxliferefillios.jpg", "maxliferefill", timer)
            : Reminder(id, "tlr_lives",
                       Localized("notification.one_life_refill.title", "Fresh lives! ❤️😍❤️😍"),
                       Localized("notification.one_life_refill.text", "Come on back! The animals need your help!"),
                       "oneliferefillios.jpg", "oneliferefill", timer),
        false);
}

void ReminderNotifications::OnHourlyBonusCountdownStarted(const HourlyBonusCampaignView& campaign) {
    ScheduleHourlyBonusNotifications(campaign);
}

void ReminderNotifications::OnHourlyBonusReady() {
    notifications_->CancelNotification(HourlyId);
}

void ReminderNotifications::OnDailyBonusCountdownStarted(const DailyBonusCampaignView& campaign) {
    // The campaign may have stopped covering the player since the last reminder was set, so the
    // disabled case cancels instead of just returning.
    if (campaign.localNotificationsEnabled) {
        ScheduleDailyBonusNotifications(campaign.countdown, campaign);
    } else {
        notifications_->CancelNotification(DailyId);
    }
}

void ReminderNotifications::OnDailyBonusReady(const DailyBonusCampaignView& campaign) {
    if (!campaign.localNotificationsEnabled) {
        notifications_->CancelNotification(DailyId);
        return;
    }
    // Measures from the campaign's own now, whereas ScheduleDailyBonusNotifications without
    // arguments reads clock_.
    const auto delay = StreakDelay(Between(campaign.now, campaign.nextCollectTime + 24h));
    // With 30 minutes or less left there is no useful lead time, so the old reminder goes and no
    // new one is set.
    if (!delay) {
        notifications_->CancelNotification(DailyId);
        return;
    }
    ScheduleDailyBonusNotifications(*delay, campaign);
}

void ReminderNotifications::OnDailyBonusCollected() {
    notifications_->CancelNotification(DailyId);
}

void ReminderNotifications::OnLanguageChanged() {
    // Titles and texts are fixed when a reminder is built, so scheduled ones keep the old
    // language. They are all removed first and then built again; cancelling later would remove the
    // new ones too.
    notifications_->CancelAllNotifications();
    notifications_->ScheduleDailyNotifications();
    ScheduleDailyWordNotifications();
    ScheduleHourlyBonusNotifications();
    ScheduleDailyBonusNotifications();
    ScheduleExitGameNotification();
}

} // namespace Corvella::App::Modes
