// The root's local reminders over the game's notifications, its daily word puzzle, its hourly bonus and its texts.

#include "app/PlayGame.h"

#include "app/features/FeatureComposition.h"
#include "app/modes/ReminderNotifications.h"
#include "app/root/AM.h"

#include "framework/app/MessengerExtensions.h"
#include "rewards/features/HourlyBonusFeature.h"
#include "rewards/features/HourlyBonusMessages.h"

#include <chrono>

namespace Corvella::App {

namespace {

// Builds the root's reminders and keeps the hourly one in step with its countdown. Data reaches
// them two ways: they pull the current state from GameReminderSources, while countdown messages
// are pushed to them through a relay on the messenger. ViewOf turns the campaign into the same
// view on both ways. The sources hold the hourly feature weakly and the relay holds the reminders
// weakly, so neither prolongs the life of what it serves.
Modes::HourlyBonusCampaignView ViewOf(const Tillora::HourlyBonusCampaign& campaign) {
    // duration_cast drops any fraction towards zero: 2500 microseconds left become 2 milliseconds.
    return Modes::HourlyBonusCampaignView{
        std::chrono::duration_cast<std::chrono::milliseconds>(campaign.CountdownTimer())};
}

class GameReminderSources final : public Modes::IReminderSources {
public:
    explicit GameReminderSources(std::weak_ptr<Tillora::HourlyBonusFeature> hourly) : hourly_(std::move(hourly)) {}

    std::optional<Modes::HourlyBonusCampaignView> ActiveHourlyBonusCampaign() const override {
        const auto feature = hourly_.lock();
        // The conditional yields a temporary, and binding it to a const reference keeps it alive
        // to the end of the function, past the ViewOf call.
        const auto& campaign = feature ? feature->ActiveCampaign() : nullptr;
        if (!campaign) {
            return std::nullopt;
        }
        return ViewOf(*campaign);
    }
    std::optional<Modes::DailyBonusCampaignView> ActiveDailyBonusCampaign() const override { return std::nullopt; }
    std::string WordGameWord() const override {
        AM* root = AM::AliveInstance();
        const auto reactions = root ? root->MessageReactions() : nullptr;
        // A missing root, missing reactions or an unset word all end in an empty string, so the
        // caller sees no difference between them.
        return reactions && reactions->WordGameWord() ? *reactions->WordGameWord() : std::string();
    }
    std::optional<std::string> NextWordOfRunningLevel() const override { return std::nullopt; }
    std::chrono::hours WordNotificationDelay() const override { return std::chrono::hours(24); }
    std::optional<Modes::LivesView> RefillableLives() const override { return std::nullopt; }

private:
    std::weak_ptr<Tillora::HourlyBonusFeature> hourly_;
};

// Hands the hourly bonus's messages to the reminders while they live (the messenger holds only this relay).
struct HourlyBonusReminderRelay {
    std::weak_ptr<Modes::ReminderNotifications> reminders;
};

} // namespace

std::shared_ptr<Modes::ReminderNotifications>
PlayGame::CreateReminders(AM& root, std::shared_ptr<Tillora::ILocalNotifications> notifications) {
    // Without notifications there are no reminders, and the caller gets null and has to allow for
    // it.
    if (!notifications) {
        return nullptr;
    }
    // The game's daily word puzzle, the one the composition holds.
    std::shared_ptr<Tillora::IDailyWordFeature> dailyWord = DailyWord();
    // May be null. The sources then hold an empty weak pointer and report no hourly campaign, and
    // the registrations below are skipped.
    std::shared_ptr<Tillora::HourlyBonusFeature> hourly = features_ ? features_->HourlyBonusManager() : nullptr;
    auto reminders = std::make_shared<Modes::ReminderNotifications>(
        std::move(notifications), std::make_shared<GameReminderSources>(hourly), dailyWord, root.Messenger(),
        context_.Clock, localization_);
    // The hourly bonus's reminder follows its countdown: scheduled as each period starts, cancelled once ready.
    if (hourly && root.Messenger()) {
        IMessenger& messenger = *root.Messenger();
        auto relay = std::make_shared<HourlyBonusReminderRelay>(HourlyBonusReminderRelay{reminders});
        MessengerExtensions::Register<Tillora::HourlyBonusCountdownStartedMessage>(
            messenger, relay, [](HourlyBonusReminderRelay& self, Tillora::HourlyBonusCountdownStartedMessage& message) {
                const auto held = self.reminders.lock();
                // A message without a campaign is ignored, since ViewOf dereferences it.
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
