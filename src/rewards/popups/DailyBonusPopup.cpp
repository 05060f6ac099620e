/*
 * Runs the two calendar popups, which collect the reward while they open and only then play what
 * was collected. The daily popup lays out its tabs, collects the day and the monthly chests, then
 * goes through timed steps: an optional chest flight, the tab's lamps, the items, a tap and the
 * closing. The dormant popup has a shorter chain of a slider fill and an items display. In both,
 * Update counts the current step down and starts the next, while hiding resets the step so that
 * nothing goes on afterwards. They share one static set of services, read anew at each opening.
 */
#include "rewards/popups/DailyBonusPopup.h"

#include "rewards/RewardItemText.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/logging/ILogger.h"

#include <algorithm>
#include <cstdio>

namespace Corvella::Tillora::Presentation {

namespace {

constexpr std::int32_t RegularDaySkus = 5;
constexpr std::int32_t FinalDaySkus = 6;
constexpr std::int32_t DormantDaySkus = 6;

// A null root, a missing child and a child without a label all end in null, and the two setters
// below then do nothing. Layouts may therefore leave out parts, and callers pass lookups on
// unchecked.
Engine::UI::TextLabel* LabelAt(Engine::GameObject* root, const char* path) {
    Engine::GameObject* found = root != nullptr ? root->FindChild(path) : nullptr;
    return found != nullptr ? found->GetComponent<Engine::UI::TextLabel>() : nullptr;
}

void SetLabel(Engine::GameObject* root, const char* path, std::string text) {
    if (Engine::UI::TextLabel* label = LabelAt(root, path)) {
        label->SetText(std::move(text));
    }
}

void SetShown(Engine::GameObject* root, const char* path, bool shown) {
    if (Engine::GameObject* found = root != nullptr ? root->FindChild(path) : nullptr) {
        found->SetActive(shown);
    }
}

// Gives null for an object whose transform is not a RectTransform, so callers test the result
// before they read or set a position.
Engine::UI::RectTransform* RectOf(Engine::GameObject* object) {
    return object != nullptr ? dynamic_cast<Engine::UI::RectTransform*>(object->GetTransform()) : nullptr;
}

// The first `limit` SKUs of the bundle as text.
std::string FirstSkusText(const SkuBundle& bundle, std::int32_t limit) {
    std::string text;
    std::int32_t shown = 0;
    for (const SkuItem& item : bundle) {
        // The limit counts SKUs looked at, not texts written: an item without text still uses up a
        // place. With a limit of 2 and texts "A", "" and "B" the result is "A".
        if (shown++ == limit) {
            break;
        }
        const std::string line = RewardItemText(item);
        if (!line.empty()) {
            text += (text.empty() ? "" : " ") + line;
        }
    }
    return text;
}

// The one instance behind both popups: what DailyBonusPopup::SetServices stores is also what the
// dormant popup reads through DayCalendarServices.
DayCalendarPopupServices& CalendarPopupServices() {
    static DayCalendarPopupServices services;
    return services;
}

} // namespace

// Hours are not wrapped into days, so 90061 seconds read "25:01:01". A time already past is raised
// to 0 and reads "00:00:00".
std::string CalendarCountdownText(std::chrono::seconds left) {
    const long long total = std::max<long long>(0, left.count());
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

std::string CalendarBundleText(const SkuBundle& bundle) {
    return FirstSkusText(bundle, bundle.Count());
}

DayCalendarPopupServices& DailyBonusPopup::Services() {
    return CalendarPopupServices();
}

const DayCalendarPopupServices& DayCalendarServices() {
    return CalendarPopupServices();
}

void DailyBonusPopup::SetServices(DayCalendarPopupServices services) {
    CalendarPopupServices() = std::move(services);
}

// --- the monthly bar

void MonthlyRewardsView::Init(const MonthlyRewardsCampaign& campaign,
                              const std::shared_ptr<const SkuBundle>& monthlyReward) {
    // Drops a flight still running from an earlier showing together with its callback, which is
    // not called.
    Stop();
    // The chests of an earlier showing go.
    for (const auto& chest : chests_) {
        // The click handler holds a bare pointer to its ChestItem, so it is disposed before the
        // chests are cleared.
        chest->click.Dispose();
        if (chest->object != nullptr) {
            Engine::Object::Destroy(chest->object);
        }
    }
    chests_.clear();
    // At least 1, because it divides both the bar's value and the chest positions below.
    const std::int32_t duration = std::max(1, campaign.MaxProgress());
    // 7 active days of 28 give 0.25, unless StartProgressValueClamp is higher; more active days
    // than the duration stay at a full bar.
    sliderValue_ = std::clamp(static_cast<float>(campaign.ActiveDaysCount()) / static_cast<float>(duration),
                              StartProgressValueClamp, 1.0f);
    SetLabel(root_, "Progress",
             "Active days " + std::to_string(campaign.ActiveDaysCount()) + "/" +
                 std::to_string(campaign.MaxProgress()));
    if (Engine::GameObject* bar = root_->FindChild("Bar")) {
        if (auto* slider = bar->GetComponent<Engine::UI::Slider>()) {
            slider->SetRange(0, 1);
            slider->SetValue(sliderValue_);
        }
    }
    SetShown(root_, "Tooltip", false);
    Engine::GameObject* container = root_->FindChild("Chests");
    Engine::GameObject* chestTemplate = container != nullptr ? container->FindChild("ChestTemplate") : nullptr;
    const Engine::UI::RectTransform* start = RectOf(root_->FindChild("Start"));
    const Engine::UI::RectTransform* end = RectOf(root_->FindChild("End"));
    // A missing marker counts as x 0. The chests are spread on the line between the two, so both
    // ends are needed for a sensible spacing.
    const float startX = start != nullptr ? start->AnchoredPosition().x : 0;
    const float endX = end != nullptr ? end->AnchoredPosition().x : 0;
    const auto& rewards = campaign.Rewards();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const MonthlyReward& reward = *rewards[i];
        // Held by unique_ptr so that the ChestItem keeps its address when chests_ grows, as the
        // click handler points at it.
        auto chest = std::make_unique<ChestItem>(reward.Reward());
        if (chestTemplate != nullptr) {
            chest->object = Engine::GameObject::Instantiate(*chestTemplate, container);
            chest->object->SetName("Chest" + std::to_string(i));
            chest->object->SetActive(true);
            SetLabel(chest->object, "Target", std::to_string(reward.ActiveDaysTarget()));
            // Collected: stamped at once, unless it is the last one collected at this opening (its animation).
            const bool nextCollected = i + 1 < rewards.size() && rewards[i + 1]->IsRewardCollected();
            SetShown(chest->object, "Stamp",
                     reward.IsRewardCollected() && (nextCollected || SkuBundle::IsNullOrEmpty(monthlyReward.get())));
            const float share =
                std::clamp(static_cast<float>(reward.ActiveDaysTarget()) / static_cast<float>(duration), 0.0f, 1.0f);
            if (Engine::UI::RectTransform* rect = RectOf(chest->object)) {
                // With Start at -300, End at 300 and a target of 7 days out of 28, the share is
                // 0.25 and the chest stands at -300 + 0.25 * 600 = -150.
                rect->SetAnchoredPosition({startX + share * (endX - startX), 0});
            }
            if (auto* button = chest->object->GetComponent<Engine::UI::Button>()) {
                ChestItem* held = chest.get();
                chest->click = button->OnClick().Subscribe([this, held] {
                    if (const auto* rect = RectOf(held->object)) {
                        ShowPrizeTooltip(held->bundle, rect->AnchoredPosition().x);
                    }
                });
            }
        }
        // Added even without a template, so that an index into chests_ stays the index of the
        // reward; Chest then returns null for it.
        chests_.push_back(std::move(chest));
    }
}

// Null stands for an index out of range as well as for a chest that was not built, and the methods
// below treat the two alike.
Engine::GameObject* MonthlyRewardsView::Chest(std::int32_t index) const {
    return index >= 0 && index < static_cast<std::int32_t>(chests_.size())
               ? chests_[static_cast<std::size_t>(index)]->object
               : nullptr;
}

bool MonthlyRewardsView::IsChestStamped(std::int32_t index) const {
    Engine::GameObject* chest = Chest(index);
    Engine::GameObject* stamp = chest != nullptr ? chest->FindChild("Stamp") : nullptr;
    return stamp != nullptr && stamp->ActiveSelf();
}

float MonthlyRewardsView::ChestX(std::int32_t index) const {
    const Engine::UI::RectTransform* rect = RectOf(Chest(index));
    return rect != nullptr ? rect->AnchoredPosition().x : 0;
}

void MonthlyRewardsView::ShowPrizeTooltip(const SkuBundle& bundle, float x) {
    Engine::GameObject* tooltip = root_->FindChild("Tooltip");
    if (tooltip == nullptr) {
        return;
    }
    // The height depends on how many SKUs the bundle has: 4 put the tooltip at 124, 5 put it at
    // 228.
    tooltipY_ = bundle.Count() < 5 ? 124.0f : 228.0f;
    if (Engine::UI::RectTransform* rect = RectOf(tooltip)) {
        rect->SetAnchoredPosition({x, tooltipY_});
    }
    SetLabel(root_, "Tooltip/Text", CalendarBundleText(bundle));
    tooltip->SetActive(true);
}

// Only starts the flight; Tick plays it and calls done at its end. A later call replaces a running
// flight, whose own done is then not called.
void MonthlyRewardsView::ShowCollectRewardsAnimation(std::int32_t index, const SkuBundle& bundle,
                                                     std::function<void()> done) {
    Engine::GameObject* chest = Chest(index);
    // The caller's sequence waits for done, so with no chest to animate it is called at once,
    // before this method returns.
    if (chest == nullptr) {
        if (done) {
            done();
        }
        return;
    }
    flying_ = index;
    flightLeft_ = DailyBonusPopup::MonthlyChestDuration;
    done_ = std::move(done);
    SetLabel(chest, "Items", CalendarBundleText(bundle));
    SetShown(chest, "Items", true);
}

void MonthlyRewardsView::Tick(float seconds) {
    // A negative time means no flight. Init, Stop and the end of a flight all leave it at -1.
    if (flightLeft_ < 0) {
        return;
    }
    flightLeft_ -= seconds;
    Engine::GameObject* chest = Chest(flying_);
    // Checked on each tick of the second half, so one long frame that passes both the middle and
    // the end still stamps the chest before finishing.
    if (chest != nullptr && flightLeft_ <= DailyBonusPopup::MonthlyChestDuration / 2) {
        // Stamped during the flight.
        SetShown(chest, "Stamp", true);
    }
    if (flightLeft_ > 0) {
        return;
    }
    SetShown(chest, "Items", false);
    flightLeft_ = -1;
    flying_ = -1;
    // The callback is moved out and the flight state cleared before the call, so that a callback
    // which starts another flight does not have it wiped afterwards.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) {
        done();
    }
}

