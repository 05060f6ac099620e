/*
 * Plays the daily puzzle: it turns the view's events into changes of the current row, saves them
 * through the feature and has the view redraw. Attach binds view and services once; each
 * presentation then picks a puzzle, waits for its font and goes either to the reward view or to
 * the start timer. The level itself starts from Update, which also runs the pause after a win or
 * loss and the interstitial countdown. The current row, the finished flag and the showing number
 * are shared by these paths and decide which late or repeated events still count.
 */
#include "dailypuzzle/screens/DailyWordPopupController.h"

#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuId.h"

#include "platform/engine/Time.h"

namespace Corvella::Tillora::Presentation {

// A clone takes over only the delay and the services. It shares no view, puzzle or subscription
// with its source, and Awake binds it to the popup on its own object.
DailyWordPopupController::DailyWordPopupController(const DailyWordPopupController& other)
    : Behaviour(other), _winLoseDelay(other._winLoseDelay), services_(other.services_) {}

void DailyWordPopupController::Awake() {
    if (view_ == nullptr) {
        if (auto* view = GetGameObject()->GetComponent<DailyWordPopup>()) {
            Attach(*view, services_);
        }
    }
}

void DailyWordPopupController::Attach(DailyWordPopup& view, DailyWordPopupServices services) {
    // A second call is ignored, its services included, so no view event is handled twice.
    if (view_ != nullptr) {
        return;
    }
    view_ = &view;
    services_ = std::move(services);
    // The flag can only be turned on here; a view that already shows the line keeps it.
    view.showDebugLine = view.showDebugLine || services_.ShowDebugLine;
    viewEvents_.clear();
    viewEvents_.push_back(view.Presented().Subscribe([this] { OnPresented(); }));
    viewEvents_.push_back(view.Dismissed().Subscribe([this] { OnDismissed(); }));
    viewEvents_.push_back(view.KeyPressed().Subscribe([this](char16_t c) { OnKey(c); }));
    viewEvents_.push_back(view.BackspacePressed().Subscribe([this] { OnBackspace(); }));
    viewEvents_.push_back(view.ValidatePressed().Subscribe([this] { OnValidate(); }));
    viewEvents_.push_back(view.ClaimPressed().Subscribe([this] { OnClaim(); }));
    viewEvents_.push_back(view.CloseTimerPressed().Subscribe([this] { view_->HideWithoutOutData(); }));
    viewEvents_.push_back(view.InfoPressed().Subscribe([this] {
        if (services_.Feature) {
            services_.Feature->SendIconClicked(1);
        }
    }));
    viewEvents_.push_back(view.CoinsOnceMorePressed().Subscribe([this] { OnCoinsOnceMore(); }));
    viewEvents_.push_back(view.RvOnceMorePressed().Subscribe([this] { OnRvOnceMore(); }));
    viewEvents_.push_back(view.HammerUsePressed().Subscribe([this] { OnHammerUse(); }));
    viewEvents_.push_back(view.HammerBuyPressed().Subscribe([this] { OnHammerBuy(); }));
    viewEvents_.push_back(view.CellSelected().Subscribe([this](std::int32_t i) { OnCellSelected(i); }));
    // The calendar flag must be set before hiding, because the popup's action reads it from the
    // out-data once the popup has closed.
    viewEvents_.push_back(view.CalendarPressed().Subscribe([this] {
        view_->SetGoToCalendar();
        view_->OnHideButton();
    }));
    if (IPlayerInventory* inventory = Inventory()) {
        inventoryChanged_ = inventory->Changed().Subscribe([this] {
            if (IPlayerInventory* inv = Inventory()) {
                view_->UpdateCoins(inv->GetAmount(SkuId::Coins));
            }
            UpdateHammerButton();
        });
    }
    if (services_.Feature) {
        // A word completed before the dictionary arrived is judged again, so the check button
        // changes without another key press. A row already validated keeps its result.
        dictionaryLoaded_ = services_.Feature->DictionaryLoaded().Subscribe([this] {
            if (row_ && row_->IsWordComplete && !row_->IsValidated) {
                Recheck(*row_);
                view_->UpdateValidationView(*row_);
            }
        });
    }
    countdownEnd_ = 0;
}

void DailyWordPopupController::OnDestroy() {
    attemptChanged_ = {};
    inventoryChanged_ = {};
    dictionaryLoaded_ = {};
    viewEvents_.clear();
}

std::int64_t DailyWordPopupController::NowSeconds() const {
    return services_.Clock ? services_.Clock->UnixSecondsNow() : 0;
}

IPlayerInventory* DailyWordPopupController::Inventory() const {
    return services_.Feature ? services_.Feature->Inventory() : nullptr;
}

Popups::FunnelPtr DailyWordPopupController::Funnel() const {
    const auto& data = view_ ? view_->Data() : nullptr;
    return data ? data->Funnel : nullptr;
}

void DailyWordPopupController::JoinPuzzle(std::shared_ptr<DailyWordItem> puzzle) {
    // The old subscription goes first, so a change in the puzzle being left can no longer replace
    // the row or redraw the view.
    attemptChanged_ = {};
    puzzle_ = std::move(puzzle);
    if (puzzle_) {
        attemptChanged_ =
            puzzle_->AttemptChanged().Subscribe([this](const DailyWordItem&, const DailyWordItem::Row& row) {
                // The row from the event becomes the current one before drawing, so the next key
                // press edits the row that is on screen.
                row_ = row;
                Draw(*row_);
                view_->UpdateValidationView(*row_);
            });
    }
}

void DailyWordPopupController::OnPresented() {
    // The number tells this showing from later ones. If it is 1, dismissal makes it 2 and the next
    // showing 3, so an opening still waiting for its font with 1 stops when it resumes.
    const std::uint64_t showing = ++showing_;
    finished_ = false;
    row_.reset();
    const auto& data = view_->Data();
    // True only when the in-data brought a puzzle; the feature is told so when the level
    // completes.
    fromCalendar_ = data && data->DailyWordToPlay;
    std::shared_ptr<DailyWordItem> puzzle = fromCalendar_ ? data->DailyWordToPlay : nullptr;
    if (!puzzle && services_.Feature) {
        services_.Feature->TryGetCurrentItem(puzzle);
    }
    JoinPuzzle(std::move(puzzle));
    OpenAsync(Engine::ObjectPtr<DailyWordPopupController>(this), showing);
}

Task<> DailyWordPopupController::OpenAsync(Engine::ObjectPtr<DailyWordPopupController> self, std::uint64_t showing) {
    DailyWordPopupController* controller = self.Get();
    if (controller == nullptr) {
        co_return;
    }
    if (controller->puzzle_ && controller->services_.Fonts) {
        // This copy lives in the coroutine and keeps the font service alive during the wait, even
        // if the controller is destroyed.
        std::shared_ptr<IDailyWordFontLock> fonts = controller->services_.Fonts;
        Task<> lock = fonts->LockFontAsync(controller->puzzle_->LanguageCode(), CancellationToken());
        co_await lock;
        controller = self.Get();
        // The popup may have been dismissed (or shown again) meanwhile.
        if (controller == nullptr || controller->showing_ != showing) {
            co_return;
        }
    }
    controller->ContinueOpening();
}

void DailyWordPopupController::ContinueOpening() {
    DailyWordFeature* feature = services_.Feature.get();
    // An unclaimed reward comes before play: even with a puzzle at hand, the reward view is shown
    // and no timer starts. With neither a puzzle nor an unclaimed reward the popup gets only a
    // warning in the log.
    const bool unclaimed = feature != nullptr && !feature->IsRewardClaimed();
    if (!puzzle_ && !unclaimed) {
        if (feature != nullptr) {
            feature->Logger()->LogWarning(
                "[" + feature->Tag() + "] DailyWordPopup opened without active DailyWordItem or not claimed reward!");
        }
        return;
    }
    UpdateHammerButton();
    if (!unclaimed) {
        view_->SetCalendarButtonVisibility(services_.IsCalendarEnabled && services_.IsCalendarEnabled());
        StartNextLevelTimer();
    } else {
        view_->SetGoToCalendar();
        view_->ShowRewardView();
    }
}

void DailyWordPopupController::UpdateHammerButton() {
    if (!puzzle_ || view_ == nullptr) {
        return;
    }
    // Clamped at zero: with a maximum of 3, one used leaves 2, and four used would show 0 instead
    // of -1.
    const std::int32_t left = std::max(0, puzzle_->MaxHammers() - puzzle_->UsedHammersCount());
    IPlayerInventory* inventory = Inventory();
    view_->UpdateHammer(inventory ? inventory->GetAmount(SkuId::Hammer) : 0, left, puzzle_->MaxHammers());
    // The finished flag is part of the test because inventory changes also lead here; without it,
    // one arriving after a loss could turn the button back on.
    view_->SetHammerInteractable(puzzle_->CanUseHammer() && !puzzle_->IsGuessed() && !finished_);
    view_->SetBoardPuzzle(puzzle_->Id(), DailyWordToUtf8(puzzle_->Word()), left, puzzle_->MaxHammers());
}

// This only arms the timer. A puzzle that has already started takes the same route, without the
// timer panel, and its level begins at the next UpdateTimer.
void DailyWordPopupController::StartNextLevelTimer() {
    if (puzzle_ && !puzzle_->IsStarted()) {
        view_->SetTimerVisible(true);
    }
    timerOn_ = true;
}

void DailyWordPopupController::UpdateTimer() {
    if (!timerOn_ || !puzzle_) {
        return;
    }
    if (puzzle_->IsStarted()) {
        // Cleared before the level starts, so later frames do not start it again.
        timerOn_ = false;
        view_->SetTimerVisible(false);
        view_->ResetView();
        StartCurrentLevel();
    } else if (services_.TimerText) {
        view_->SetTimerText(services_.TimerText(puzzle_->TimeBeforeStart()));
    }
}

// Needs both the feature and a puzzle. The level is initialised before its rows are read, and the
// keyboard is chosen for the language before its data is fetched. The grid is set up before the
// attempts are drawn into it, so guesses already made show again.
void DailyWordPopupController::StartCurrentLevel() {
    DailyWordFeature& feature = *services_.Feature;
    puzzle_->InitCurrentLevel();
    const std::string language = puzzle_->LanguageCode();
    feature.UpdateCurrentKeyboard(language);
    feature.UpdateCurrentDictionary(static_cast<std::int32_t>(puzzle_->Word().size()), language);
    feature.SetPlayed(*puzzle_);
    row_ = puzzle_->GetAttemptData();
    levelData_ = puzzle_->GetLevelData();
    view_->ShowLevel(levelData_);
    view_->ShowKeyboard(feature.GetKeyboardData());
    for (const DailyWordItem::Row& row : puzzle_->CurrentAttempts()) {
        Draw(*row);
    }
    view_->UpdateValidationView(*row_);
    UpdateHammerButton();
    countdownOn_ = true;
}

void DailyWordPopupController::Draw(const DailyWordAttemptData& row) {
    view_->UpdateAttemptView(row, puzzle_ ? puzzle_->LanguageCode() : std::string());
}

// Brings the flags that OnValidate branches on up to date after a letter is added or revealed, or
// when the dictionary arrives.
void DailyWordPopupController::Recheck(DailyWordAttemptData& row) {
    row.IsWordComplete = row.CheckDailyWordAttemptComplete();
    row.IsWord = services_.Feature->CheckDailyWordAttemptIsValidWord(row, puzzle_->Word());
    row.IsWordCorrect = puzzle_->CheckWordCorrect(row);
}

void DailyWordPopupController::OnKey(char16_t symbol) {
    // TryAddKey changes the row as well as testing it, so it stands last: a finished game leaves
    // the row untouched, and a refused key is neither saved nor drawn.
    if (!row_ || finished_ || !row_->TryAddKey(symbol)) {
        return;
    }
    Recheck(*row_);
    services_.Feature->SaveDailyWordItemChanges(*puzzle_);
    Draw(*row_);
    view_->UpdateValidationView(*row_);
}

void DailyWordPopupController::OnBackspace() {
    if (!row_ || finished_ || !row_->TryRemoveKey()) {
        return;
    }
    // Only completeness is refreshed. OnValidate tests it before the word flags, and the next
    // accepted key recomputes all three.
    row_->IsWordComplete = row_->CheckDailyWordAttemptComplete();
    services_.Feature->SaveDailyWordItemChanges(*puzzle_);
    Draw(*row_);
    view_->UpdateValidationView(*row_);
}

void DailyWordPopupController::OnValidate() {
    // After a win or a loss no row is submitted again: a second press would complete the puzzle twice.
    if (!row_ || finished_ || !row_->IsWordComplete) {
        return;
    }
    if (row_->IsWord) {
        puzzle_->SetAttemptValid(*row_);
        puzzle_->CheckDailyWordAttempt(*row_);
        Draw(*row_);
        view_->UpdateValidationView(*row_);
        UpdateHammerButton();
        // The win is tested first, so a correct guess in the last row still wins. With 6 attempts,
        // a wrong word at index 5 loses (5 + 1 >= 6), while one at index 4 moves on to the next
        // row.
        if (row_->IsWordCorrect) {
            LevelWin();
        } else if (row_->AttemptIndex + 1 >= levelData_.attemptsCount) {
            LevelLose();
        } else {
            row_ = puzzle_->GetAttemptData();
            view_->UpdateValidationView(*row_);
            view_->MoveChest(row_->AttemptIndex);
        }
        return;
    }
    // A complete row that is not a word is reset and typed again; it never reaches the test for
    // the last attempt.
    row_ = puzzle_->ResetCurrentAttempt();
    Draw(*row_);
    view_->UpdateValidationView(*row_);
    UpdateHammerButton();
}

void DailyWordPopupController::OnHammerUse() {
    if (!puzzle_ || !puzzle_->CanUseHammer()) {
        UpdateHammerButton();
        return;
    }
    // A second press cancels the picking that the first one began.
    hammerSelection_ = !hammerSelection_;
    if (row_) {
        view_->SetAttemptCellsSelectable(row_->AttemptIndex, hammerSelection_);
    }
}

void DailyWordPopupController::OnCellSelected(std::int32_t index) {
    if (!row_ || !puzzle_) {
        return;
    }
    std::optional<DailyWordCharData> cell;
    // A refused cell leaves the picking on, so the player can choose another.
    if (!puzzle_->TryRevealChar(*row_, index, cell)) {
        return;
    }
    view_->SetAttemptCellsSelectable(row_->AttemptIndex, false);
    hammerSelection_ = false;
    view_->RevealSymbol(row_->AttemptIndex, index, cell);
    UpdateHammerButton();
    // The revealed letter may complete the row, so the flags are computed again before the check
    // button is redrawn.
    Recheck(*row_);
    view_->UpdateValidationView(*row_);
}

void DailyWordPopupController::OnHammerBuy() {
    if (!services_.ShowHammerPurchase) {
        return;
    }
    // The purchase may end after the popup is gone; the object pointer then gives null and nothing
    // is touched.
    Engine::ObjectPtr<DailyWordPopupController> self(this);
    services_.ShowHammerPurchase([self] {
        if (DailyWordPopupController* controller = self.Get()) {
            controller->UpdateHammerButton();
        }
    });
}

void DailyWordPopupController::LevelWin() {
    finished_ = true;
    view_->SetGoToCalendar();
    countdownOn_ = false;
    timerOn_ = false;
    view_->SetDurationText("");
    view_->SetHammerInteractable(false);
    // The result is recorded now and not after the delay, because dismissing the popup drops the
    // delayed step.
    services_.Feature->CompleteDailyWordLevel(puzzle_, true, Funnel(), false, fromCalendar_);
    view_->SetCloseButtonActive(false);
    view_->SetValidateButtonActive(false);
    view_->SetCalendarButtonActive(false);
    delayLeft_ = _winLoseDelay;
    afterDelay_ = [this] { view_->ShowRewardView(); };
}

void DailyWordPopupController::OnClaim() {
    std::shared_ptr<SkuBundle> reward;
    // The popup closes even when no reward is given; the out-data then holds none and no reward
    // popup follows.
    if (services_.Feature && services_.Feature->TryGiveReward(Funnel(), reward)) {
        view_->SetOutDataReward(reward);
    }
    view_->OnHideButton();
}

void DailyWordPopupController::LevelLose() {
    finished_ = true;
    view_->SetGoToCalendar();
    countdownOn_ = false;
    timerOn_ = false;
    view_->SetDurationText("");
    // The finished flag stops keys and checks, but cell picks and the dictionary event look only
    // at the row, so it is emptied as well.
    row_.reset();
    view_->UpdatePrice(puzzle_->TryOnceMorePrice());
    if (IPlayerInventory* inventory = Inventory()) {
        view_->UpdateCoins(inventory->GetAmount(SkuId::Coins));
    }
    view_->SetHammerInteractable(false);
    services_.Feature->CompleteDailyWordLevel(puzzle_, false, Funnel(), false, fromCalendar_);
    view_->SetValidateButtonActive(false);
    delayLeft_ = _winLoseDelay;
    afterDelay_ = [this] { AfterLoss(); };
}

void DailyWordPopupController::AfterLoss() {
    // The extra try is offered first. Without it, the popup closes if the calendar is on or there
    // is no next puzzle; otherwise it stays open and goes on to the next one.
    if (puzzle_->CanUseOnceMore()) {
        view_->SetTryOnceMoreButtonActive(true);
        return;
    }
    std::shared_ptr<DailyWordItem> next;
    const bool hasNext = services_.Feature->TryGetCurrentItem(next);
    if ((services_.IsCalendarEnabled && services_.IsCalendarEnabled()) || !hasNext) {
        view_->OnHideButton();
        return;
    }
    if (services_.Fonts) {
        // The language comes from the lost puzzle, so its font is released before the next puzzle
        // replaces it.
        services_.Fonts->UnlockFont(puzzle_->LanguageCode());
    }
    // Leave the lost puzzle's renumbering and join the next one's.
    JoinPuzzle(std::move(next));
    finished_ = false;
    if (services_.Fonts) {
        // This lock is not waited for. OnDismissed later releases the font of whichever puzzle is
        // joined by then.
        services_.Fonts->LockFontAsync(puzzle_->LanguageCode(), CancellationToken());
    }
    StartNextLevelTimer();
}

void DailyWordPopupController::OnCoinsOnceMore() {
    view_->SetInteractableOnceMoreButtons(false);
    if (puzzle_ && puzzle_->PurchaseTryOnceMore(Funnel())) {
        ShowExtraRow();
    }
    view_->SetInteractableOnceMoreButtons(true);
}

void DailyWordPopupController::OnRvOnceMore() {
    view_->SetInteractableOnceMoreButtons(false);
    if (!services_.ShowRewardedVideo) {
        view_->SetInteractableOnceMoreButtons(true);
        return;
    }
    Engine::ObjectPtr<DailyWordPopupController> self(this);
    services_.ShowRewardedVideo(
        [self] {
            DailyWordPopupController* controller = self.Get();
            // Checked again when the reward arrives, since the puzzle may have changed while the
            // video ran.
            if (controller != nullptr && controller->puzzle_ && controller->puzzle_->CanUseOnceMore()) {
                controller->puzzle_->TryOnceMore();
                controller->ShowExtraRow();
            }
        },
        [self](bool rewarded) {
            if (DailyWordPopupController* controller = self.Get(); controller != nullptr && !rewarded) {
                // The video ended without its reward: the player may try again or pay.
                controller->view_->SetInteractableOnceMoreButtons(true);
            }
        });
}

void DailyWordPopupController::ShowExtraRow() {
    // Undoes the loss. The flag is cleared first because UpdateHammerButton reads it below, and
    // the row is fetched again because LevelLose emptied it.
    finished_ = false;
    view_->SetOnceMorePanelActive(false);
    view_->SetValidateButtonActive(true);
    row_ = puzzle_->GetAttemptData();
    Draw(*row_);
    view_->UpdateValidationView(*row_);
    UpdateHammerButton();
}

void DailyWordPopupController::UpdateInterstitial() {
    if (!countdownOn_ || !puzzle_ || !services_.CanShowInterstitial || !services_.CanShowInterstitial()) {
        return;
    }
    const std::int64_t now = NowSeconds();
    // Seconds until the next interstitial is due. With the last at 1000, a duration of 300 and a
    // delay of 5, the span is 5 at 1295 and the countdown end becomes 1300. The text then runs
    // from 6 at 1295 to 1 at 1300, and at 1301 the span is -1 and the interstitial is shown.
    const std::int64_t span = puzzle_->LastInterShowTime() + puzzle_->InterstitialDuration().count() - now;
    // An end of 0 means no countdown is running. One long overdue also passes here first, so the
    // player still gets the full countdown before it.
    if (span <= puzzle_->InterstitialDelay().count() && countdownEnd_ == 0) {
        countdownEnd_ = now + puzzle_->InterstitialDelay().count();
        return;
    }
    if (countdownEnd_ != 0 && countdownEnd_ >= now) {
        if (services_.TimerText) {
            view_->SetDurationText(services_.TimerText(std::chrono::seconds(countdownEnd_ - now + 1)));
        }
        return;
    }
    if (span < 0) {
        view_->SetDurationText("");
        // Turned off while the interstitial is up, so the following frames do not ask for another.
        countdownOn_ = false;
        puzzle_->SetInterstitialShown();
        if (!services_.ShowInterstitial) {
            countdownOn_ = true;
            countdownEnd_ = 0;
            return;
        }
        Engine::ObjectPtr<DailyWordPopupController> self(this);
        services_.ShowInterstitial([self] {
            if (DailyWordPopupController* controller = self.Get()) {
                // If the level ended meanwhile, the countdown stays off; otherwise a new one can
                // begin.
                controller->countdownOn_ = !controller->finished_;
                controller->countdownEnd_ = 0;
                if (controller->puzzle_) {
                    controller->puzzle_->SetInterstitialShown();
                }
            }
        });
    }
}

void DailyWordPopupController::Update() {
    if (view_ == nullptr) {
        return;
    }
    // A negative value means no delay is pending. A delay of 1.0 with frames of 0.4 goes to 0.6,
    // 0.2 and -0.2, so the step runs on the third frame.
    if (delayLeft_ >= 0) {
        delayLeft_ -= Engine::Time::DeltaTime();
        if (delayLeft_ < 0) {
            // Moved to a local before the call: the step may hide the popup, and OnDismissed
            // clears the member, which must not destroy the function while it runs.
            auto action = std::move(afterDelay_);
            afterDelay_ = nullptr;
            if (action) {
                action();
            }
        }
    }
    UpdateTimer();
    UpdateInterstitial();
}

void DailyWordPopupController::OnDismissed() {
    // Makes an opening that still waits for its font give up when it resumes.
    ++showing_;
    delayLeft_ = -1;
    afterDelay_ = nullptr;
    timerOn_ = false;
    countdownOn_ = false;
    if (services_.Feature) {
        services_.Feature->ClearCurrentDictionary();
    }
    if (puzzle_ && services_.Fonts) {
        services_.Fonts->UnlockFont(puzzle_->LanguageCode());
    }
}

} // namespace Corvella::Tillora::Presentation
