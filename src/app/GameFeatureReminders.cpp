// The root's local reminders over the game's notifications, its daily word puzzle, its hourly bonus and its texts.

#include "app/GameFeatureComposition.h"
#include "app/GameStartupData.h"

#include "app/features/FeatureComposition.h"
#include "app/modes/ReminderNotifications.h"
#include "app/root/AM.h"

#include "features/segments/ISegmentQuery.h"
#include "framework/app/MessengerExtensions.h"
#include "rewards/features/DailyBonusFeature.h"
#include "rewards/features/HourlyBonusFeature.h"
#include "rewards/features/HourlyBonusMessages.h"

#include <chrono>

#include "app/compose/IFeatureSeams.h"

namespace Corvella::App {

namespace {

// The cast drops any fraction of a millisecond: a countdown of 1500.9 ms reads as 1500.
Modes::HourlyBonusCampaignView ViewOf(const Tillora::HourlyBonusCampaign& campaign) {
    return Modes::HourlyBonusCampaignView{
        std::chrono::duration_cast<std::chrono::milliseconds>(campaign.CountdownTimer())};
}

// A daily bonus campaign as its reminder reads it; "notifications_segments" against the root's segments.
Modes::DailyBonusCampaignView DailyViewOf(const Tillora::DailyBonusCampaign& campaign, UtcTime now) {
    Modes::DailyBonusCampaignView view;
    // Without a next collect time the field takes the default UtcTime, so a reader of the view
    // cannot tell from this field alone that there was none.
    view.nextCollectTime = campaign.NextCollectTime().value_or(UtcTime{});
    view.now = now;
    view.dayIndex = campaign.DayIndex();
    AM* root = AM::AliveInstance();
    // The segments are looked up again for each view, so they may be registered after the
    // reminders are made. Without a root, a service or a query, the check below gets a null query.
    const auto segments = root ? root->GetService<Segments::ISegmentQueryable>() : nullptr;
    const auto query = segments ? segments->Query() : nullptr;
    // Only a raw pointer goes in, so the local `query` has to live until this call returns.
    view.localNotificationsEnabled = Tillora::DailyBonusExtensions::IsLocalNotificationsEnabled(campaign, query.get());
    view.canCollectNow = campaign.CanCollectReward();
    view.countdown = std::chrono::duration_cast<std::chrono::milliseconds>(campaign.CountdownTimer());
    return view;
}

// Each campaign question locks its feature again, so a feature that has ended, or was null from
// the start, reads as having no campaign. The word is read from the living root in the same way.
// The remaining answers are fixed: no next word, a 24-hour delay and no lives to refill.
class GameReminderSources final : public Modes::IReminderSources {
public:
    GameReminderSources(std::weak_ptr<Tillora::HourlyBonusFeature> hourly,
                        std::weak_ptr<Tillora::DailyBonusFeature> daily)
        : hourly_(std::move(hourly)), daily_(std::move(daily)) {}

    std::optional<Modes::HourlyBonusCampaignView> ActiveHourlyBonusCampaign() const override {
        const auto feature = hourly_.lock();
        // The conditional yields a temporary, which the const reference keeps until the method
        // returns.
        const auto& campaign = feature ? feature->ActiveCampaign() : nullptr;
        if (!campaign) {
            return std::nullopt;
        }
        return ViewOf(*campaign);
    }
    std::optional<Modes::DailyBonusCampaignView> ActiveDailyBonusCampaign() const override {
        const auto feature = daily_.lock();
        // Unlike the hourly bonus, the daily one must also be initialized and enabled; until then
        // it reads as having no campaign. The message relay below does not ask this: it takes the
        // campaign from the message.
        const auto& campaign = feature && feature->IsInitializedAndEnabled() ? feature->ActiveCampaign() : nullptr;
        if (!campaign) {
            return std::nullopt;
        }
        // The time comes from the feature's own provider, so `now` and the campaign's times are
        // meant to be compared on the same clock.
        return DailyViewOf(*campaign, feature->TimeProvider()->Now());
    }
    std::string WordGameWord() const override {
        AM* root = AM::AliveInstance();
        const auto reactions = root ? root->MessageReactions() : nullptr;
        // An empty string stands alike for no root, no message reactions and no word.
        return reactions && reactions->WordGameWord() ? *reactions->WordGameWord() : std::string();
    }
    std::optional<std::string> NextWordOfRunningLevel() const override { return std::nullopt; }
    std::chrono::hours WordNotificationDelay() const override { return std::chrono::hours(24); }
    std::optional<Modes::LivesView> RefillableLives() const override { return std::nullopt; }

private:
    std::weak_ptr<Tillora::HourlyBonusFeature> hourly_;
    std::weak_ptr<Tillora::DailyBonusFeature> daily_;
};

// Hands the hourly bonus's messages to the reminders while they live (the messenger holds only this relay).
struct HourlyBonusReminderRelay {
    // Weak, so a messenger that keeps the relay does not keep the reminders; a message arriving
    // after their end finds nothing to lock and is ignored.
    std::weak_ptr<Modes::ReminderNotifications> reminders;
};

// The same for the daily bonus's messages.
struct DailyBonusReminderRelay {
    std::weak_ptr<Modes::ReminderNotifications> reminders;
    // Needed only for its time provider: DailyViewOf takes the current time, which the message
    // does not bring.
    std::weak_ptr<Tillora::DailyBonusFeature> feature;

