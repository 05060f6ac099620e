#pragma once

// The daily bonus popup (`daily_bonus`) with the monthly rewards bar, and the returning-player calendar popup
// (`dormant_calendar`). Showing collects: the daily popup sets its tabs up first (so today's tab still shows its
// closed gift), then collects the day's reward and every monthly reward reached, and plays the collection: the last
// collected monthly chest first, then today's gift, whose items appear ("+100 Coins") until the player taps
// ("Tap to collect"); the tab is stamped ("✓"), tomorrow's tab shows its countdown and the popup closes itself 1.33 s
// later. Opened with nothing to collect, it shows the calendar, the countdown and its close button. A ready message
// while it shows lays the tabs out again. The returning-player popup collects its day, fills its slider to the day
// collected, stamps it and lets the items appear; the player closes it.
//
// The rewards are in the inventory (and the calendars in the player's features store) before any of this plays:
// a popup closed or destroyed early loses nothing, and a second showing collects nothing. Every delayed step belongs
// to the showing: hiding (or destroying) the popup ends it.
//
// The views are the layouts' objects found by name (resources/layouts/daily_bonus_popup.json and
// dormant_calendar_popup.json): "Window/Days/Day<n>" (Text, Timer, LampL, LampR, Golden), "Window/Marker",
// "Window/Monthly" (Progress, Bar, Start, End, Chests/ChestTemplate with Target and Stamp, Tooltip), "Window/Reward"
// (Items, TapToCollect), the close button. Main thread only.

#include "rewards/features/DailyBonusFeature.h"
#include "rewards/features/DormantCalendarFeature.h"
#include "rewards/features/MonthlyRewardsFeature.h"
#include "rewards/popups/DailyBonusAction.h"

#include "ui/popups/framework/GenericPopup.h"

#include "platform/ui/UILayoutLoader.h"

#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Engine::UI {
class TextLabel;
}

namespace Corvella::Tillora::Presentation {

// What the popups read of the game.
struct DayCalendarPopupServices {
    std::function<std::shared_ptr<DailyBonusFeature>()> DailyBonus;
    std::function<std::shared_ptr<MonthlyRewardsFeature>()> MonthlyRewards;
    std::function<std::shared_ptr<DormantCalendarFeature>()> DormantCalendar;
    // The messenger of the ready messages (none: the popup does not listen).
    std::shared_ptr<IMessenger> Messenger;
    std::shared_ptr<Logging::ILogger> Logger;
    // Holds the game's writes of the collections while the returned object lives, so that the day and the month's
    // chests collected at one opening are written together (none: each collection is written as it comes).
    std::function<std::shared_ptr<void>()> HoldCollectionSaves;
};

// A countdown as "15:22:04" (hours past 99 as they are).
std::string CalendarCountdownText(std::chrono::seconds left);
// A bundle as "+100 Coins +1 Hammer"; "" when empty.
std::string CalendarBundleText(const SkuBundle& bundle);

// The monthly rewards bar inside the daily bonus popup: the active days over the duration ("Active days 10/28",
// the slider never below 0.049), one chest per reward placed by its target over the duration, a stamp on each
// collected chest (the last one collected at this opening left to its animation), the chest tooltip (y 124 for
// fewer than 5 items, else 228).
class MonthlyRewardsView {
public:
    static constexpr float StartProgressValueClamp = 0.049f;

    explicit MonthlyRewardsView(Engine::GameObject* root) : root_(root) {}

    // A fresh bar: the chests of the campaign's rewards, addressed by reward index.
    void Init(const MonthlyRewardsCampaign& campaign, const std::shared_ptr<const SkuBundle>& monthlyReward);
    // The chest of reward `index` flies, shows the bundle and is stamped; `done` when it has returned (at once
    // without that chest).
    void ShowCollectRewardsAnimation(std::int32_t index, const SkuBundle& bundle, std::function<void()> done);
    void Tick(float seconds);
    void Stop();

    float SliderValue() const noexcept { return sliderValue_; }
    std::size_t ChestCount() const noexcept { return chests_.size(); }
    // The chest of a reward index: its object (null past the chests).
    Engine::GameObject* Chest(std::int32_t index) const;
    bool IsChestStamped(std::int32_t index) const;
    float ChestX(std::int32_t index) const;
    // Shows the bundle in the tooltip at x.
    void ShowPrizeTooltip(const SkuBundle& bundle, float x);
    float TooltipY() const noexcept { return tooltipY_; }
    bool IsAnimating() const noexcept { return static_cast<bool>(done_); }

private:
    struct ChestItem {
        explicit ChestItem(const SkuBundle& reward) : bundle(reward) {}
        Engine::GameObject* object = nullptr;
        SkuBundle bundle;
        EventSubscription click;
    };

