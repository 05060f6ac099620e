/*
 * Turns one showing of the popup into a level number, a set of booster picks and a game mode
 * switch. OnEnable takes fresh services and subscribes to awards, sign-ins and the coin placement;
 * OnShowing works out the level, brings the buttons in line with the booster controller and wires
 * play and close. Taps and OnBalanceUpdate go through the controller's PreGameBoostersPick, whose
 * answer becomes the button's Picked. Callbacks that touch the popup hold an ObjectPtr and look it
 * up again, since they can outlive it. Hide undoes the wiring of one showing, OnDisable the
 * subscriptions.
 */
#include "wordgame/popups/StartLevelPreGameBoostersPopup.h"

#include "wordgame/popups/StartLevelPopupSteps.h"

#include "framework/app/DelegateAction.h"
#include "framework/core/TaskUtilities.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/PlayerPrefs.h"
#include "player/record/PlayerTime.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

#include <utility>

namespace Corvella::Tillora {

using Lexiweave::HintButton;
using Popups::PopupEnvironment;
using Widgets::UISafeTool;

namespace {

// An unassigned object is skipped, so callers need no null check of their own.
void SetActive(const Engine::ObjectPtr<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* go = object.Get()) {
        go->SetActive(active);
    }
}

// In these two modes the popup offers the level after the last one won, play goes through
// SwitchToWordGame, and closing changes no game mode.
bool IsLobbyMode(GameMode mode) {
    return mode == GameMode::Vistara || mode == GameMode::SeasonRoom;
}

} // namespace

// Copies the layout references and the services, while the subscriptions, level_ and the wiring
// flags keep their defaults. A copy therefore wires its own buttons on its first showing; a copied
// buttonsSetUp_ of true would leave its hint buttons without listeners.
StartLevelPreGameBoostersPopup::StartLevelPreGameBoostersPopup(const StartLevelPreGameBoostersPopup& other)
    : GenericPopup(other), headerText(other.headerText), hintButtons(other.hintButtons),
      _closePopupButton(other._closePopupButton), _playGameButton(other._playGameButton), _hardBadge(other._hardBadge),
      _toughBadge(other._toughBadge), _defaultPopupView(other._defaultPopupView), _loginHolder(other._loginHolder),
      _appleButton(other._appleButton), _googleButton(other._googleButton), _touchBlocker(other._touchBlocker),
      _canGiveLoginCoins(other._canGiveLoginCoins), _canNotGiveLoginCoins(other._canNotGiveLoginCoins),
      _noAdsTimerView(other._noAdsTimerView), _pregameBoosterActivateTip(other._pregameBoosterActivateTip),
      services_(other.services_), servicesSource_(other.servicesSource_) {}

// After the copy constructor the pointers still name the original's objects; each is swapped here
// for its counterpart in the clone. A new layout member has to be added both to that constructor
// and here, or the clone would lack it or act on the original's object.
void StartLevelPreGameBoostersPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    for (auto& label : headerText) {
        label.Reset(map.Remap(label.Get()));
    }
    for (auto& button : hintButtons) {
        button.Reset(map.Remap(button.Get()));
    }
    for (auto* list : {&_canGiveLoginCoins, &_canNotGiveLoginCoins}) {
        for (auto& object : *list) {
            object.Reset(map.Remap(object.Get()));
        }
    }
    _closePopupButton.Reset(map.Remap(_closePopupButton.Get()));
    _playGameButton.Reset(map.Remap(_playGameButton.Get()));
    _hardBadge.Reset(map.Remap(_hardBadge.Get()));
    _toughBadge.Reset(map.Remap(_toughBadge.Get()));
    _defaultPopupView.Reset(map.Remap(_defaultPopupView.Get()));
    _loginHolder.Reset(map.Remap(_loginHolder.Get()));
    _appleButton.Reset(map.Remap(_appleButton.Get()));
    _googleButton.Reset(map.Remap(_googleButton.Get()));
    _touchBlocker.Reset(map.Remap(_touchBlocker.Get()));
    _noAdsTimerView.Reset(map.Remap(_noAdsTimerView.Get()));
    _pregameBoosterActivateTip.Reset(map.Remap(_pregameBoosterActivateTip.Get()));
}