void MonthlyRewardsView::Stop() {
    flightLeft_ = -1;
    flying_ = -1;
    done_ = nullptr;
}

// --- the daily bonus popup

Engine::GameObject* DailyBonusPopup::Tab(std::int32_t index) const {
    // Indexes are zero-based and object names one-based: index 0 is "Day1". Null is returned past
    // the last tab, which TabCount uses as its end.
    Engine::GameObject* days = GetGameObject()->FindChild("Window/Days");
    return days != nullptr ? days->FindChild("Day" + std::to_string(index + 1)) : nullptr;
}

std::int32_t DailyBonusPopup::TabCount() const {
    std::int32_t count = 0;
    // Counts up to the first gap in the names, so with "Day1", "Day2" and "Day4" the result is 2.
    while (Tab(count) != nullptr) {
        ++count;
    }
    return count;
}

bool DailyBonusPopup::IsLampOn(std::int32_t tab) const {
    // The flags have a size only after SetupMainItems; before that, or for -1, the answer is
    // false.
    return tab >= 0 && tab < static_cast<std::int32_t>(lamps_.size()) && lamps_[static_cast<std::size_t>(tab)];
}

bool DailyBonusPopup::IsTabCompleted(std::int32_t tab) const {
    return tab >= 0 && tab < static_cast<std::int32_t>(completed_.size()) && completed_[static_cast<std::size_t>(tab)];
}

