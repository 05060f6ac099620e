/*
 * Decides, each time a placement is raised, whether a day calendar's popup joins that placement's
 * queue, and follows up when the daily one closes. Both action classes keep the functions given to
 * RegisterPlacements in a static of their own and call them at the moment of need, so a campaign
 * or player that changes between raises is picked up. The daily path can first grant a reward
 * silently, then asks the campaign whether a popup is still due. Registration has to come first:
 * with empty services a raise finds no feature and does nothing.
 */
#include "rewards/popups/DailyBonusAction.h"

#include "player/record/IPlayer.h"
#include "player/record/PlayerTime.h"
#include "player/record/SkuTransactionContext.h"

#include "framework/logging/ILogger.h"

namespace Corvella::Tillora::Presentation {

// Started days are dropped: 47 hours after install give 1 and 48 hours give 2. A missing install
// time, or one ahead of the clock, gives 0, so the result is not negative.
std::int32_t DaysSinceInstall(const IPlayer& player, UtcTime now) {
    const UtcTime installed = player.InstallTime();
    if (installed == PlayerTime::MinDate() || installed > now) {
        return 0;
    }
    return static_cast<std::int32_t>(std::chrono::floor<std::chrono::days>(now - installed).count());
}

// --- the daily bonus

DailyBonusAction::DailyBonusAction(std::shared_ptr<DailyBonusCampaign> campaign, std::shared_ptr<Placement> placement,
                                   FunnelPtr funnel)
    : PopupAction(Popups::PopupID::daily_bonus, std::make_shared<DailyBonusPopupInData>(std::move(campaign), funnel),
                  std::move(placement), funnel, false) {}

DayCalendarActionServices& DailyBonusAction::Services() {
    static DayCalendarActionServices services;
    return services;
}

void DailyBonusAction::ResetForTests() {
    appLoadedCounter_ = 0;
    Services() = DayCalendarActionServices{};
}

void DailyBonusAction::RegisterPlacements(DayCalendarActionServices services, PlacementCollection& placements) {
    Services() = std::move(services);
    placements["AppLoaded"]->AddListener([](IUiActionQueue& queue, PlacementArgs& args) {
        // The counter goes up on each raise, so only the raise that brings it to 1 passes until
        // ResetForTests sets it back.
        if (++appLoadedCounter_ == 1) {
            TryAutoCollectDailyReward(queue, args);
        }
    });
    placements["BackToLobby"]->AddListener(
        [](IUiActionQueue& queue, PlacementArgs& args) { TryAutoCollectDailyReward(queue, args); });
}

void DailyBonusAction::TryAutoCollectDailyReward(IUiActionQueue& queue, PlacementArgs& args) {
    const DayCalendarActionServices& services = Services();
    const auto feature = services.DailyBonus ? services.DailyBonus() : nullptr;
    std::shared_ptr<DailyBonusCampaign> campaign;
    if (!feature || !feature->TryGetCampaign(campaign) || !campaign) {
        return;
    }
    const auto player = services.Player ? services.Player() : nullptr;
    const UtcTime now = feature->TimeProvider()->Now();
    // Without a player both values are 0, which rules out the silent gift below, since that needs
    // exactly 2 days.
    const std::int32_t days = player ? DaysSinceInstall(*player, now) : 0;
    const std::int32_t level = player ? player->Level() : 0;
    if (level < DailyBonusExtensions::GetAutoCollectLogicEnableLevel(*campaign) && days == 2 &&
        campaign->DayIndex() == 0) {
        // The first day's reward for a new player on the third day: the calendar moves to day 2 and is in the
        // player's features store before the reward reaches the inventory.
        const SkuBundle reward = feature->FilteredReward(campaign->GetReward(0));
        feature->Cheats().SetActiveDay(2);
        feature->Cheats().SetNextRewardTimerMinutes(-1);
        // Were the reward added before this write, a run that ended between the two would find the
        // calendar still at day 1 and could grant it again.
        feature->WriteStateNow();
        feature->Inventory().Add(reward, SkuTransactionContext(feature->Tag(), "ftue_reward", Funnel::CreateDefault()));
    }
    if (campaign->CanCollectReward() && DailyBonusExtensions::IsAutoCollectEnabled(*campaign, level, days)) {
        queue.Add(std::make_shared<DailyBonusAction>(campaign, args.GetPlacement(), args.Funnel()), Priority);
    }
}

void DailyBonusAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, outData);
    const DayCalendarActionServices& services = Services();
    if (!services.HasPreference || !services.SetPreference || services.HasPreference(FirstRewardCollectedKey)) {
        return;
    }
    // Stored before the message is looked for, so an installation that has no message now is not
    // asked at a later closing either.
    services.SetPreference(FirstRewardCollectedKey, 1);
    const auto feature = services.DailyBonus ? services.DailyBonus() : nullptr;
    const std::int32_t inappId = feature ? DailyBonusExtensions::GetNotificationPermissionReminderInappId(*feature) : 0;
    // An unset NotificationsAllowed counts as not allowed, so the message can still go out; an id
    // of 0 or less means there is none to schedule.
    if (inappId <= 0 || (services.NotificationsAllowed && services.NotificationsAllowed()) || !services.InAppMessage) {
        return;
    }
    if (UiActionPtr message = services.InAppMessage(inappId, Funnel())) {
        ScheduleNextAction(std::move(message));
    }
}

// --- the returning-player calendar

DormantCalendarAction::DormantCalendarAction(std::shared_ptr<Placement> placement, FunnelPtr funnel)
    : PopupAction(Popups::PopupID::dormant_calendar, std::move(placement), std::move(funnel), false) {}

DayCalendarActionServices& DormantCalendarAction::Services() {
    static DayCalendarActionServices services;
    return services;
}

void DormantCalendarAction::RegisterPlacements(DayCalendarActionServices services, PlacementCollection& placements) {
    Services() = std::move(services);
    placements["LevelStarted"]->AddListener(
        [](IUiActionQueue& queue, PlacementArgs& args) { RunDormantCalendar(queue, args); });
}

void DormantCalendarAction::RunDormantCalendar(IUiActionQueue& queue, PlacementArgs& args) {
    // The reward is only checked here; collecting it is left to the popup when it shows.
    const auto feature = Services().DormantCalendar ? Services().DormantCalendar() : nullptr;
    std::shared_ptr<DormantCalendarCampaign> campaign;
    if (!feature || !feature->TryGetCampaign(campaign) || !campaign || !campaign->CanCollectReward()) {
        return;
    }
    queue.Add(std::make_shared<DormantCalendarAction>(args.GetPlacement(), args.Funnel()), Priority);
}

} // namespace Corvella::Tillora::Presentation
