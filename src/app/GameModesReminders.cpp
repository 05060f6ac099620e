/*
 * Connects the local reminders once the game's composition has ended. The coroutine holds the
 * start-up steps weakly across the wait, then looks up steps, game and root afresh, since each may
 * have gone meanwhile. The reminders are made by the game, handed to the root and only then
 * initialised.
 */
#include "app/GameModesReminders.h"

#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/ReminderNotifications.h"
#include "app/root/AM.h"

#include "framework/core/Exceptions.h"

namespace Corvella::App {

namespace {

class GameReminderSources final : public Modes::IReminderSources {
public:
    std::optional<Modes::HourlyBonusCampaignView> ActiveHourlyBonusCampaign() const override { return std::nullopt; }
    std::optional<Modes::DailyBonusCampaignView> ActiveDailyBonusCampaign() const override { return std::nullopt; }
    std::string WordGameWord() const override {
        // Looked up on each call, so no root is kept alive here; without a root, its reactions or
        // a word, the answer is an empty text.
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
    // The null result is what ConnectRemindersAsync logs as a game without notifications.
    if (!notifications) {
        return nullptr;
    }
    // The game's daily word puzzle, the one the composition holds.
    std::shared_ptr<Tillora::DailyWordFeature> dailyWord = DailyWord();
    return std::make_shared<Modes::ReminderNotifications>(std::move(notifications),
                                                          std::make_shared<GameReminderSources>(), dailyWord,
                                                          root.Messenger(), context_.Clock, localization_);
}

Task<> ConnectRemindersAsync(std::weak_ptr<GameSteps> steps) {
    try {
        // The strong pointer ends with the inner block, so waiting does not prolong the life of
        // the steps. If they are already gone, the task stays invalid and must not be awaited.
        Task<> composed;
        if (const auto held = steps.lock()) {
            composed = held->Composed().WaitAsync();
        }
        if (!composed.IsValid()) {
            co_return;
        }
        // Only a cancellation ends quietly; another exception leaves through the returned task.
        co_await composed;
    } catch (const OperationCanceledException&) {
        co_return;
    }
    const auto held = steps.lock();
    AM* root = AM::AliveInstance();
    if (!held || !held->Game() || !root) {
        co_return;
    }
    const auto reminders = held->Game()->CreateReminders(*root, held->Notifications());
    if (!reminders) {
        root->Logger()->LogWarning("No reminders: the game has no local notifications");
        co_return;
    }
    // The root takes hold first, because the local pointer ends with this coroutine and the
    // reminders have to outlive it.
    root->HoldReaction(reminders, {});
    reminders->InitNotifications();
}

} // namespace Corvella::App