// The sign-in buttons are wired here and not per showing, so Hide leaves them alone and OnDestroy
// removes their listeners.
void StartLevelPreGameBoostersPopup::Awake() {
    GenericPopup::Awake();
    Engine::ObjectPtr<StartLevelPreGameBoostersPopup> self(this);
    UISafeTool::AddListenerToButton(_appleButton.Get(), [self] {
        if (auto* popup = self.Get()) {
            popup->HandleAppleButton();
        }
    });
    UISafeTool::AddListenerToButton(_googleButton.Get(), [self] {
        if (auto* popup = self.Get()) {
            popup->HandleGoogleButton();
        }
    });
}

void StartLevelPreGameBoostersPopup::OnEnable() {
    GenericPopup::OnEnable();
    // Fresh services come first, as the subscriptions below are made on them. Without a source,
    // the ones given to SetServices stay.
    if (servicesSource_) {
        services_ = servicesSource_();
    }
    // Picks left in the controller from before are dropped; InitHintButtons picks the running
    // unlimited boosters anew.
    if (services_.boosters) {
        services_.boosters->ResetPickedBoosters();
    }
    if (services_.player) {
        Engine::ObjectPtr<StartLevelPreGameBoostersPopup> self(this);
        awarded_ = services_.player->UserInventory().ItemAwarded().Subscribe(
            [self](PlayerInventory&, const SkuItemAwardedEventArgs& awarded) {
                if (auto* popup = self.Get()) {
                    popup->OnSkuAwared(awarded.Sku());
                }
            });
    }
    if (services_.subscribeSignInCompleted) {
        Engine::ObjectPtr<StartLevelPreGameBoostersPopup> self(this);
        signedIn_ = services_.subscribeSignInCompleted([self] {
            if (auto* popup = self.Get()) {
                popup->UpdateButtonStates();
            }
        });
    }
    if (services_.placements) {
        Engine::ObjectPtr<StartLevelPreGameBoostersPopup> self(this);
        const std::shared_ptr<Placement> placement = (*services_.placements)[OutOfCoinsPlacement];
        outOfCoinsListener_ = placement->AddListener([self](IUiActionQueue& queue, PlacementArgs&) {
            if (auto* popup = self.Get()) {
                popup->OutOfCoinsListener(queue);
            }
        });
        outOfCoins_ = placement;
    }
    UpdateButtonStates();
}

void StartLevelPreGameBoostersPopup::OnDisable() {
    Unsubscribe();
    GenericPopup::OnDisable();
}

// Called by both OnDisable and OnDestroy. The first call resets outOfCoins_, so on the second
// lock() gives null and RemoveListener is not called again.
void StartLevelPreGameBoostersPopup::Unsubscribe() {
    awarded_.Dispose();
    signedIn_.Dispose();
    if (const std::shared_ptr<Placement> placement = outOfCoins_.lock()) {
        placement->RemoveListener(outOfCoinsListener_);
    }
    outOfCoins_.reset();
    outOfCoinsListener_.reset();
}

// The refresh is queued because running it here would still see the old balance. The popup may be
// gone by the time the action runs, hence the lookup inside it.
void StartLevelPreGameBoostersPopup::OutOfCoinsListener(IUiActionQueue& queue) {
    Engine::ObjectPtr<StartLevelPreGameBoostersPopup> self(this);
    queue.Add(AsyncAction::FromDelegate([self](const CancellationToken&) {
        if (auto* popup = self.Get()) {
            popup->OnBalanceUpdate();
        }
    }));
}

// Only the display is refreshed: the pick stays as it is, and an award of an unrelated SKU touches
// no button.
void StartLevelPreGameBoostersPopup::OnSkuAwared(SkuId sku) {
    for (const auto& hint : hintButtons) {
        if (HintButton* button = hint.Get(); button != nullptr && (button->Sku == sku || button->SkuUnlimited == sku)) {
            SetSKUAmount(*button);
        }
    }
}

// Unlike Hide, this also takes the listeners off the sign-in and hint buttons, which stay wired
// between showings.
void StartLevelPreGameBoostersPopup::OnDestroy() {
    Unsubscribe();
    for (auto* button : {&_appleButton, &_googleButton, &_playGameButton, &_closePopupButton}) {
        UISafeTool::RemoveAllListenersFromButton(button->Get());
    }
    for (const auto& hint : hintButtons) {
        if (HintButton* button = hint.Get()) {
            UISafeTool::RemoveAllListenersFromButton(button->MainButton());
        }
    }
    GenericPopup::OnDestroy();
}