    // The messenger holds the relay.
    template <typename TMessage>
    static void Relay(IMessenger& messenger, const std::shared_ptr<DailyBonusReminderRelay>& relay,
                      void (*on)(Modes::ReminderNotifications&, const Modes::DailyBonusCampaignView&)) {
        // The callback captures just the plain function pointer and reaches everything else
        // through `self`, so registering it adds no strong reference to the reminders or the
        // feature.
        MessengerExtensions::Register<TMessage, DailyBonusReminderRelay>(
            messenger, relay, [on](DailyBonusReminderRelay& self, TMessage& message) {
                const auto held = self.reminders.lock();
                const auto daily = self.feature.lock();
                // A message without a campaign is dropped, as there would be nothing to build a
                // view from. The view is built when the message arrives, so its countdown and time
                // are those of that moment.
                if (held && daily && message.Campaign()) {
                    on(*held, DailyViewOf(*message.Campaign(), daily->TimeProvider()->Now()));
                }
            });
    }
};

} // namespace

// Makes the reminders first and then registers the relays that feed them. Since the relays hold
// them weakly, the caller has to keep the returned pointer, or the messages have no one to reach.
std::shared_ptr<Modes::ReminderNotifications>
GameFeatureComposition::CreateReminders(AM& root, std::shared_ptr<Tillora::ILocalNotifications> notifications) {
    // This check has to stay ahead of the construction below, which moves `notifications` away.
    // Returning here also means that no relay is registered.
    if (!notifications) {
        return nullptr;
    }
    // The game's daily word puzzle, the one the composition holds.
    std::shared_ptr<Tillora::IDailyWordFeature> dailyWord = FoundDailyWord();
    // Without composed features both pointers stay null: the sources then report no campaigns and
    // both registration blocks below are skipped, but the reminders are still made for the word
    // puzzle.
    std::shared_ptr<Tillora::HourlyBonusFeature> hourly = features_ ? features_->HourlyBonusManager() : nullptr;
    std::shared_ptr<Tillora::DailyBonusFeature> daily = features_ ? features_->DailyBonusFeature() : nullptr;
    auto reminders = std::make_shared<Modes::ReminderNotifications>(
        std::move(notifications), std::make_shared<GameReminderSources>(hourly, daily), dailyWord, root.Messenger(),
        context_.Clock, data_->Texts());
    // The daily bonus's reminder follows its windows: its countdown, its ready window, its collection.
    if (daily && root.Messenger()) {
        IMessenger& messenger = *root.Messenger();
        // One relay serves all three daily registrations.
        auto relay = std::make_shared<DailyBonusReminderRelay>(DailyBonusReminderRelay{reminders, daily});
        // The lambda has to stay without captures, because Relay takes a function pointer and a
        // capturing lambda does not convert to one.
        DailyBonusReminderRelay::Relay<Tillora::DailyBonusCountdownStartedMessage>(
            messenger, relay, [](Modes::ReminderNotifications& r, const Modes::DailyBonusCampaignView& v) {
                r.OnDailyBonusCountdownStarted(v);
            });
        DailyBonusReminderRelay::Relay<Tillora::DailyBonusReadyMessage>(
            messenger, relay,
            [](Modes::ReminderNotifications& r, const Modes::DailyBonusCampaignView& v) { r.OnDailyBonusReady(v); });
        // Registered directly rather than through Relay, because a collection needs no campaign
        // view; it is therefore passed on even if the feature or the message's campaign is gone.
        MessengerExtensions::Register<Tillora::DailyBonusCollectedMessage, DailyBonusReminderRelay>(
            messenger, relay, [](DailyBonusReminderRelay& self, Tillora::DailyBonusCollectedMessage&) {
                if (const auto held = self.reminders.lock()) {
                    held->OnDailyBonusCollected();
                }
            });
    }
    // The hourly bonus's reminder follows its countdown: scheduled as each period starts, cancelled once ready.
    if (hourly && root.Messenger()) {
        IMessenger& messenger = *root.Messenger();
        // This relay holds no feature: ViewOf reads the countdown alone and needs no current time.
        auto relay = std::make_shared<HourlyBonusReminderRelay>(HourlyBonusReminderRelay{reminders});
        MessengerExtensions::Register<Tillora::HourlyBonusCountdownStartedMessage>(
            messenger, relay, [](HourlyBonusReminderRelay& self, Tillora::HourlyBonusCountdownStartedMessage& message) {
                const auto held = self.reminders.lock();
                if (held && message.Campaign()) {
                    held->OnHourlyBonusCountdownStarted(ViewOf(*message.Campaign()));
                }
            });
        MessengerExtensions::Register<Tillora::HourlyBonusReadyMessage>(
            messenger, relay, [](HourlyBonusReminderRelay& self, Tillora::HourlyBonusReadyMessage&) {
                if (const auto held = self.reminders.lock()) {
                    held->OnHourlyBonusReady();
                }
            });
    }
    return reminders;
}

} // namespace Corvella::App
