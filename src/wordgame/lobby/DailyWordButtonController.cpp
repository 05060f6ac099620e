/*
 * Turns the state of the puzzle and calendar features into a face of the lobby button, and a press
 * into a placement, a popup or the lock tooltip. Feature changes, level-ups and the base's refresh
 * lead to UpdateState, which stores the current item and decides whether the countdown runs;
 * Update reads both each frame. A press does not rely on the face last shown but asks the features
 * again. Subscriptions made in OnInitialize and OnViewLoaded are released in OnDestroy.
 */
#include "wordgame/lobby/DailyWordButtonController.h"

#include "dailypuzzle/model/DailyWordItem.h"

#include "framework/app/MessengerExtensions.h"

namespace Corvella::Tillora::Presentation {

namespace {

// Replaces every "{0}" and resumes the search behind the inserted digits, so "Unlocks after level
// {0}" with 12 gives "Unlocks after level 12". A text without the mark comes back unchanged.
std::string FormatLevel(std::string text, std::int32_t level) {
    const std::string mark = "{0}";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        const std::string number = std::to_string(level);
        text.replace(at, mark.size(), number);
        at += number.size();
    }
    return text;
}

} // namespace

void DailyWordButtonController::OnInitialize(IServiceProvider& serviceProvider) {
    FeatureController::OnInitialize(serviceProvider);
    wcFeature_ = services_.Calendar;
    const Engine::ObjectPtr<DailyWordButtonController> self(this);
    if (wcFeature_) {
        // The callback goes through an object handle instead of a bare this, and does nothing once
        // the handle yields null.
        calendarChanged_ = wcFeature_->Changed().Subscribe([self] {
            if (DailyWordButtonController* controller = self.Get()) {
                controller->UpdateWhenLoaded();
            }
        });
    }
    // The flag keeps a repeated initialization from registering twice and tells OnDestroy whether
    // there is anything to unregister.
    if (services_.Messenger && !registered_) {
        MessengerExtensions::Register<PlayerLevelUpMessage>(*services_.Messenger, *this);
        registered_ = true;
    }
}

void DailyWordButtonController::OnViewLoaded() {
    const Engine::ObjectPtr<DailyWordButtonController> self(this);
    pressed_ = View()->OnDailyWordButton().Subscribe([self] {
        if (DailyWordButtonController* controller = self.Get()) {
            controller->OnDailyWordButton();
        }
    });
}

void DailyWordButtonController::OnDestroy() {
    calendarChanged_.Dispose();
    pressed_.Dispose();
    if (registered_ && services_.Messenger) {
        MessengerExtensions::UnregisterAll(*services_.Messenger, *this);
        registered_ = false;
    }
    FeatureController::OnDestroy();
}

void DailyWordButtonController::Receive(PlayerLevelUpMessage&) {
    UpdateWhenLoaded();
}

// Calendar changes and level-ups can arrive before the view is loaded; they are dropped here.
void DailyWordButtonController::UpdateWhenLoaded() {
    if (IsViewLoaded()) {
        UpdateState();
    }
}

bool DailyWordButtonController::IsCalendar() const {
    return wcFeature_ && wcFeature_->IsInitializedAndEnabled();
}

// Needs a non-null Feature(); UpdateState and OnDailyWordButton check that first.
bool DailyWordButtonController::IsRewardLeft() const {
    return !Feature()->IsRewardClaimed();
}

// True only with a non-null campaign in `lock`, so callers may read LockedToLevel from it. Without
// a PlayerLevel service the level counts as 0.
bool DailyWordButtonController::IsLocked(std::shared_ptr<const DailyWordLockCampaign>& lock) const {
    const std::int32_t level = services_.PlayerLevel ? services_.PlayerLevel() : 0;
    return Feature()->TryGetActiveLockCampaign(lock) && lock && lock->IsDailyWordLocked(level);
}

void DailyWordButtonController::SetRootShown(bool shown) {
    if (Engine::GameObject* root = _dailyWordRoot.Get()) {
        root->SetActive(shown);
    }
}