bool DailyBonusPopup::IsTabGolden(std::int32_t tab) const {
    return tab >= 0 && tab < static_cast<std::int32_t>(golden_.size()) && golden_[static_cast<std::size_t>(tab)];
}

std::int32_t DailyBonusPopup::TabSkuCount(std::int32_t tab) const {
    return tab >= 0 && tab < static_cast<std::int32_t>(skus_.size()) ? skus_[static_cast<std::size_t>(tab)] : 0;
}

// Writes a tab's recorded state and its objects together. The index must be below the size
// SetupMainItems gave the vectors, as it is not checked here.
void DailyBonusPopup::SetTab(std::int32_t index, const DailyBonusCampaign& campaign, bool completed, bool showSkus,
                             bool lamps, bool today) {
    Engine::GameObject* tab = Tab(index);
    const auto at = static_cast<std::size_t>(index);
    const SkuBundle& reward = campaign.GetReward(index);
    // Index 6 is the seventh day and has room for one SKU more: a bundle of 8 is cut to 6 there
    // and to 5 on the other days.
    const std::int32_t limit = index == 6 ? FinalDaySkus : RegularDaySkus;
    // The tab's SKUs once opened; its closed gift lists what it holds.
    skus_[at] = showSkus ? std::min(reward.Count(), limit) : 0;
    completed_[at] = completed;
    lamps_[at] = lamps;
    golden_[at] = DailyBonusExtensions::IsDailyBonusDayGolden(campaign, index);
    std::string text = "Day " + std::to_string(index + 1) + " " + FirstSkusText(reward, limit);
    if (completed) {
        text += " \u2713";
    }
    if (today) {
        text += " (today)";
    }
    SetLabel(tab, "Text", std::move(text));
    SetShown(tab, "LampL", lamps);
    SetShown(tab, "LampR", lamps);
    SetShown(tab, "Golden", golden_[at]);
    // Hidden on every call, so a caller that wants a countdown on this tab has to show it after
    // SetTab.
    SetShown(tab, "Timer", false);
}