// The body runs on the first showing only, because a second pass would add a second listener to
// each hint button and one tap would toggle the pick twice. Whether a booster has a coin cost is
// thus decided once, and a button hidden here gets no listener.
void StartLevelPreGameBoostersPopup::SetUpButtonsOnce() {
    if (buttonsSetUp_) {
        return;
    }
    buttonsSetUp_ = true;
    Engine::ObjectPtr<StartLevelPreGameBoostersPopup> self(this);
    for (const auto& hint : hintButtons) {
        HintButton* button = hint.Get();
        if (button == nullptr) {
            continue;
        }
        // Done before the price check, so hidden buttons have their services too; InitHintButtons
        // still calls SetAmount on them.
        button->SetServices(services_.clock, services_.boosters, PopupEnvironment::Current().localization);
        const bool priced = services_.hasCoinCost && services_.hasCoinCost(button->Sku);
        UISafeTool::SetSceneItemActive(button, priced);
        if (!priced) {
            continue;
        }
        Engine::ObjectPtr<HintButton> target(button);
        UISafeTool::AddListenerToButton(button->MainButton(), [self, target] {
            auto* popup = self.Get();
            HintButton* tapped = target.Get();
            if (popup != nullptr && tapped != nullptr) {
                popup->OnHintClick(*tapped);
            }
        });
    }
}

// The order matters: services are refreshed before they are read, and SetUpButtonsOnce hands the
// hint buttons theirs before InitHintButtons fills them. inData may be null; saga mode is then off
// and screenSource_ keeps its value.
void StartLevelPreGameBoostersPopup::OnShowing(std::shared_ptr<StartLevelPreGameBoosterPopupInData> inData,
                                               std::shared_ptr<ICompletionAware> completionAware) {
    if (servicesSource_) {
        services_ = servicesSource_();
    }
    Engine::ObjectPtr<StartLevelPreGameBoostersPopup> self(this);
    // Hide clears this flag together with the listener, so a repeated OnShowing without a Hide in
    // between adds no second one.
    if (!closeListened_) {
        closeListened_ = true;
        UISafeTool::AddListenerToButton(_closePopupButton.Get(), [self] {
            if (auto* popup = self.Get()) {
                popup->OnCloseXClicked();
            }
        });
    }
    GenericPopup::OnShowing(inData, completionAware);
    SetUpButtonsOnce();
    const GameMode mode = PopupEnvironment::Current().CurrentGameMode();
    const std::int32_t lastWon = StartLevelPopupSteps::LastLevelWon(services_);
    const bool completed = services_.isRunningLevelCompleted && services_.isRunningLevelCompleted();
    // The && binds tighter than the ||, so completion counts only in the word mode. With level 41
    // as the last won, a lobby mode gives 42, the word mode gives 42 once the running level is
    // completed and 41 before that, and any other mode gives 41.
    level_ = IsLobbyMode(mode) || (mode == GameMode::Word && completed) ? lastWon + 1 : lastWon;
    inSagaMode_ = inData && inData->IsSagaMode;
    // In saga mode the header shows the saga's own number, or 1 without the callback, while level_
    // is still what Start receives.
    const std::int32_t shown = inSagaMode_ ? (services_.sagaSelectedLevel ? services_.sagaSelectedLevel() : 1) : level_;
    StartLevelPopupSteps::SetHeaders(headerText, StartLevelPopupSteps::Header(shown, false));
    if (inData) {
        screenSource_ = inData->ScreenSource;
        AllowClosure(inData->AllowClosure);
    }
    InitHintButtons();
    StartLevelPopupSteps::Start(services_, level_);
    // Stays empty when the service for the current mode is not set; the badges then keep their
    // state.
    std::optional<Task<WordGameLevelDifficultyStates>> difficulty;
    if (inSagaMode_) {
        if (services_.sagaLevelDifficulty) {
            difficulty = services_.sagaLevelDifficulty(inData ? inData->NextLevel : 1, CancellationToken::None());
        }
    } else if (services_.nextLevelDifficulty) {
        difficulty = services_.nextLevelDifficulty(CancellationToken::None());
    }
    if (difficulty) {
        // Copied into the error handler, which can run after the popup is gone.
        const std::shared_ptr<Logging::ILogger> logger = services_.logger;
        Forget(UpdateBadgeState(self, std::move(*difficulty)), [logger](std::exception_ptr error) {
            if (logger) {
                logger->LogError(error, "The difficulty of the next level could not be read");
            }
        });
    }
    // Added on each showing, as Hide removes it when the popup closes.
    UISafeTool::AddListenerToButton(_playGameButton.Get(), [self] {
        if (auto* popup = self.Get()) {
            popup->PlayGame();
        }
    });
}

