// The game's reminders step (ConnectRemindersAsync, of GameSteps.h).

#include "app/GameSteps.h"

#include "app/features/FeatureComposition.h"
#include "app/modes/ReminderNotifications.h"
#include "app/root/AM.h"

#include "framework/core/Exceptions.h"

namespace Corvella::App {

// Holds the steps weakly over the wait. If they go first, the wait is cancelled and the step ends
// quietly without reminders.
Task<> ConnectRemindersAsync(std::weak_ptr<GameSteps> steps) {
    try {
        Task<> composed;
        if (const auto held = steps.lock()) {
            composed = held->Composed().WaitAsync();
        }
        // A default Task is not valid: here it means the steps were gone before there was anything
        // to wait for.
        if (!composed.IsValid()) {
            co_return;
        }
        co_await composed;
    } catch (const OperationCanceledException&) {
        co_return;
    }
    const auto held = steps.lock();
    AM* root = AM::AliveInstance();
    if (!held || !held->Game() || !root) {
        co_return;
    }
    const auto reminders = held->Game()->Features()->CreateReminders(*root, held->Notifications());
    if (!reminders) {
        root->Logger()->LogWarning("No reminders: the game has no local notifications");
        co_return;
    }
    // The local pointer ends with this coroutine, so the root is given the reminders before they
    // are started.
    root->HoldReaction(reminders, {});
    reminders->InitNotifications();
    // A period restored at the start was told before the reminders existed.
    reminders->ScheduleHourlyBonusNotifications();
}

} // namespace Corvella::App