void DailyBonusPopup::SetMarker(std::int32_t tab) {
    Engine::GameObject* marker = GetGameObject()->FindChild("Window/Marker");
    // Remembered even when the layout has no marker object. A negative tab hides the marker, and
    // otherwise only its y follows the tab.
    markerTab_ = tab;
    if (marker == nullptr) {
        return;
    }
    marker->SetActive(tab >= 0);
    const Engine::UI::RectTransform* tabRect = RectOf(Tab(tab));
    if (Engine::UI::RectTransform* rect = RectOf(marker); rect != nullptr && tabRect != nullptr) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, tabRect->AnchoredPosition().y});
    }
}

void DailyBonusPopup::SetupMainItems(const DailyBonusCampaign& campaign) {
    const std::int32_t tabs = TabCount();
    lamps_.assign(static_cast<std::size_t>(tabs), false);
    completed_.assign(static_cast<std::size_t>(tabs), false);
    golden_.assign(static_cast<std::size_t>(tabs), false);
    skus_.assign(static_cast<std::size_t>(tabs), 0);
    const bool can = campaign.CanCollectReward();
    // DayIndex names the day to collect next. At 3 with a reward ready, today is tab 3 and tabs 0
    // to 2 are done; at 3 with nothing ready, today is tab 2, already collected, and tab 3 counts
    // down.
    const std::int32_t today = can ? campaign.DayIndex() : std::max(0, campaign.DayIndex() - 1);
    const std::int32_t before = std::max(0, today - 1);
    nextDayTab_ = -1;
    for (std::int32_t i = 0; i < tabs; ++i) {
        if (i == today && can) {
            SetTab(i, campaign, false, false, false, true);
            // While today's gift is closed the marker stays on the day before, or on tab 0 when
            // there is none; collecting moves it on.
            SetMarker(before);
        } else if (i == today) {
            SetTab(i, campaign, true, true, true, true);
            // On the seventh tab the marker is hidden. ShowMainRewardsCollectAnimation keeps the
            // same rule.
            SetMarker(i < 6 ? i : -1);
        } else if (i < today) {
            SetTab(i, campaign, true, true, true, false);
        } else {
            SetTab(i, campaign, false, false, false, false);
            if (!can && i == today + 1) {
                nextDayTab_ = i;
                SetShown(Tab(i), "Timer", true);
                SetLabel(Tab(i), "Timer", "Next " + CalendarCountdownText(campaign.CountdownTimer()));
            }
        }
    }
}

