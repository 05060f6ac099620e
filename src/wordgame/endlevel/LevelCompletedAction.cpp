/*
 * Runs the level-completed popup as an action and turns the popup's out-data into the player's
 * next step. The constructor packs the level result into the in-data, InvokeAsync lasts until the
 * popup has closed, and OnPopupClosed picks the route. The way to the next level is decided
 * further in GoToNextLevel, which may end in another popup or the lobby instead. On each route the
 * action queue is stopped before the new step is set off.
 */
#include "wordgame/endlevel/LevelCompletedAction.h"

#include "wordgame/endlevel/ClosingPopupAction.h"
#include "wordgame/endlevel/EndLevelBridgeActions.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

namespace Corvella::Tillora {

namespace {

Popups::PopupDataPtr InData(WordGameResult result, bool showLevelReward, bool showInterstitial, FunnelPtr funnel) {
    auto data = std::make_shared<LevelCompletedPopupInData>(std::move(funnel));
    data->ShowLevelReward = showLevelReward;
    data->ShowInterstitial = showInterstitial;
    data->LevelResult = std::move(result);
    return data;
}

} // namespace

// Validate runs after the base is built and throws when a required service is missing, so later
// code uses services_->Game unchecked. GameManager, PreGame and Logger are optional and are tested
// where they are used.
LevelCompletedAction::LevelCompletedAction(WordGameResult result, bool showLevelReward, bool showInterstitial,
                                           std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                           std::shared_ptr<const EndLevelServices> services)
    : PopupAction(Popups::PopupID::level_complete, InData(std::move(result), showLevelReward, showInterstitial, funnel),
                  placement, funnel, false),
      services_(EndLevelServices::Validate(services)) {}

Task<> LevelCompletedAction::InvokeAsync(CancellationToken cancellationToken) {
    // The action must already be owned by a shared_ptr, otherwise shared_from_this throws.
    return ClosingPopupAction::HoldUntilClosed(std::static_pointer_cast<Popups::PopupAction>(shared_from_this()),
                                               PopupAction::InvokeAsync(std::move(cancellationToken)));
}

void LevelCompletedAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    PopupAction::OnPopupClosed(cancelled, outData);
    // The cast gives null for missing out-data and for data of another type alike; both end at the
    // check below.
    const auto out = std::dynamic_pointer_cast<LevelCompletedPopupOutData>(outData);
    const std::shared_ptr<IGameManager> gameManager = services_->GameManager;
    if (cancelled || !out || !gameManager || !services_->Game->HasSwitchController()) {
        return;
    }
    IEndLevelGame& game = *services_->Game;
    switch (out->PlayNextAction) {
    case PlayNextActionType::GotoNextLevel:
        // The stop comes first, so whatever GoToNextLevel schedules is queued after it.
        StopActionQueue();
        GoToNextLevel(*gameManager);
        break;
    case PlayNextActionType::GotoLobby:
        StopActionQueue();
        SwitchToLobby(*gameManager, true);
        break;
    case PlayNextActionType::RunTask:
    case PlayNextActionType::RunTaskForVideoReward:
        StopActionQueue();
        // The switch is requested before HasActiveFarm is asked, as the task runs on the farm. It
        // leaves the in-apps flag off, unlike the plain lobby exit.
        SwitchToLobby(*gameManager, false);
        // A task exit without a task still lands on the farm; there is nothing to run.
        if (game.HasActiveFarm() && out->PlayNextTask) {
            game.SetSelectTaskState(true);
            if (out->PlayNextAction == PlayNextActionType::RunTask) {
                game.CompleteTaskForShovels(out->PlayNextTask, TaskSource);
            } else {
                game.CompleteTaskForVideo(out->PlayNextTask, TaskSource);
            }
        }
        break;
    case PlayNextActionType::None:
        break;
    }
}

// The checks run in order and the first match ends the method: no lives, start popup, no level
// screen; otherwise the level starts directly.
void LevelCompletedAction::GoToNextLevel(IGameManager& gameManager) {
    const EndLevelServices& services = *services_;
    if (!services.Game->CanPlay()) {
        ScheduleNextAction(EndLevelBridgeActions::OutOfLivesAction(GetPlacement(), Funnel()));
        return;
    }
    const EndLevelSettings settings = services.Settings();
    // Note the negation. A player inside startGamePopupSegments gets the start popup once the
    // boosters are ready. A player outside skips it and has the unlimited boosters activated
    // below, even when not in useUnlimBoostersSegments.
    const bool startPopupOff = !services.IsPlayerIn(settings.startGamePopupSegments);
    const bool unlimited = services.IsPlayerIn(settings.useUnlimBoostersSegments);
    const bool boostersReady = services.PreGame && services.PreGame->IsPreGameBoostersReady();
    if (boostersReady && !startPopupOff) {
        ScheduleNextAction(EndLevelBridgeActions::PlayLevelAction(services, GetPlacement(), Funnel()));
        return;
    }
    if (!services.Game->HasLevelScreen()) {
        SwitchToLobby(gameManager, true);
        return;
    }
    // A player whose start popup is on but whose boosters were not ready also gets here; for that
    // player only useUnlimBoostersSegments counts.
    if ((unlimited || startPopupOff) && services.PreGame) {
        services.PreGame->ActivateUnlimitedPregameBoosters();
    }
    // The callback keeps its own reference to the logger because the task may fail after this
    // method has returned.
    const std::shared_ptr<Logging::ILogger> logger = services.Logger;
    Forget(PlayNextLevel(services.GameManager), [logger](std::exception_ptr error) {
        if (logger) {
            logger->LogError(error, "The next level could not be started.");
        }
    });
}

void LevelCompletedAction::SwitchToLobby(IGameManager& gameManager, bool runInApps) {
    GameModeSwitch flags;
    flags.runInApps = runInApps;
    gameManager.SwitchGameMode(EndLevelBridgeActions::LobbyMode(gameManager), flags);
}

Task<> LevelCompletedAction::PlayNextLevel(std::shared_ptr<IGameManager> gameManager) {
    // The coroutine receives a shared_ptr to the action as a parameter, which keeps the action
    // alive across the co_await; a bare `this` would not.
    return PlayNextLevelAsync(std::static_pointer_cast<LevelCompletedAction>(shared_from_this()),
                              std::move(gameManager));
}

Task<> LevelCompletedAction::PlayNextLevelAsync(std::shared_ptr<LevelCompletedAction> self,
                                                std::shared_ptr<IGameManager> gameManager) {
    if (!gameManager) {
        co_return;
    }
    // The empty token keeps the background change independent of the token that InvokeAsync was
    // given.
    co_await gameManager->ChangeBackgroundsAsync(CancellationToken());
    // The start is not awaited here: its task goes into the WaitAction, and this coroutine ends as
    // soon as that is queued.
    Task<> started = self->services_->Game->PlayLevel();
    self->ScheduleNextAction(std::make_shared<Popups::WaitAction>(started, self->GetPlacement(), self->Funnel()));
}

} // namespace Corvella::Tillora
