// The level start from the lobby: the lives check, the level-start popups and the switch into the word game.

#include "farm/scene/switching/VistaraSwitchController.h"

#include "features/framework/product/FlowMessages.h"

#include "framework/app/Messenger.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

namespace Corvella::Tillora {

namespace {

constexpr std::int32_t LobbySource = 1;
constexpr std::int32_t LevelNotLoadedErrorCode = 14;

} // namespace

// Handles a press of the play button in stages, each of which can end it: the lives check, the
// level-start popup, the check that the next level is loaded, and finally the switch itself.
void VistaraSwitchController::PlayGame(bool allowClosure) {
    // Three answers are possible: none drops the press silently, false leads to the out-of-lives
    // popup, and true goes on.
    const std::optional<bool> canPlay = services_.CanPlay ? services_.CanPlay() : std::nullopt;
    if (!canPlay) {
        return;
    }
    ISwitchPopups* popups = services_.Popups.get();
    if (!*canPlay) {
        if (popups && popups->IsPopupRegistered(Popups::PopupID::out_of_lives)) {
            LevelStartPopupRequest request;
            request.Id = Popups::PopupID::out_of_lives;
            request.ScreenSource = LobbySource;
            request.EventName = "out_of_lives";
            popups->ShowLevelStartPopup(request);
        } else if (popups) {
            popups->ShowMessagePopup(
                Localized("message.popup.out_of_lives_header", "Out of Lives"),
                Localized("message.popup.out_of_lives", "You have no lives left. Come back when a life has refilled."),
                "Ok");
        }
        return;
    }
    bool popupWanted = IsPlayerInSegmentList(StartGamePopupSegmentsKey, "0");
    const std::int32_t lastWon = services_.LastLevelWon ? services_.LastLevelWon() : 0;
    const std::string ftue = services_.ConfigValue ? services_.ConfigValue(FtueStartFromLevelSegmentsKey, "") : "";
    // Applies only to a player who has won no level yet. If such a player is in the configured
    // segments, the popup is skipped; with a last level won of 3, or an empty list, the earlier
    // decision stands.
    if (lastWon <= 0 && !ftue.empty()) {
        popupWanted = popupWanted && !IsPlayerInSegmentList(FtueStartFromLevelSegmentsKey);
    }
    IGameManager* manager = services_.GameManager ? services_.GameManager() : nullptr;
    const bool hasSave = services_.HasSavedMainLevel && services_.HasSavedMainLevel();
    // A saved main level suppresses the popup so that play resumes directly, but without a game
    // manager the popup is tried regardless of the save.
    if ((popupWanted && !hasSave) || !manager) {
        const bool boosters = services_.IsPreGameBoostersReady && services_.IsPreGameBoostersReady();
        LevelStartPopupRequest request;
        request.Id = boosters ? Popups::PopupID::play_game_pboosters : Popups::PopupID::start_game;
        request.ScreenSource = LobbySource;
        request.AllowClosure = allowClosure;
        request.NextLevel = 1;
        request.IsSagaMode = false;
        request.NextLevelGameMode = GameMode::Word;
        request.EventName = boosters ? "play_game_pboosters" : "start_game";
        // Until the level-start popups are registered, the level starts at once.
        if (popups && popups->IsPopupRegistered(request.Id)) {
            popups->ShowLevelStartPopup(request);
            MessengerExtensions::Send(Messages(), PlayButtonMessage());
            // Returning here keeps the message below from being sent twice for one press.
            return;
        }
    }
    MessengerExtensions::Send(Messages(), PlayButtonMessage());
    // An unset callback counts as loaded. The play message has already gone out at this point, so
    // listeners hear of the press even when the level cannot start.
    if (services_.IsNextLevelLoaded && !services_.IsNextLevelLoaded()) {
        if (services_.LogErrorEvent) {
            services_.LogErrorEvent(LevelNotLoadedErrorCode, "Level not loaded yet");
        }
        if (popups) {
            popups->ShowNextLevelLoadingErrorPopup();
        }
        if (services_.RetryNextLevelDownloading) {
            services_.RetryNextLevelDownloading();
        }
        return;
    }
    // The funnel and the boosters come after the loaded check, so a press that ends in the loading
    // error triggers neither.
    if (services_.NewGameFunnel) {
        services_.NewGameFunnel();
    }
    if (services_.ActivateUnlimitedPregameBoosters) {
        services_.ActivateUnlimitedPregameBoosters();
    }
    const std::shared_ptr<Logging::ILogger> logger = services_.Logger;
    // Nothing waits for the switch, so failures surface only in this handler. That includes a
    // second press during a running switch, which comes back as a failed task.
    Forget(SwitchToWordGame(manager),
           [logger](std::exception_ptr error) { logger->LogError(error, "The switch into the word game failed"); });
}

Task<> VistaraSwitchController::SwitchToWordGame() {
    return SwitchToWordGame(services_.GameManager ? services_.GameManager() : nullptr);
}

// Allows one switch at a time. The flag is set before the coroutine is created, and a call made
// meanwhile gets a failed task instead of a thrown exception, so callers handle both kinds of
// failure in one place.
Task<> VistaraSwitchController::SwitchToWordGame(IGameManager* gameManager) {
    if (switchToWordGameInProgress_) {
        return Task<>::FromException(
            std::make_exception_ptr(InvalidOperationException(SwitchToWordGameInProgressError)));
    }
    switchToWordGameInProgress_ = true;
    // The coroutine holds shared ownership, which keeps the controller and its services alive
    // across the await. This requires the controller to be owned by a shared_ptr.
    return SwitchToWordGameInternal(shared_from_this(), gameManager);
}

Task<> VistaraSwitchController::SwitchToWordGameInternal(Self self, IGameManager* gameManager) {
    std::exception_ptr failure;
    try {
        if (gameManager) {
            // An active saga waits for its background preload, other play for the level background
            // change. Either way the mode switches only after the wait ends; an unset callback
            // means no wait.
            const auto& wait = gameManager->IsSagaActive() ? self->services_.SagaBackgroundPreloadAsync
                                                           : self->services_.LevelBackgroundChangeAsync;
            if (wait) {
                auto background = wait(*gameManager);
                co_await background;
            }
            GameModeSwitch flags;
            gameManager->SwitchGameMode(GameMode::Word, flags);
        }
    } catch (...) {
        // The exception is kept so that the flag below is cleared on success and failure alike;
        // otherwise one failed switch would block all later ones. It is then rethrown to reach
        // whoever observes the task.
        failure = std::current_exception();
    }
    self->switchToWordGameInProgress_ = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace Corvella::Tillora