// Static, with self taken by value, so the coroutine frame holds its own handle and no this
// pointer. The popup can be destroyed while the difficulty is awaited, so the handle is checked
// only after the await.
Task<> StartLevelPreGameBoostersPopup::UpdateBadgeState(Engine::ObjectPtr<StartLevelPreGameBoostersPopup> self,
                                                        Task<WordGameLevelDifficultyStates> difficulty) {
    const WordGameLevelDifficultyStates state = co_await difficulty;
    if (auto* popup = self.Get()) {
        popup->ShowBadges(state);
    }
}

// Badges change only while the default view is active or none is assigned. A difficulty other than
// Hard or Extreme switches both off, which also clears a badge from an earlier showing.
void StartLevelPreGameBoostersPopup::ShowBadges(WordGameLevelDifficultyStates difficulty) {
    if (Engine::GameObject* view = _defaultPopupView.Get(); view != nullptr && !view->ActiveSelf()) {
        return;
    }
    SetActive(_hardBadge, difficulty == WordGameLevelDifficultyStates::Hard);
    SetActive(_toughBadge, difficulty == WordGameLevelDifficultyStates::Extreme);
}

void StartLevelPreGameBoostersPopup::AllowClosure(bool allow) {
    isDissmissable = allow;
    UISafeTool::SetSceneItemActive(closeButton.Get(), allow);
    if (!allow) {
        UISafeTool::RemoveAllListenersFromButton(closeButton.Get());
        // Removing before adding leaves one listener on this button, whether or not OnShowing had
        // already added its own.
        UISafeTool::RemoveAllListenersFromButton(_closePopupButton.Get());
        Engine::ObjectPtr<StartLevelPreGameBoostersPopup> self(this);
        UISafeTool::AddListenerToButton(_closePopupButton.Get(), [self] {
            if (auto* popup = self.Get()) {
                popup->OnCloseXClicked();
            }
        });
    }
}

// False without a player, which lets UnlimitedExpiryTicks use services_.player after this check
// with no test of its own.
bool StartLevelPreGameBoostersPopup::IsUnlimitedRunning(SkuId unlimited) const {
    return services_.player && services_.player->UserInventory().GetSkuTimer(unlimited) > SkuDuration::zero();
}

// The amount held of an unlimited SKU is read as seconds and turned into ticks: 1800 gives 1800 *
// TicksPerSecond. From MaxSeconds upwards the result is MaxTicks, so a huge amount is never
// multiplied. 0 means that no unlimited time is running.
std::int64_t StartLevelPreGameBoostersPopup::UnlimitedExpiryTicks(SkuId unlimited) const {
    if (!IsUnlimitedRunning(unlimited)) {
        return 0;
    }
    const std::int64_t seconds = services_.player->UserInventory().Item(unlimited);
    return seconds >= PlayerTime::MaxSeconds ? PlayerTime::MaxTicks : seconds * PlayerTime::TicksPerSecond;
}

// Three cases per button: time running and not manual gives picked and not tappable; running and
// manual gives the stored preference and tappable; not running gives unpicked and tappable.
void StartLevelPreGameBoostersPopup::InitHintButtons() {
    const bool manual = services_.isPlayerInSegments && services_.isPlayerInSegments(ManualUnlimitedKey);
    const std::int32_t tipLimit =
        services_.configInt ? services_.configInt(TipCountKey, DefaultTipCount) : DefaultTipCount;
    for (const auto& hint : hintButtons) {
        HintButton* button = hint.Get();
        if (button == nullptr) {
            continue;
        }
        button->Updated = false;
        const bool running = IsUnlimitedRunning(button->SkuUnlimited);
        const std::string preference = ToString(button->SkuUnlimited);
        button->Picked = running && (!manual || Engine::PlayerPrefs::GetInt(preference, 1) == 1);
        button->SetLocked(false);
        if (Engine::UI::Button* main = button->MainButton()) {
            main->SetInteractable(!(running && !manual));
        }
        // The controller has the last word: its answer replaces the wish computed above. success
        // starts as false, so an answer left unset counts as not picked.
        if (services_.boosters) {
            bool success = false;
            services_.boosters->PreGameBoostersPick(button->Sku, button->Picked, success, nullptr, false);
            button->Picked = success;
        }
        if (running && manual && !button->Picked && _pregameBoosterActivateTip) {
            // The counter is read again for every button, so two boosters left off use two
            // showings in one pass. With a limit of 3 and a count of 2, the first shows the tip
            // and stores 3, and the second shows none.
            const std::int32_t shown = Engine::PlayerPrefs::GetInt(TipShownPreference, 0);
            if (shown < tipLimit) {
                _pregameBoosterActivateTip->ShowTooltip(button->Sku, TipDefault, TipKey);
                Engine::PlayerPrefs::SetInt(TipShownPreference, shown + 1);
                Engine::PlayerPrefs::Save();
            }
        }
        SetSKUAmount(*button);
    }
}

