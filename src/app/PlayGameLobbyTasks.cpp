// The lobby's task views of the game (PlayGame, the lobby's part): the services of the task button, the task
// rows and the task buttons popup, read from the player, the farm scene and its active farm controller, the
// task prices, the switch controller, the game manager and the placements; and the lobby's state machine.

#include "app/PlayGame.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/LobbyStates.h"

#include "farm/scene/controller/FarmController.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "tasks/lobby/TasksButtonsPopupAction.h"

#include "platform/ui/UILayoutLoader.h"

#include "framework/core/TaskUtilities.h"

namespace Corvella::App {

using Tillora::LobbyTaskServices;

// Fills one shared LobbyTaskServices and hands it to both the task buttons popup's placements and
// the lobby's task view, so the two read and act on the same game. The callbacks written here hold
// weak references and look up the game, scene or farm controller when called, so they follow later
// changes and give a neutral answer once the game is gone. The costs and placements are instead
// plain pointers read once, so farmTasks_ and placements_ have to be set beforehand. CreateScreens
// has to run earlier too: without uiRoot_ nothing is built.
void PlayGame::CreateLobbyTasks() {
    if (!uiRoot_) {
        return;
    }
    auto services = std::make_shared<LobbyTaskServices>();
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    // The farm callbacks below share this lookup. It returns a borrowed pointer, null while there
    // is no game, scene or controller, so they fetch it afresh and test it instead of storing it.
    const auto farm = [weak]() -> Tillora::FarmController* {
        const auto game = weak.lock();
        return game && game->farmScene_ ? game->farmScene_->Controller() : nullptr;
    };
    services->Logger = context_.LoggerFactory->CreateLogger("Lobby");
    const std::shared_ptr<Logging::ILogger> logger = services->Logger;
    const std::weak_ptr<Tillora::Player> player = player_;
    services->PlayerProfile = [player] {
        const auto profile = player.lock();
        return profile.get();
    };
    // Read once: if farmTasks_ is not set yet the costs stay null, and setting it later does not
    // change them.
    services->Costs = farmTasks_ ? farmTasks_->Costs().get() : nullptr;
    const std::weak_ptr<Tillora::FarmDataCollection_SO> farms = farmData_;
    services->FarmData = [farms]() -> const Tillora::IFarmDataSet* { return farms.lock().get(); };
    services->HasActiveFarm = [farm] { return farm() != nullptr; };
    services->GetTaskInfos = [farm](const std::vector<Tillora::TaskStatus>& statuses, bool showNoMoreTasks) {
        Tillora::FarmController* controller = farm();
        // The condition joins both tests, so a controller without task groups gives an empty list,
        // the same as no farm.
        return controller != nullptr && controller->TaskGroupsC() != nullptr
                   ? controller->GetTaskInfos(statuses, showNoMoreTasks)
                   : std::vector<LobbyTaskServices::TaskPtr>{};
    };
    services->GetNextTasks = [farm] {
        // While a farm script runs the request is dropped, not queued, so the caller has to ask
        // again afterwards.
        if (Tillora::FarmController* controller = farm(); controller != nullptr && !controller->IsScriptRunning()) {
            controller->GetNextTasks();
        }
    };
    services->BuyWithShovels = [farm, logger](const LobbyTaskServices::TaskPtr& task, const std::string& sender) {
        if (Tillora::FarmController* controller = farm(); controller != nullptr && task) {
            logger->LogInformation("The player buys the task {Task}", task->name);
            controller->UserSelectedCompleteTaskInExchangeForShovels(task, sender);
        }
    };
    services->BuyWithVideo = [farm](const LobbyTaskServices::TaskPtr& task, const std::string& sender) {
        if (Tillora::FarmController* controller = farm(); controller != nullptr && task) {
            controller->UserSelectedCompleteTaskForWatchingVideo(task, sender);
        }
    };
    services->IsNeedDownloadingLocation = [weak] {
        const auto game = weak.lock();
        return game && game->farmScene_ && game->farmScene_->Content().IsNeedDownloadingLocation();
    };
    services->IsCurrentLocationLoaded = [weak] {
        const auto game = weak.lock();
        Tillora::LoadMissingContentController* missing =
            game && game->farmScene_ ? game->farmScene_->MissingContent() : nullptr;
        // With no controller there is nothing to wait for, so the answer is true;
        // IsNeedDownloadingLocation likewise answers false when the scene is gone.
        return missing == nullptr || missing->IsCurrentLocationLoaded();
    };
    services->DownloadMissingContent = [weak, logger] {
        const auto game = weak.lock();
        Tillora::LoadMissingContentController* missing =
            game && game->farmScene_ ? game->farmScene_->MissingContent() : nullptr;
        // A request during a running download does nothing. Otherwise the retry count is reset
        // before the new download starts, so earlier attempts do not count against it.
        if (missing != nullptr && !missing->IsLoading()) {
            missing->ResetDownloadRetriesCount();
            // The task is not awaited here, so this handler is where its failure gets logged. It
            // shares ownership of the logger and does not need the game to be alive.
            Forget(missing->DownloadMissingContentAsync(), [logger](std::exception_ptr error) {
                logger->LogError(error, "The missing content's download failed");
            });
        }
    };
    services->IsStoryRunning = [farm] {
        const Tillora::FarmController* controller = farm();
        return controller != nullptr && controller->IsScriptRunning();
    };
    services->CurrentGameMode = [weak] {
        const auto game = weak.lock();
        return game && game->gameManager_ ? game->gameManager_->CurrentGameMode() : Tillora::GameMode::None;
    };
    const auto controllerServices = farmTasks_ ? farmTasks_->ControllerServices() : nullptr;
    // Without controller services InSegmentsOf keeps the value LobbyTaskServices gave it.
    if (controllerServices) {
        services->InSegmentsOf = controllerServices->InSegmentsOf;
    }
    services->Ads = std::make_shared<Tillora::NoRewardedVideoAds>();
    services->Placements = placements_.get();
    services->Messenger = context_.Messenger;
    services->IsNextFarmAvailableInConfig = [weak](const std::string& farmId) {
        const auto game = weak.lock();
        return game && game->switchController_ && game->switchController_->IsNextFarmAvailableInConfig(farmId);
    };
    services->SwitchFarms = [weak, logger](const std::string& farmId) {
        const auto game = weak.lock();
        if (game && game->switchController_) {
            Forget(game->switchController_->SwitchFarmsAsync(farmId), [logger](std::exception_ptr error) {
                logger->LogError(error, "Switching to the next farm failed");
            });
        }
    };
    // Takes the same route as the lobby's Play click, which CreateScreens also sends to
    // PlayFromLobby.
    services->PlayNextLevel = [weak] {
        if (const auto game = weak.lock()) {
            game->PlayFromLobby();
        }
    };

    // The shared pointer is copied here and moved into the view further down, so this call has to
    // stay ahead of that move, which leaves services empty. Without controller services an empty
    // std::function goes in, and calling one untested throws std::bad_function_call.
    Tillora::TasksButtonsPopupAction::RegisterPlacements(
        *placements_, services, controllerServices ? controllerServices->IsOutOfContent : std::function<bool()>());
    const auto layout =
        Engine::UI::UILayoutLoader::ReadLayout(context_.Resources / "layouts" / LobbyTasksView::LayoutFile);
    lobbyTasks_.Reset(LobbyTasksView::Build(layout, uiRoot_.Get(), std::move(services)));
    // The lobby's states live with the lobby's views.
    LobbyStatesHost::Build(lobbyTasks_->GetGameObject(), context_.LoggerFactory, placements_, context_.Clock);
    ConnectLobbyTasks();
}

} // namespace Corvella::App