    Engine::GameObject* root_;
    std::vector<std::unique_ptr<ChestItem>> chests_;
    float sliderValue_ = 0;
    float tooltipY_ = 0;
    float flightLeft_ = -1;
    std::int32_t flying_ = -1;
    std::function<void()> done_;
};

class DailyBonusPopup final : public Popups::GenericPopup<DailyBonusPopupInData, Popups::DummyPopupData> {
public:
    static constexpr const char* LayoutKey = "daily_bonus_popup";
    // The waits of the collection, in seconds.
    static constexpr float InDuration = 0.5f;
    static constexpr float MonthlyChestDuration = 1.5f;
    static constexpr float ItemsShownDuration = 1.4f;
    static constexpr float CloseDelay = 1.33f;

    DailyBonusPopup() = default;
    DailyBonusPopup(const DailyBonusPopup& other) : GenericPopup(other) {}

    static void SetServices(DayCalendarPopupServices services);
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

    // What the popup collected at this opening (null: nothing).
    const std::shared_ptr<const SkuBundle>& DailyReward() const noexcept { return dailyReward_; }
    const std::shared_ptr<const SkuBundle>& MonthlyReward() const noexcept { return monthlyReward_; }
    // The tab the marker stands at; -1 when it is hidden.
    std::int32_t MarkerTab() const noexcept { return markerTab_; }
    bool IsLampOn(std::int32_t tab) const;
    bool IsTabCompleted(std::int32_t tab) const;
    bool IsTabGolden(std::int32_t tab) const;
    // The SKUs the tab shows (at most 5, 6 on the seventh).
    std::int32_t TabSkuCount(std::int32_t tab) const;
    // The items shown in the reward area.
    std::int32_t RewardItemCount() const noexcept { return rewardItems_; }
    bool WaitsForTap() const noexcept { return step_ == Step::WaitingForTap; }
    MonthlyRewardsView* Monthly() noexcept { return monthly_.get(); }
    // The tap on the reward area.
    void TapToCollect();

protected:
    void Update() override;
    void UpdateEverySecond() override;
    void OnShowing(std::shared_ptr<DailyBonusPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    enum class Step { None, MonthlyChest, In, ItemsIn, WaitingForTap, Closing };

    static DayCalendarPopupServices& Services();
    Engine::GameObject* Tab(std::int32_t index) const;
    std::int32_t TabCount() const;
    void SetupMainItems(const DailyBonusCampaign& campaign);
    void SetTab(std::int32_t index, const DailyBonusCampaign& campaign, bool completed, bool showSkus, bool lamps,
                bool today);
    void SetMarker(std::int32_t tab);
    void ShowDailyRewardsBar();
    void ShowMainRewardsCollectAnimation();
    void CollectRewardAnimation();
    void ShowCloseButton(bool shown);
    void OnReady();
    void Go(Step step, float seconds);

    std::shared_ptr<DailyBonusCampaign> campaign_;
    std::shared_ptr<MonthlyRewardsCampaign> monthlyCampaign_;
    std::unique_ptr<MonthlyRewardsView> monthly_;
    Popups::FunnelPtr funnel_;
    std::shared_ptr<const SkuBundle> dailyReward_;
    std::shared_ptr<const SkuBundle> monthlyReward_;
    std::int32_t collectedTab_ = -1;
    std::int32_t nextDayTab_ = -1;
    std::int32_t markerTab_ = -1;
    std::int32_t rewardItems_ = 0;
    std::vector<bool> lamps_;
    std::vector<bool> completed_;
    std::vector<bool> golden_;
    std::vector<std::int32_t> skus_;
    Step step_ = Step::None;
    float stepLeft_ = 0;
    EventSubscription tap_;
    bool listening_ = false;
};

class DormantCalendarPopup final : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData> {
public:
    static constexpr const char* LayoutKey = "dormant_calendar_popup";
    static constexpr float SliderDuration = 0.4f;
    static constexpr float ItemsShownDuration = 1.4f;

    DormantCalendarPopup() = default;
    DormantCalendarPopup(const DormantCalendarPopup& other) : GenericPopup(other) {}

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

    const std::shared_ptr<const SkuBundle>& Reward() const noexcept { return reward_; }
    float SliderValue() const noexcept { return slider_; }
    bool IsDayStamped(std::int32_t dayId) const;
    // The SKUs the day shows (at most 6).
    std::int32_t DaySkuCount(std::int32_t dayId) const;
    std::int32_t RewardItemCount() const noexcept { return rewardItems_; }

protected:
    void Update() override;
    void UpdateEverySecond() override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    static constexpr std::int32_t Days = 5;
    Engine::GameObject* Day(std::int32_t dayId) const;
    void SetDay(std::int32_t dayId, bool completed);
    float ProgressValue(std::int32_t dayId) const;

    std::shared_ptr<DormantCalendarCampaign> campaign_;
    std::shared_ptr<const SkuBundle> reward_;
    std::int32_t collectedDay_ = 0;
    std::int32_t nextDay_ = 0;
    std::int32_t rewardItems_ = 0;
    std::vector<bool> stamped_;
    std::vector<std::int32_t> skus_;
    float slider_ = 0;
    float stepLeft_ = -1;
    std::int32_t step_ = 0;
};

// The services of both popups (DailyBonusPopup::SetServices).
const DayCalendarPopupServices& DayCalendarServices();

} // namespace Corvella::Tillora::Presentation