// Passes amount, expiry and pick together, so callers set Picked first. Without a player, amount
// and expiry are both 0.
void StartLevelPreGameBoostersPopup::SetSKUAmount(HintButton& button) {
    const std::int64_t amount = services_.player ? services_.player->UserInventory().GetSkuAmount(button.Sku) : 0;
    button.SetAmount(amount, UnlimitedExpiryTicks(button.SkuUnlimited), button.Picked);
}

// Asks the controller for the opposite of the current pick and takes its answer as the new one.
// Without a controller Picked stays, but the preference is still written and the tip hidden.
void StartLevelPreGameBoostersPopup::OnHintClick(HintButton& button) {
    for (const auto& hint : hintButtons) {
        if (HintButton* each = hint.Get()) {
            each->Updated = false;
        }
    }
    if (services_.boosters) {
        Engine::ObjectPtr<StartLevelPreGameBoostersPopup> self(this);
        Engine::ObjectPtr<HintButton> target(&button);
        // Held weakly so that the callback given to the controller does not keep the controller
        // itself alive.
        const std::weak_ptr<Lexiweave::PreGameBoosterController> controller = services_.boosters;
        bool success = false;
        services_.boosters->PreGameBoostersPick(
            button.Sku, !button.Picked, success,
            [self, target, controller] {
                auto* popup = self.Get();
                HintButton* bought = target.Get();
                const auto boosters = controller.lock();
                if (popup == nullptr || bought == nullptr || !boosters) {
                    return;
                }
                // A variable of its own, since success above belongs to a call that may already
                // have returned.
                bool picked = false;
                boosters->PreGameBoostersPick(bought->Sku, true, picked, nullptr, true);
                bought->Picked = picked;
                popup->SetSKUAmount(*bought);
                popup->OnBalanceUpdate();
            },
            false);
        button.Picked = success;
    }
    // InitHintButtons reads this preference under the same key. 1 is stored only for a pick made
    // while the unlimited time runs; otherwise 0.
    const bool keep = button.Picked && IsUnlimitedRunning(button.SkuUnlimited);
    Engine::PlayerPrefs::SetInt(ToString(button.SkuUnlimited), keep ? 1 : 0);
    Engine::PlayerPrefs::Save();
    SetSKUAmount(button);
    HideTip();
}

// InitHintButtons clears Updated on every button first, so a flag found afterwards was raised
// during that pass. It is cleared again once the animation has been started.
void StartLevelPreGameBoostersPopup::OnBalanceUpdate() {
    InitHintButtons();
    for (const auto& hint : hintButtons) {
        if (HintButton* button = hint.Get(); button != nullptr && button->Updated) {
            button->PurchaseAnimationPlay();
            button->Updated = false;
        }
    }
}

void StartLevelPreGameBoostersPopup::UpdateButtonStates() {
    const LoginButtonStates states = services_.login ? services_.login->GetLoginButtonStates() : LoginButtonStates{};
    UISafeTool::SetSceneItemActive(_appleButton.Get(), states.apple);
    UISafeTool::SetSceneItemActive(_googleButton.Get(), states.google);
    SetActive(_loginHolder, states.apple || states.google);
    // The presence of the key decides, whatever its value. The two lists are switched in opposite
    // senses.
    const bool rewarded = Engine::PlayerPrefs::HasKey(RewardedLoginPreference);
    for (const auto& object : _canGiveLoginCoins) {
        SetActive(object, !rewarded);
    }
    for (const auto& object : _canNotGiveLoginCoins) {
        SetActive(object, rewarded);
    }
}

