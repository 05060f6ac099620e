// The root's local reminders over the game's notifications, its daily word puzzle and its texts.

#include "app/PlayGame.h"

#include "app/features/FeatureComposition.h"
#include "app/modes/ReminderNotifications.h"
#include "app/root/AM.h"

namespace Corvella::App {

namespace {

class GameReminderSources final : public Modes::IReminderSources {
public:
    std::optional<Modes::HourlyBonusCampaignView> ActiveHourlyBonusCampaign() const override { return std::nullopt; }
    std::optional<Modes::DailyBonusCampaignView> ActiveDailyBonusCampaign() const override { return std::nullopt; }
    std::string WordGameWord() const override {
        AM* root = AM::AliveInstance();
        const auto reactions = root ? root->MessageReactions() : nullptr;
        return reactions && reactions->WordGameWord() ? *reactions->WordGameWord() : std::string();
    }
    std::optional<std::string> NextWordOfRunningLevel() const override { return std::nullopt; }
    std::chrono::hours WordNotificationDelay() const override { return std::chrono::hours(24); }
    std::optional<Modes::LivesView> RefillableLives() const override { return std::nullopt; }
};

} // namespace

std::shared_ptr<Modes::ReminderNotifications>
PlayGame::CreateReminders(AM& root, std::shared_ptr<Tillora::ILocalNotifications> notifications) {
    if (!notifications) {
        return nullptr;
    }
    // The game's daily word puzzle, the one the composition holds.
    std::shared_ptr<Tillora::IDailyWordFeature> dailyWord = DailyWord();
    return std::make_shared<Modes::ReminderNotifications>(std::move(notifications),
                                                          std::make_shared<GameReminderSources>(), dailyWord,
                                                          root.Messenger(), context_.Clock, localization_);
}

} // namespace Corvella::App
