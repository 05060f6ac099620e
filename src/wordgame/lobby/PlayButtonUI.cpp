/*
 * Shows the next level's number and difficulty ribbon and handles the tap that starts play. The
 * number is rewritten by a timer in Update, while the ribbon comes from an asynchronous query that
 * each refresh replaces. pendingLevelUpAnimation_ gates both: while it is set, ordinary refreshes
 * are skipped so the won level stays visible. The switch then runs through switchStage_ in Update,
 * from WaitingFrame to Holding and back to None, where the flag is cleared and both parts move to
 * the next level.
 */
#include "wordgame/lobby/PlayButtonUI.h"

#include "wordgame/lobby/LobbyPlayButtonAction.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Corvella::Tillora::Presentation {

void PlayButtonUI::Start() {
    if (auto* button = GetGameObject()->GetComponent<Engine::UI::Button>()) {
        playButton_.Reset(button);
        // The handler holds an object pointer instead of a bare this, and checks it on each click,
        // so a click arriving after the button is gone does nothing.
        const Engine::ObjectPtr<PlayButtonUI> self(this);
        click_ = button->OnClick().Subscribe([self] {
            if (PlayButtonUI* ui = self.Get()) {
                ui->OnClickPlayHandler();
            }
        });
    }
    if (services_.Messenger) {
        IMessenger& messenger = *services_.Messenger;
        MessengerExtensions::Register<PlayerLevelChangedMessage>(messenger, *this);
        MessengerExtensions::Register<LoginMessage>(messenger, *this);
        MessengerExtensions::Register<LanguageChangedMessage>(messenger, *this);
    }
    // Without an animator the button is not registered here, so the queued lobby action does not
    // find it and completes at once.
    if (_buttonAnimator) {
        LobbyPlayButtonAction::PlayButton.Reset(this);
    }
    UpdateNextLevelNumber();
    RefreshDifficultyIndicator(NextLevel(), false);
}

void PlayButtonUI::OnEnable() {
    // The lobby coming back shows the next level without waiting for the refresh.
    UpdateNextLevelNumber();
}

void PlayButtonUI::Update() {
    const float delta = Engine::Time::DeltaTime();
    updateNumberTimer_ += delta;
    // The timer restarts from zero instead of keeping the remainder, so the interval is slightly
    // over a second and varies with the frame rate.
    if (updateNumberTimer_ > UpdateInterval) {
        updateNumberTimer_ = 0;
        UpdateNextLevelNumber();
    }
    // The stages are exclusive within one frame: the frame that starts the animation sets
    // switchTimer_ to 0, and its own delta is not counted towards the hold.
    if (switchStage_ == SwitchStage::WaitingFrame) {
        if (_buttonAnimator) {
            _buttonAnimator->GetAnimator().Play(LevelSwitchState);
        }
        switchStage_ = SwitchStage::Holding;
        switchTimer_ = 0;
    } else if (switchStage_ == SwitchStage::Holding) {
        switchTimer_ += delta;
        // The small tolerance absorbs float rounding in the summed deltas: five frames of 0.05 s
        // may add up to just under 0.25 and would otherwise need a sixth frame.
        if (switchTimer_ >= SwitchDelay - 1e-4f) {
            switchStage_ = SwitchStage::None;
            // From here the timed number refresh and the message-driven ribbon refreshes take
            // effect again.
            pendingLevelUpAnimation_ = false;
            WriteLevelText(NextLevel());
            RefreshDifficultyIndicator(NextLevel(), true);
        }
    }
}

void PlayButtonUI::OnDisable() {
    pendingLevelUpAnimation_ = false;
    switchStage_ = SwitchStage::None;
}

void PlayButtonUI::OnDestroy() {
    // A query still running is cancelled first; its coroutine holds its own copy of the services
    // and an object pointer, so it does not depend on this object's fields.
    CancelDifficultyStateUpdate();
    click_ = {};
    if (services_.Messenger) {
        // Also the registrations the game made for this button.
        MessengerExtensions::UnregisterAll(*services_.Messenger, *this);
    }
    // Cleared only if it still points here: another button may have registered itself since, and
    // that one must remain reachable for the queued action.
    if (LobbyPlayButtonAction::PlayButton.Get() == this) {
        LobbyPlayButtonAction::PlayButton.Reset();
    }
}

std::int32_t PlayButtonUI::LastLevelWon() const {
    // Without a progress source this is 0, so the button offers level 1.
    return services_.LastLevelWon ? services_.LastLevelWon() : 0;
}

std::string PlayButtonUI::Localize(const char* key, const char* fallback) const {
    return services_.Localize ? services_.Localize(key, fallback) : std::string(fallback);
}

// Writes unconditionally; the check for a waiting switch is in UpdateNextLevelNumber, which lets
// the switch code set the won or next number itself.
void PlayButtonUI::WriteLevelText(std::int32_t level) {
    if (_levelCounterText) {
        _levelCounterText->SetText(Localize(LevelKey, "Level") + " " + std::to_string(level));
    }
}

void PlayButtonUI::UpdateNextLevelNumber() {
    if (!pendingLevelUpAnimation_) {
        WriteLevelText(NextLevel());
    }
}