void DailyBonusPopup::ShowCloseButton(bool shown) {
    if (Engine::UI::Button* button = closeButton.Get()) {
        button->GetGameObject()->SetActive(shown);
    }
}

// Update counts these seconds down for the timed steps. None, MonthlyChest and WaitingForTap
// ignore them, and something else has to end those steps.
void DailyBonusPopup::Go(Step step, float seconds) {
    step_ = step;
    stepLeft_ = seconds;
}

void DailyBonusPopup::OnShowing(std::shared_ptr<DailyBonusPopupInData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // What an earlier showing left behind is cleared here, before any of the early returns below.
    step_ = Step::None;
    dailyReward_.reset();
    monthlyReward_.reset();
    collectedTab_ = -1;
    rewardItems_ = 0;
    const DayCalendarPopupServices& services = Services();
    funnel_ = inData && inData->Funnel ? inData->Funnel : Funnel::CreateDefault();
    campaign_ = inData ? inData->Campaign : nullptr;
    const auto feature = services.DailyBonus ? services.DailyBonus() : nullptr;
    if (!campaign_ && feature) {
        campaign_ = feature->ActiveCampaign();
    }
    SetShown(GetGameObject(), "Window/Reward", false);
    ShowCloseButton(false);
    if (!campaign_) {
        if (services.Logger) {
            services.Logger->LogWarning("No daily bonus campaign provided, hide popup");
        }
        Hide(true);
        return;
    }
    const auto monthlyFeature = services.MonthlyRewards ? services.MonthlyRewards() : nullptr;
    monthlyCampaign_.reset();
    if (monthlyFeature) {
        monthlyFeature->TryGetCampaign(monthlyCampaign_);
    }
    // Without tabs nothing is collected, and the clamp on collectedTab_ below needs at least one
    // tab for a valid range.
    if (TabCount() == 0) {
        return;
    }
    // The tabs first: today's tab still shows its closed gift while the day is collected.
    SetupMainItems(*campaign_);
    const Popups::FunnelPtr collectFunnel = inData ? inData->Funnel : nullptr;
    {
        // The day and the chests it reaches are written together.
        const std::shared_ptr<void> oneWrite = services.HoldCollectionSaves ? services.HoldCollectionSaves() : nullptr;
        std::shared_ptr<const SkuBundle> collected;
        if (campaign_->TryCollectReward(collectFunnel, collected)) {
            dailyReward_ = collected;
            // Read after the collection, when DayIndex already points at the next day: collecting
            // the third day leaves it at 3, and the tab is 2.
            collectedTab_ = std::clamp(campaign_->DayIndex() - 1, 0, TabCount() - 1);
        }
        // Asked after the day, because the day just collected may be the one that reaches a chest.
        if (monthlyCampaign_ && monthlyCampaign_->TryCollectReward(collectFunnel, collected)) {
            monthlyReward_ = collected;
        }
    }
    Engine::GameObject* monthlyRoot = GetGameObject()->FindChild("Window/Monthly");
    if (monthlyCampaign_ && monthlyRoot != nullptr) {
        monthlyRoot->SetActive(true);
        monthly_ = std::make_unique<MonthlyRewardsView>(monthlyRoot);
        monthly_->Init(*monthlyCampaign_, monthlyReward_);
        if (!SkuBundle::IsNullOrEmpty(monthlyReward_.get())) {
            // The chest of the highest reward collected now plays first.
            std::int32_t last = -1;
            // Each collected reward overwrites the one before, so the last collected in list order
            // remains. Its RewardIndex is used as the chest's index.
            for (const auto& reward : monthlyCampaign_->Rewards()) {
                if (reward->IsRewardCollected()) {
                    last = reward->RewardIndex();
                }
            }
            const Engine::ObjectPtr<DailyBonusPopup> self(this);
            // Set before the animation starts, because without a chest its callback runs at once
            // and moves on to Step::In. In the other order this line would overwrite that step and
            // the popup would stay in MonthlyChest.
            Go(Step::MonthlyChest, 0);
            monthly_->ShowCollectRewardsAnimation(last, *monthlyReward_, [self] {
                // The popup may have been destroyed or hidden during the flight, in which case the
                // daily part must not start.
                if (DailyBonusPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
                    popup->ShowDailyRewardsBar();
                }
            });
            // The daily part waits for the chest; the callback above starts it.
            return;
        }
    } else if (monthlyRoot != nullptr) {
        monthlyRoot->SetActive(false);
        monthly_.reset();
    }
    ShowDailyRewardsBar();
}