void DailyWordButtonController::UpdateState() {
    DailyWordButtonView* view = View();
    if (view == nullptr) {
        return;
    }
    const bool calendar = IsCalendar();
    const std::shared_ptr<IDailyWordFeature>& feature = Feature();
    if (!feature || !feature->IsInitializedAndEnabled()) {
        SetRootShown(false);
        updateTimer_ = false;
        return;
    }
    // The item is written straight into activeDailyWord_, which Update later counts down to. A
    // successful call with a null item counts as no item.
    const bool hasItem = feature->TryGetCurrentItem(activeDailyWord_) && activeDailyWord_;
    const bool rewardLeft = IsRewardLeft();
    if (!hasItem && !rewardLeft && !calendar) {
        SetRootShown(false);
        updateTimer_ = false;
        return;
    }
    if (std::shared_ptr<const DailyWordLockCampaign> lock; IsLocked(lock)) {
        SetRootShown(true);
        view->SetLocked(true);
        return;
    }
    if (feature->IsPaused()) {
        SetRootShown(true);
        view->SetOffline(true);
        return;
    }
    // Clearing the offline mark does not bring a face back, so each branch below has to choose a
    // face or hide the root.
    view->SetOffline(false);
    if (rewardLeft) {
        SetRootShown(true);
        view->SetPlayView();
    } else if (!hasItem) {
        SetRootShown(true);
        view->SetDailyWordCalendarView();
    } else if (activeDailyWord_->IsActive()) {
        SetRootShown(true);
        view->SetPlayView();
        view->SetLocked(false);
    } else if (activeDailyWord_->IsStarted()) {
        SetRootShown(false);
        return;
    } else if (calendar) {
        SetRootShown(true);
        view->SetDailyWordCalendarView();
    } else {
        SetRootShown(true);
        view->SetTimerView();
        view->SetLocked(false);
        // Returns at once, because the common exit below would switch the countdown off again.
        updateTimer_ = true;
        return;
    }
    updateTimer_ = false;
}

void DailyWordButtonController::Update() {
    FeatureController::Update();
    if (!updateTimer_ || !activeDailyWord_ || !IsViewLoaded()) {
        return;
    }
    // The start is noticed by polling. The flag is cleared before the refresh because UpdateState
    // leaves it untouched on some paths, such as an item that is already over.
    if (activeDailyWord_->IsStarted()) {
        updateTimer_ = false;
        UpdateState();
        return;
    }
    const std::chrono::seconds left = activeDailyWord_->TimeBeforeStart();
    // Without a TimerText service the label shows plain seconds, such as "90s" for a minute and a
    // half.
    View()->SetTimerText(services_.TimerText ? services_.TimerText(left) : std::to_string(left.count()) + "s");
}

void DailyWordButtonController::OnDailyWordButton() {
    const std::shared_ptr<IDailyWordFeature>& feature = Feature();
    if (!feature || !feature->IsInitializedAndEnabled()) {
        return;
    }
    const bool rewardLeft = IsRewardLeft();
    // A reward left to claim skips both the item check and the lock, so it can be opened even
    // while the puzzle is locked.
    if (!rewardLeft) {
        const bool calendar = IsCalendar();
        std::shared_ptr<const DailyWordItem> item;
        const bool hasItem = feature->TryGetCurrentItem(item) && item;
        // An item that is not active passes only without a calendar; with one, the press goes to
        // the calendar instead. With neither item nor calendar the press does nothing.
        if (!(hasItem && (item->IsActive() || !calendar))) {
            if (calendar) {
                OpenPlacement(IDailyWordFeature::DailyWordCalendarPlacement, wcFeature_->SendIconClicked(0));
            }
            return;
        }
        if (std::shared_ptr<const DailyWordLockCampaign> lock; IsLocked(lock)) {
            if (DailyWordButtonView* view = View()) {
                const std::string text = services_.Localize ? services_.Localize(LockedTooltipKey, LockedTooltipText)
                                                            : std::string(LockedTooltipText);
                view->SetTooltipVisibility(true, FormatLevel(text, lock->LockedToLevel()));
            }
            return;
        }
    }
    OpenPlacement(IDailyWordFeature::DailyWordPlacement, feature->SendIconClicked(0));
}

// Callers build the funnel with SendIconClicked before this runs, so that call is made even when a
// busy placement then stops the opening. Busy is tested before paused, so the popup does not
// appear over a running placement either. Feature() must not be null.
void DailyWordButtonController::OpenPlacement(const std::string& placement, std::shared_ptr<const Funnel> funnel) {
    if (services_.IsPlacementBusy && services_.IsPlacementBusy()) {
        return;
    }
    if (Feature()->IsPaused()) {
        if (services_.ShowNoConnectionPopup) {
            services_.ShowNoConnectionPopup(std::move(funnel));
        }
        return;
    }
    if (services_.InvokePlacement) {
        services_.InvokePlacement(placement, std::move(funnel));
    }
}

} // namespace Corvella::Tillora::Presentation