// ignoreLevelUpAnimation is true for the two calls that belong to the switch: the one that shows
// the won level's ribbon and the one that ends the hold. The others pass false and must not
// replace the won level's ribbon while it waits.
void PlayButtonUI::RefreshDifficultyIndicator(std::int32_t level, bool ignoreLevelUpAnimation) {
    if (pendingLevelUpAnimation_ && !ignoreLevelUpAnimation) {
        return;
    }
    CancelDifficultyStateUpdate();
    cts_ = std::make_unique<CancellationTokenSource>();
    Forget(UpdateDifficultyIndicatorAsync(Engine::ObjectPtr<PlayButtonUI>(this), services_, level, cts_->Token()));
}

// Static, with all arguments taken by value, so the coroutine frame owns what it needs after
// suspending, even if the button is destroyed meanwhile.
Task<> PlayButtonUI::UpdateDifficultyIndicatorAsync(Engine::ObjectPtr<PlayButtonUI> button, PlayButtonServices services,
                                                    std::int32_t level, CancellationToken token) {
    if (!services.GetLevelDifficultyAsync) {
        co_return;
    }
    try {
        auto query = services.GetLevelDifficultyAsync(level, token);
        const WordGameLevelDifficultyStates state = co_await query;
        // A query may answer although it was cancelled during the wait. Throwing here keeps a late
        // answer for an older level from overwriting the ribbon of a newer one; the exception ends
        // in the log below.
        token.ThrowIfCancellationRequested();
        if (PlayButtonUI* ui = button.Get()) {
            ui->ApplyDifficulty(level, state);
        }
    } catch (...) {
        if (services.Logger) {
            services.Logger->LogError(std::current_exception(), "The difficulty of level {Level} is not shown", level);
        }
    }
}

void PlayButtonUI::ApplyDifficulty(std::int32_t level, WordGameLevelDifficultyStates state) {
    // Recorded for normal levels too, so it tells which level was answered, not that a ribbon is
    // visible.
    ribbonLevel_ = level;
    switch (state) {
    case WordGameLevelDifficultyStates::Hard:
        SetButtonRibbon(_hardRibbonSprite, HardKey, "Hard");
        break;
    case WordGameLevelDifficultyStates::Extreme:
        SetButtonRibbon(_extremeRibbonSprite, ToughKey, "Tough");
        break;
    default:
        SetButtonNormal();
        break;
    }
}

void PlayButtonUI::SetButtonNormal() {
    if (_badgeImage) {
        _badgeImage->GetGameObject()->SetActive(false);
    }
}

void PlayButtonUI::SetButtonRibbon(const std::string& sprite, const char* key, const char* fallback) {
    if (_badgeImage) {
        _badgeImage->GetGameObject()->SetActive(true);
        _badgeImage->SetSprite(sprite);
    }
    if (_levelTypeText) {
        _levelTypeText->SetText(Localize(key, fallback));
    }
}

void PlayButtonUI::CancelDifficultyStateUpdate() {
    if (!cts_) {
        return;
    }
    // Cancelling can run callbacks that throw. The error is logged and the source is still
    // released below, so the next refresh can start a new query.
    try {
        cts_->Cancel();
        cts_->Dispose();
    } catch (...) {
        if (services_.Logger) {
            services_.Logger->LogError(std::current_exception(), "The difficulty query could not be cancelled");
        }
    }
    cts_.reset();
}

void PlayButtonUI::OnClickPlayHandler() {
    if (services_.IsRechoiceBlockerActive && services_.IsRechoiceBlockerActive()) {
        return;
    }
    // An empty HasLobbySwitchController counts as present, whereas an empty PlayGame ends the tap
    // here.
    if (!services_.PlayGame || (services_.HasLobbySwitchController && !services_.HasLobbySwitchController())) {
        return;
    }
    // An empty IsNextLevelLoaded counts as not loaded, so the tap goes on to the error path.
    if (services_.IsNextLevelLoaded && services_.IsNextLevelLoaded()) {
        services_.PlayGame(true);
        return;
    }
    if (services_.Messenger) {
        MessengerExtensions::Send(*services_.Messenger, PlayButtonMessage());
    }
    if (services_.LogErrorEvent) {
        services_.LogErrorEvent(LevelNotLoadedErrorCode, LevelNotLoadedError);
    }
    if (services_.ShowNextLevelLoadingErrorPopup) {
        services_.ShowNextLevelLoadingErrorPopup();
    }
    if (services_.RetryNextLevelDownloading) {
        services_.RetryNextLevelDownloading();
    }
}

bool PlayButtonUI::TryShowSwitchLevelAnimation() {
    // Only an idle switch is started, so a repeated call does not restart one already running; the
    // result is still true until the hold ends.
    if (pendingLevelUpAnimation_ && switchStage_ == SwitchStage::None) {
        switchStage_ = SwitchStage::WaitingFrame;
    }
    return pendingLevelUpAnimation_;
}

void PlayButtonUI::OnLevelCompletedPopupSkipped() {
    pendingLevelUpAnimation_ = true;
    switchStage_ = SwitchStage::None;
    // With level 12 just won, this writes 12 where NextLevel() would give 13; the end of the
    // switch writes 13.
    WriteLevelText(LastLevelWon());
    RefreshDifficultyIndicator(LastLevelWon(), true);
}

void PlayButtonUI::Receive(PlayerLevelChangedMessage&) {
    RefreshDifficultyIndicator(NextLevel(), false);
}

void PlayButtonUI::Receive(LoginMessage&) {
    RefreshDifficultyIndicator(NextLevel(), false);
}

void PlayButtonUI::Receive(LanguageChangedMessage&) {
    RefreshDifficultyIndicator(NextLevel(), false);
}

} // namespace Corvella::Tillora::Presentation