void DailyBonusPopup::ShowDailyRewardsBar() {
    // The flag keeps a second call in the same showing from registering twice. OnHiding clears it,
    // so the next showing registers again.
    if (!listening_ && Services().Messenger) {
        listening_ = true;
        MessengerExtensions::Register<DailyBonusReadyMessage, DailyBonusPopup>(
            *Services().Messenger, *this, [](DailyBonusPopup& popup, DailyBonusReadyMessage&) { popup.OnReady(); });
    }
    // With nothing collected there is no sequence that would end by itself, so the close button
    // appears. With a reward it stays hidden and the popup hides itself after the tap.
    if (!dailyReward_) {
        Go(Step::None, 0);
        ShowCloseButton(true);
        return;
    }
    Go(Step::In, InDuration);
}

void DailyBonusPopup::ShowMainRewardsCollectAnimation() {
    if (!dailyReward_) {
        return;
    }
    // dailyReward_ and collectedTab_ are set together in OnShowing, so with a reward present the
    // tab is a valid index.
    const auto at = static_cast<std::size_t>(collectedTab_);
    lamps_[at] = true;
    SetShown(Tab(collectedTab_), "LampL", true);
    SetShown(Tab(collectedTab_), "LampR", true);
    SetMarker(collectedTab_ > 5 ? -1 : collectedTab_);
    CollectRewardAnimation();
}

void DailyBonusPopup::CollectRewardAnimation() {
    Engine::GameObject* reward = GetGameObject()->FindChild("Window/Reward");
    rewardItems_ = dailyReward_->Count();
    // Without an items area there is nothing to tap, so the popup goes straight to its closing
    // delay.
    if (reward == nullptr) {
        Go(Step::Closing, CloseDelay);
        return;
    }
    reward->SetActive(true);
    SetLabel(reward, "Items", CalendarBundleText(*dailyReward_));
    SetShown(reward, "TapToCollect", false);
    Go(Step::ItemsIn, ItemsShownDuration);
}

void DailyBonusPopup::TapToCollect() {
    // Leaving WaitingForTap is what makes a second tap do nothing. The reward was already
    // collected in OnShowing, so this only ends the display.
    if (step_ != Step::WaitingForTap) {
        return;
    }
    tap_.Dispose();
    SetShown(GetGameObject(), "Window/Reward", false);
    // The tab is stamped; tomorrow's tab counts down.
    SetTab(collectedTab_, *campaign_, true, true, true, true);
    // After the last tab there is no next one to count down.
    if (collectedTab_ + 1 < TabCount()) {
        nextDayTab_ = collectedTab_ + 1;
        SetShown(Tab(nextDayTab_), "Timer", true);
        SetLabel(Tab(nextDayTab_), "Timer", "Next " + CalendarCountdownText(campaign_->CountdownTimer()));
    }
    Go(Step::Closing, CloseDelay);
}

void DailyBonusPopup::OnReady() {
    if (!IsShowing() || !campaign_) {
        return;
    }
    // Nothing is collected here: the tabs are laid out for the new window.
    nextDayTab_ = -1;
    SetupMainItems(*campaign_);
}