void StartLevelPreGameBoostersPopup::EnableInput(bool enable) {
    SetActive(_touchBlocker, !enable);
}

void StartLevelPreGameBoostersPopup::HandleAppleButton() {
    SignIn(true);
}

void StartLevelPreGameBoostersPopup::HandleGoogleButton() {
    SignIn(false);
}

void StartLevelPreGameBoostersPopup::SignIn(bool apple) {
    if (!services_.login) {
        return;
    }
    // Blocked before the login call, so that a callback run at once still ends with the input on.
    EnableInput(false);
    Engine::ObjectPtr<StartLevelPreGameBoostersPopup> self(this);
    auto enableInput = [self] {
        if (auto* popup = self.Get()) {
            popup->EnableInput(true);
        }
    };
    apple ? services_.login->OnAppleLogin(enableInput) : services_.login->OnGoogleLogin(enableInput);
}

void StartLevelPreGameBoostersPopup::PlayGame() {
    if (!IsShowing()) {
        return;
    }
    // Hidden as not cancelled, so the popup does not navigate to the leaving scene. This comes
    // before the download check, so the popup closes even when the level is refused.
    Hide(false);
    if (!inSagaMode_ && StartLevelPopupSteps::RefuseLevelNotLoaded(services_)) {
        return;
    }
    const Popups::PopupServices& environment = PopupEnvironment::Current();
    if (!environment.gameManager) {
        return;
    }
    // Modes other than the lobby ones and Word start nothing here.
    const GameMode mode = environment.CurrentGameMode();
    if (IsLobbyMode(mode)) {
        StartLevelPopupSteps::SwitchToWordGame(services_, GameMode::Word, inSagaMode_);
    } else if (mode == GameMode::Word && services_.gameModeTransition) {
        // The level starts again at once: a forced switch to the word mode would start nothing, and the player
        // would stay on the level just won.
        GameModeSwitch flags;
        flags.isSaga = inSagaMode_;
        services_.gameModeTransition(GameMode::Word, flags);
    }
}

void StartLevelPreGameBoostersPopup::OnCloseXClicked() {
    if (!IsShowing()) {
        return;
    }
    Hide(true);
    const Popups::PopupServices& environment = PopupEnvironment::Current();
    const GameMode mode = environment.CurrentGameMode();
    // In a lobby mode or in saga mode, closing ends with the hide.
    if (IsLobbyMode(mode) || inSagaMode_ || !services_.gameModeTransition) {
        return;
    }
    // With SeasonRoom as the previous mode the player returns there; another previous mode, or no
    // game manager, gives Vistara.
    const bool fromSeasonRoom =
        environment.gameManager && environment.gameManager->PreviousGameMode() == GameMode::SeasonRoom;
    services_.gameModeTransition(fromSeasonRoom ? GameMode::SeasonRoom : GameMode::Vistara, GameModeSwitch{});
}

void StartLevelPreGameBoostersPopup::HideTip() {
    if (auto* tip = _pregameBoosterActivateTip.Get()) {
        tip->HideTooltip();
    }
}

void StartLevelPreGameBoostersPopup::Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
                                          Popups::PopupCloseCompleted customCloseCompleted) {
    // Read before the base call, which can end the showing. A Hide on a popup that is not showing
    // stops below, so the close event is not sent again.
    const bool wasShowing = IsShowing();
    GenericPopup::Hide(cancelled, std::move(outData), std::move(customCloseCompleted));
    if (!wasShowing) {
        return;
    }
    // The hint buttons keep their listeners, as SetUpButtonsOnce would not add them a second time.
    UISafeTool::RemoveAllListenersFromButton(_playGameButton.Get());
    UISafeTool::RemoveAllListenersFromButton(_closePopupButton.Get());
    // Lets the next OnShowing wire the close button, whose listener was just removed.
    closeListened_ = false;
    SetActive(_noAdsTimerView, false);
    StartLevelPopupSteps::SendClose();
    // Both conditions are needed: play hides with cancelled false, and a popup opened from
    // elsewhere has no level scene to leave. The delay of animDuration lets the hide animation
    // finish first.
    if (screenSource_ == ScreenSource::Game && cancelled) {
        StartLevelPopupSteps::NavigateToLeavingScene(services_, animDuration);
    }
    HideTip();
}

} // namespace Corvella::Tillora
