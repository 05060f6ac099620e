#pragma once

// The placement actions of the day calendars' popups.
//
// `DailyBonusAction` shows `daily_bonus` (62) with a `DailyBonusPopupInData` of its campaign and funnel, needing no
// connection. Its registration listens to "AppLoaded" (the first raise of a run only) and to every "BackToLobby":
// without an active campaign nothing happens; a player below "auto_collect_from_level" on the third day since
// install (two whole days) whose calendar is still at day 1 is given day 1's reward silently (the calendar moved to
// day 2, ready since a minute ago, and written into the player's features store before the inventory add; bonus
// type "DailyBonus", sender "ftue_reward"); then, when a reward can be collected and auto-collect applies, the action
// joins the queue at 2147483646, ahead of the placement's ordinary actions. The first popup of an installation that
// closes stores the preference "daily_bonus_first_reward_collected" and, where the system does not allow
// notifications, schedules the in-app message "enable_notif_inapp" asks for.
//
// `DormantCalendarAction` shows `dormant_calendar` (209) without in-data at "LevelStarted" while a calendar reward
// can be collected, at the same priority. Main thread only.

#include "rewards/features/DailyBonusFeature.h"
#include "rewards/features/DormantCalendarFeature.h"

#include "placements/PlacementCollection.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {
class IPlayer;
}

namespace Corvella::Tillora::Presentation {

class DailyBonusPopupInData : public Popups::PopupData {
public:
    DailyBonusPopupInData(std::shared_ptr<Tillora::DailyBonusCampaign> campaign, FunnelPtr funnel)
        : PopupData(std::move(funnel)), Campaign(std::move(campaign)) {}

    // The campaign shown (null: the feature's active one).
    std::shared_ptr<Tillora::DailyBonusCampaign> Campaign;
};

// What the calendars' actions read of the game, each read when a placement is raised.
struct DayCalendarActionServices {
    std::function<std::shared_ptr<DailyBonusFeature>()> DailyBonus;
    std::function<std::shared_ptr<DormantCalendarFeature>()> DormantCalendar;
    std::function<std::shared_ptr<IPlayer>()> Player;
    // The stored preferences of the installation.
    std::function<bool(const char* key)> HasPreference;
    std::function<void(const char* key, std::int32_t value)> SetPreference;
    // The system lets the game post notifications.
    std::function<bool()> NotificationsAllowed;
    // The in-app message action of that id (none when it is not found or not active).
    std::function<UiActionPtr(std::int32_t id, Popups::FunnelPtr funnel)> InAppMessage;
};

// The player's level and whole days since install (0 without an install time).
std::int32_t DaysSinceInstall(const IPlayer& player, UtcTime now);

class DailyBonusAction final : public Popups::PopupAction {
public:
    static constexpr std::int32_t Priority = 2147483646;
    static constexpr const char* FirstRewardCollectedKey = "daily_bonus_first_reward_collected";

    DailyBonusAction(std::shared_ptr<DailyBonusCampaign> campaign, std::shared_ptr<Placement> placement,
                     FunnelPtr funnel);

    static void RegisterPlacements(DayCalendarActionServices services, PlacementCollection& placements);
    static void TryAutoCollectDailyReward(IUiActionQueue& queue, PlacementArgs& args);
    // Raises of "AppLoaded" seen in this run.
    static std::int32_t AppLoadedCounter() noexcept { return appLoadedCounter_; }
    static void ResetForTests();

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    static DayCalendarActionServices& Services();
    static inline std::int32_t appLoadedCounter_ = 0;
};

class DormantCalendarAction final : public Popups::PopupAction {
public:
    static constexpr std::int32_t Priority = 2147483646;

    DormantCalendarAction(std::shared_ptr<Placement> placement, FunnelPtr funnel);

    static void RegisterPlacements(DayCalendarActionServices services, PlacementCollection& placements);
    static void RunDormantCalendar(IUiActionQueue& queue, PlacementArgs& args);

private:
    static DayCalendarActionServices& Services();
};

} // namespace Corvella::Tillora::Presentation