void DailyBonusPopup::Update() {
    GenericPopup::Update();
    if (!IsShowing()) {
        return;
    }
    const float dt = Engine::Time::DeltaTime();
    if (monthly_) {
        // The chest's callback can run inside this call and start Step::In, whose time is then
        // reduced by this same frame further down.
        monthly_->Tick(dt);
    }
    // These steps have no time of their own: a chest's end, a tap or nothing moves them on.
    if (step_ == Step::None || step_ == Step::MonthlyChest || step_ == Step::WaitingForTap) {
        return;
    }
    stepLeft_ -= dt;
    if (stepLeft_ > 0) {
        return;
    }
    switch (step_) {
    case Step::In:
        ShowMainRewardsCollectAnimation();
        break;
    case Step::ItemsIn: {
        // Set before the button is looked for, because TapToCollect, called directly when there is
        // none, acts only in this step.
        step_ = Step::WaitingForTap;
        Engine::GameObject* tap = GetGameObject()->FindChild("Window/Reward/TapToCollect");
        if (tap == nullptr) {
            TapToCollect();
            break;
        }
        tap->SetActive(true);
        if (auto* button = tap->GetComponent<Engine::UI::Button>()) {
            const Engine::ObjectPtr<DailyBonusPopup> self(this);
            tap_ = button->OnClick().Subscribe([self] {
                if (DailyBonusPopup* popup = self.Get()) {
                    popup->TapToCollect();
                }
            });
        }
        break;
    }
    case Step::Closing:
        // Cleared before hiding, so that a further Update cannot hide the popup a second time.
        step_ = Step::None;
        Hide(true);
        break;
    default:
        break;
    }
}

void DailyBonusPopup::UpdateEverySecond() {
    GenericPopup::UpdateEverySecond();
    // nextDayTab_ is -1 while no tab counts down, for instance when a reward is ready.
    if (campaign_ && nextDayTab_ >= 0) {
        SetLabel(Tab(nextDayTab_), "Timer", "Next " + CalendarCountdownText(campaign_->CountdownTimer()));
    }
}

void DailyBonusPopup::OnHiding() {
    if (listening_ && Services().Messenger) {
        MessengerExtensions::UnregisterAll(*Services().Messenger, *this);
    }
    listening_ = false;
    step_ = Step::None;
    tap_.Dispose();
    if (monthly_) {
        // Throws away the pending callback, so a chest cut short does not start the daily part of
        // a hidden popup.
        monthly_->Stop();
    }
    GenericPopup::OnHiding();
}

void DailyBonusPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<DailyBonusPopup>(loader, "DailyBonusPopup");
}

// --- the returning-player calendar popup

Engine::GameObject* DormantCalendarPopup::Day(std::int32_t dayId) const {
    // Day ids are one-based here, while the campaign's rewards and the vectors below use the id
    // minus 1.
    return GetGameObject()->FindChild("Window/Days/Day" + std::to_string(dayId));
}

float DormantCalendarPopup::ProgressValue(std::int32_t dayId) const {
    // Ids below 1 give an empty slider and ids past Days a full one; between them each day adds an
    // equal share.
    return dayId < 1 ? 0.0f : static_cast<float>(std::min(dayId, Days)) / static_cast<float>(Days);
}

bool DormantCalendarPopup::IsDayStamped(std::int32_t dayId) const {
    return dayId >= 1 && dayId <= static_cast<std::int32_t>(stamped_.size()) &&
           stamped_[static_cast<std::size_t>(dayId - 1)];
}

std::int32_t DormantCalendarPopup::DaySkuCount(std::int32_t dayId) const {
    return dayId >= 1 && dayId <= static_cast<std::int32_t>(skus_.size()) ? skus_[static_cast<std::size_t>(dayId - 1)]
                                                                          : 0;
}

// Needs campaign_ and the vectors sized to Days, both of which OnShowing provides before its first
// call. It hides the day's timer, so a countdown is shown afterwards.
void DormantCalendarPopup::SetDay(std::int32_t dayId, bool completed) {
    Engine::GameObject* day = Day(dayId);
    const SkuBundle& reward = campaign_->GetReward(dayId - 1);
    stamped_[static_cast<std::size_t>(dayId - 1)] = completed;
    skus_[static_cast<std::size_t>(dayId - 1)] = std::min(reward.Count(), DormantDaySkus);
    SetLabel(day, "Text",
             "Day " + std::to_string(dayId) + " " + FirstSkusText(reward, DormantDaySkus) +
                 (completed ? " \u2713" : ""));
    SetShown(day, "Timer", false);
}

void DormantCalendarPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                     std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    step_ = 0;
    stepLeft_ = -1;
    reward_.reset();
    rewardItems_ = 0;
    nextDay_ = 0;
    SetShown(GetGameObject(), "Window/Reward", false);
    const DayCalendarPopupServices& services = DayCalendarServices();
    const auto feature = services.DormantCalendar ? services.DormantCalendar() : nullptr;
    campaign_ = feature ? feature->ActiveCampaign() : nullptr;
    // Checked before collecting, so a layout without days does not use up the reward.
    if (!campaign_ || Day(1) == nullptr) {
        return;
    }
    std::shared_ptr<const SkuBundle> collected;
    // If nothing could be collected the step stays 0 and Update has nothing to play.
    if (!campaign_->TryCollectReward(Funnel::CreateDefault(), collected)) {
        return;
    }
    reward_ = collected;
    stamped_.assign(Days, false);
    skus_.assign(Days, 0);
    const bool can = campaign_->CanCollectReward();
    const std::int32_t d = campaign_->DayIndex();
    // DayIndex has moved on by now: after collecting the third day it is 3, and with no further
    // reward ready the result is (3 - 1) + 1 = 3.
    collectedDay_ = (can ? d : std::max(0, d - 1)) + 1;
    for (std::int32_t day = 1; day <= Days && Day(day) != nullptr; ++day) {
        // Only earlier days are stamped here; the collected one gets its stamp when the first step
        // ends.
        SetDay(day, day < collectedDay_);
    }
    slider_ = collectedDay_ == 1 ? 0.0f : ProgressValue(collectedDay_ - 1);
    // The slider fills to the day collected, the day is stamped, the items appear.
    step_ = 1;
    stepLeft_ = SliderDuration;
}

void DormantCalendarPopup::Update() {
    GenericPopup::Update();
    if (!IsShowing() || stepLeft_ < 0) {
        return;
    }
    stepLeft_ -= Engine::Time::DeltaTime();
    if (stepLeft_ > 0) {
        return;
    }
    // Idle unless a step below sets a new time, so each step's end runs once.
    stepLeft_ = -1;
    if (step_ == 1) {
        slider_ = ProgressValue(collectedDay_);
        if (Engine::GameObject* slider = GetGameObject()->FindChild("Window/Slider")) {
            if (auto* bar = slider->GetComponent<Engine::UI::Slider>()) {
                bar->SetRange(0, 1);
                bar->SetValue(slider_);
            }
        }
        SetDay(collectedDay_, true);
        // The last day has no successor, and nextDay_ then stays 0, which UpdateEverySecond reads
        // as no countdown.
        if (collectedDay_ < Days && Day(collectedDay_ + 1) != nullptr) {
            nextDay_ = collectedDay_ + 1;
            SetShown(Day(nextDay_), "Timer", true);
            SetLabel(Day(nextDay_), "Timer", "Next " + CalendarCountdownText(campaign_->CountdownTimer()));
        }
        Engine::GameObject* area = GetGameObject()->FindChild("Window/Reward");
        rewardItems_ = reward_->Count();
        if (area != nullptr) {
            area->SetActive(true);
            SetLabel(area, "Items", CalendarBundleText(*reward_));
        }
        step_ = 2;
        stepLeft_ = ItemsShownDuration;
    } else if (step_ == 2) {
        // The items have flown away.
        SetShown(GetGameObject(), "Window/Reward", false);
        // The chain ends here without hiding the popup, unlike the daily one, which closes itself.
        step_ = 0;
    }
}

void DormantCalendarPopup::UpdateEverySecond() {
    GenericPopup::UpdateEverySecond();
    if (campaign_ && nextDay_ > 0) {
        SetLabel(Day(nextDay_), "Timer", "Next " + CalendarCountdownText(campaign_->CountdownTimer()));
    }
}

void DormantCalendarPopup::OnHiding() {
    step_ = 0;
    // A negative time stops Update from finishing a step that was under way.
    stepLeft_ = -1;
    GenericPopup::OnHiding();
}

void DormantCalendarPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<DormantCalendarPopup>(loader, "DormantCalendarPopup");
}

} // namespace Corvella::Tillora::Presentation
