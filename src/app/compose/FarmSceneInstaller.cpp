// The farm's part of the game's composition: the farm scene with its controllers' services, the one farm switch
// controller over the farm scene's loader (its loading-screen valve ticked each frame), the re-choice of the farm's
// restored objects, and the switch to another farm; registered with the root as IGameFarm.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/compose/FarmSceneInstaller.h"
#include "app/compose/FarmSceneParts.h"
#include "app/compose/GameInstaller.h"

#include "app/GameApplicationInfo.h"
#include "app/GamePlacements.h"
#include "app/PlayGame.h"
#include "app/RootEventManager.h"
#include "app/compose/IGamePopups.h"
#include "app/compose/IGameSceneManagers.h"
#include "app/compose/ILobby.h"
#include "app/compose/ISeasonalRooms.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "features/segments/app/SegmentCollection.h"
#include "puzzle/game/WordGameFeature.h"
#include "save/SaveManager.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/lobby/VistaraUIController.h"
#include "wordgame/level/WordGameLevelController.h"

#include "app/LevelPopups.h"
#include "wordgame/lives/LivesManagerLogic.h"

#include "app/FarmRechoice.h"
#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/FarmView.h"
#include "app/GameFarmPopups.h"
#include "app/PlayGameStartLevel.h"
#include "farm/popups/OpenSeasonalViewAction.h"
#include "farm/scene/choices/ChoicePopupAction.h"
#include "farm/scene/rechoice/RechoiceServices.h"
#include "tasks/rules/TaskRules.h"
#include "ui/screens/LoadingScreen.h"

#include "farm/scene/controller/FarmController.h"
#include "farm/scene/switching/VistaraSwitchController.h"

#include "account/LocalizationFeature.h"
#include "puzzle/plugins/LevelType.h"
#include "rewards/LocationRewardFeature.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/app/UpdateDispatcher.h"
#include "framework/common/Funnel.h"
#include "framework/core/AsciiText.h"
#include "framework/core/TaskUtilities.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/Time.h"
#include "platform/ui/ScreenText.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/compose/IGameFarm.h"
#include "app/compose/IGameFarmTasks.h"
#include "app/compose/ILevelServices.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// The game's popups as a farm switch and the level start open them: the message popup, and the out-of-lives and
// start-level popups (PlayGameStartLevel.cpp). The content-download popup is a message until the flow's popup
// exists; a failed first farm load shows it too.
class GameSwitchPopups final : public ISwitchPopups {
public:
    // Takes a finder and not the popups themselves. It is asked on each use, so this object can be
    // made before the popups exist and can outlast them; a null answer means there is nothing to
    // show on.
    GameSwitchPopups(std::function<IGamePopups*()> popups, std::shared_ptr<Logging::ILogger> logger)
        : popups_(std::move(popups)), logger_(std::move(logger)) {}
    void ForceCloseAllPopups() override {
        if (IGamePopups* popups = popups_()) {
            popups->ForceCloseAllPopups();
        }
    }
    // Tries the real popup first and lets the result of Show choose the rest. If Show is true,
    // nothing more happens and nothing is logged. If it is false, the player gets the message and
    // the log a warning. With no popups at all, only the warning is left.
    void ShowDownloadContentPopup() override {
        IGamePopups* popups = popups_();
        if (popups != nullptr && popups->Show(Popups::PopupID::download_content_popup)) {
            return;
        }
        if (popups != nullptr) {
            popups->ShowMessage("Download Content", "New content is needed to go on. Please try again later.", "Ok");
        }
        logger_->LogWarning("download_content_popup");
    }
    void ShowMessagePopup(const std::string& header, const std::string& text, const std::string& button) override {
        if (IGamePopups* popups = popups_()) {
            popups->ShowMessage(header, text, button);
        }
    }
    // Asks the level-start routing and not the popups found through popups_, so the answer matches
    // what ShowLevelStartPopup can open, as that goes through the same routing.
    bool IsPopupRegistered(Popups::PopupID id) const override { return StartLevelPopupRouting::IsListed(id); }
    void ShowLevelStartPopup(const LevelStartPopupRequest& request) override {
        if (!StartLevelPopupRouting::Show(request)) {
            logger_->LogWarning("No level-start popup {Popup}", request.EventName);
        }
    }
    void ShowNextLevelLoadingErrorPopup() override {
        ShowMessagePopup("Loading", "Levels are being downloaded.", "Ok");
    }

private:
    std::function<IGamePopups*()> popups_;
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace

// The logger is made from the member facts_, because the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so facts_ has to stay declared ahead
// of logger_. The game is held weakly; each method locks it or passes the weak handle on.
GameFarm::GameFarm(GameContext facts, std::weak_ptr<PlayGame> game)
    : facts_(std::move(facts)), game_(std::move(game)), logger_(facts_.LoggerFactory->CreateLogger("Game")) {}

// The order is written out so that users go before what they use: first the frame updates that
// tick the switch, then the switch and the re-choice, and last the scene both work on. The
// re-choice was handed scene_ as well, so it has to be dropped before the scene's reset for that
// to be the last reference held from here.
GameFarm::~GameFarm() {
    switchFrames_ = {};
    switch_.reset();
    rechoice_.reset();
    scene_.reset();
}

// Composes the farm in a fixed order: the popups for the switch, the scene with its dependencies,
// the switch controller, the re-choice, the popup placements and the camera. A missing game,
// missing data or a failed scene ends it early, and then scene_ and switch_ stay empty;
// SwitchToFarmAsync and the popup services test for that. Needs this object to be owned by a
// shared_ptr already, for weak_from_this.
void GameFarm::Create(Engine::GameObject& uiRoot, const std::shared_ptr<GamePlacementRegistrations>& registrations) {
    const auto game = game_.lock();
    if (!game) {
        return;
    }
    if (!Engine::EngineAssets::IsInstalled() || !game->Data()->ConfigurationArchive() || !game->Data()->FarmData()) {
        logger_->LogWarning("No farm: the addressable assets, the configuration archive or the farm data are missing");
        return;
    }
    const std::weak_ptr<GameFarm> weak = weak_from_this();
    // This farm owns popups_, so the finder inside must hold the farm weakly; a strong handle
    // would close a cycle and neither would be freed. Once the farm is gone the finder gives null,
    // even if the game's popups are still there.
    popups_ = std::make_shared<GameSwitchPopups>(
        [weak]() -> IGamePopups* {
            const auto self = weak.lock();
            return self ? FoundGamePopups() : nullptr;
        },
        facts_.LoggerFactory->CreateLogger("FarmSwitch"));
    FarmSceneDependencies farm;
    // The application's farm loader and background download, which the service composition made.
    farm.Loader = AM::FarmLoader();
    farm.BackgroundLoader = AM::FarmBackgroundLoader();
    farm.LoggerFactory = facts_.LoggerFactory;
    farm.Clock = facts_.Clock;
    farm.Resources = facts_.Resources;
    farm.Addressables = &Engine::EngineAssets::Addressables();
    farm.FarmData = game->Data()->FarmData();
    farm.Player = game->Data()->Profile();
    // Without a farm or without popups the answer is false, so missing popups never count as
    // something open that must be waited for.
    farm.HasActivePopups = [weak] {
        const auto self = weak.lock();
        return self && FoundGamePopups() && FoundGamePopups()->HasActivePopups();
    };
    // The flag tells whether the network could be reached: true blames a poor connection and
    // suggests a later try, false says there is no connection.
    farm.ShowLoadFailed = [weak](bool reachable) {
        const auto self = weak.lock();
        if (!self || !FoundGamePopups()) {
            return;
        }
        if (reachable) {
            FoundGamePopups()->ShowMessage(
                "Poor Connection", "Loading failed due to poor Internet connection. Please try again later.", "Ok");
        } else {
            FoundGamePopups()->ShowMessage("No Connection", "Please check your Internet connection and try again.",
                                           "Ok");
        }
    };
    farm.Analytics = game->Data()->Analytics();
    farm.ConfigAccess = game->Data()->ConfigurationArchive();
    farm.Placements = game->Data()->Placements();
    // The rows are held weakly, so the scene does not keep the list alive; once the list is gone a
    // further registration is dropped without a word. The parameter is auto, so the callable is
    // moved on as it is to Add.
    farm.AddPlacementRegistration =
        [held = std::weak_ptr<GamePlacementRegistrations>(registrations)](std::string_view action, auto registration) {
            if (const auto rows = held.lock()) {
                rows->Add(action, std::move(registration));
            }
        };
    farm.Localization = game->Data()->Texts();
    // Handed over as a function because the switch controller is made only after the scene,
    // further down. Until then, and after the farm is gone, it gives null, so the scene has to ask
    // each time it needs the controller and cope with none.
    farm.SwitchController = [weak]() -> std::shared_ptr<VistaraSwitchController> {
        const auto self = weak.lock();
        return self ? self->switch_ : nullptr;
    };
    // A plain value, fixed at this moment, so the farm tasks have to be registered before the farm
    // is created. The lobby's UI and HUD below are functions and may turn up later.
    farm.Tasks = FoundFarmTasks();
    farm.UIController = [weak]() -> Tillora::IVistaraUIController* {
        const auto self = weak.lock();
        return self ? FoundLobbyFarmUi() : nullptr;
    };
    farm.Hud = [weak]() -> Tillora::IUIVistaraHUD* {
        const auto self = weak.lock();
        return self ? FoundLobbyHud() : nullptr;
    };
    auto popups = std::make_shared<FarmControllerPopups>();
    popups->ShowMessage = [weak](const std::string& header, const std::string& text, const std::string& button) {
        if (const auto self = weak.lock(); self && FoundGamePopups()) {
            FoundGamePopups()->ShowMessage(header, text, button);
        }
    };
    // A popup that could not be opened, because there are no popups or Show refused the id, ends
    // in a warning with the event's name. If the farm itself is gone, it stays silent. The last
    // argument is not used.
    popups->Open = [weak](std::int32_t popupId, const std::string& eventName, const std::string&) {
        const auto self = weak.lock();
        if (!self || !FoundGamePopups() || !FoundGamePopups()->Show(static_cast<Popups::PopupID>(popupId))) {
            if (self) {
                self->logger_->LogWarning("The farm asked for the popup {Popup}, which the game does not have",
                                          eventName);
            }
        }
    };
    // Weak again, since the scene that stores these callbacks belongs to the same farm that owns
    // popups_. After the farm lets go of popups_, the callbacks do nothing.
    const std::weak_ptr<ISwitchPopups> shared = popups_;
    popups->CloseAll = [shared] {
        if (const auto all = shared.lock()) {
            all->ForceCloseAllPopups();
        }
    };
    popups->ShowLevelLoadingError = [shared] {
        if (const auto all = shared.lock()) {
            all->ShowNextLevelLoadingErrorPopup();
        }
    };
    farm.ControllerPopups = popups;
    farm.ShowDownloadContentPopup = [shared] {
        if (const auto all = shared.lock()) {
            all->ShowDownloadContentPopup();
        }
    };
    // What every farm controller reaches of the game beyond the farm: the cloud push, the next level's
    // download and the error events.
    const std::weak_ptr<Tillora::Save::SaveManager> saves = game->Data()->Saves();
    const std::weak_ptr<WordGameLevelController> levels = FoundLevelController();
    const std::weak_ptr<GameApplicationInfo> application = game->Data()->ApplicationInfo();
    // The composed design points feature (none before the features step) for the choices popup's in-data.
    const std::weak_ptr<PlayGame> held = game;
    farm.DesignPoints = [held]() -> std::shared_ptr<Tillora::DesignPointsFeature> {
        const auto self = held.lock();
        const auto features = self ? self->Features()->ComposedFeatures() : nullptr;
        return features ? features->DesignPointsFeature() : nullptr;
    };
    // The hook can be called for more than one controller: it captures the three weak handles by
    // value and gives each set of services its own copies. The handles were resolved once, above,
    // so a level controller that was absent then stays absent for these services.
    farm.CompleteControllerServices = [saves, levels, application](FarmControllerServices& services) {
        services.PushCloud = [saves] {
            if (const auto manager = saves.lock()) {
                manager->SaveAndPushToFirebase();
            }
        };
        // A missing level controller counts as not downloaded, so the caller never takes the next
        // level for ready on the strength of an absent answer.
        services.IsNextLevelDownloaded = [levels] {
            const auto controller = levels.lock();
            return controller && controller->IsNextLevelLoaded();
        };
        services.RestartLevelDownload = [levels] {
            if (const auto controller = levels.lock()) {
                controller->RetryNextLevelDownloading();
            }
        };
        services.ReportError = [application](std::int32_t code, const std::string& message) {
            if (const auto app = application.lock()) {
                app->LogErrorEvent(code, message);
            }
        };
    };
    farm.UiRoot = &uiRoot;
    // The dependencies are moved into Create, so nothing may read them afterwards. A failure is
    // logged and leaves the game running without a farm: the return skips the switch, the
    // re-choice and the placements, which all build on the scene.
    try {
        scene_ = FarmScene::Create(std::move(farm));
    } catch (const Exception& error) {
        logger_->LogError("The farm could not be composed: {Error}", std::string(error.what()));
        return;
    }
    CreateSwitchController(*game);
    CreateRechoice(*game, uiRoot);
    if (registrations) {
        RegisterPopupPlacements(*game, *registrations);
    }
    // Each farm shown is the scene's camera (made with the player objects, initialised by the services).
    const auto managers = FindGameSceneManagers();
    // Runs last, once the scene exists. Without scene managers the camera is set to null
    // explicitly.
    scene_->SetSceneCamera(managers ? managers->Camera() : nullptr);
}

// Must run after the scene is made: the scene is passed on and then dereferenced for its view
// without a test. The rules, the placements and the UI root go in as plain addresses, which carry
// no ownership; the rules are null when there are no farm tasks.
void GameFarm::CreateRechoice(PlayGame& game, Engine::GameObject& uiRoot) {
    const std::weak_ptr<GameFarm> weak = weak_from_this();
    const std::weak_ptr<PlayGame> held = game_;
    FarmRechoiceDependencies rechoice;
    rechoice.LoggerFactory = facts_.LoggerFactory;
    rechoice.Farm = scene_;
    rechoice.Rules = FoundFarmTasks() ? &FoundFarmTasks()->Rules() : nullptr;
    rechoice.Player = game.Data()->Profile();
    rechoice.Placements = game.Data()->Placements().get();
    rechoice.SaveLocal = [held] {
        if (const auto self = held.lock(); self && self->Data()->Saves()) {
            self->Data()->Saves()->SaveLocal({}, true);
        }
    };
    rechoice.HasActivePopups = [weak] {
        const auto self = weak.lock();
        return self && FoundGamePopups() && FoundGamePopups()->HasActivePopups();
    };
    // The change opens the game's choices popup over the active farm, with that farm controller's popup services.
    rechoice.MakeChoicePopupAction = [weak](Tillora::Rechoice::ChoicePopupRequest request) -> Tillora::UiActionPtr {
        const auto self = weak.lock();
        Tillora::FarmController* controller = self && self->scene_ ? self->scene_->Controller() : nullptr;
        if (controller == nullptr || !controller->ControllerServices()) {
            return nullptr;
        }
        return std::make_shared<Tillora::ChoicePopupAction>(
            std::move(request.Task), request.Mode, request.RelatedChoiceId, std::move(request.OnHidden),
            request.IgnoreMissingTasks, controller->ControllerServices()->ChoicePopup);
    };
    rechoice.UiRoot = &uiRoot;
    rechoice_ = FarmRechoice::Create(std::move(rechoice));
    // The view can be absent at this point; then the re-choice exists but is attached to nothing
    // here.
    if (FarmView* view = scene_->View()) {
        rechoice_->AttachTo(*view);
    }
}

// Passes on a weak handle and takes the type by value, so the text belongs to the running task and
// a caller may drop its own string at once.
Task<bool> GameFarm::SwitchToFarmAsync(std::string farmType) {
    return SwitchToFarmAsync(weak_from_this(), std::move(farmType));
}

// True means that the asked farm is on show at the end. A missing switch or scene, a timeout, an
// error and a release during the wait all come back as false. A farm that is already gone gives
// false without a log line, since the logger goes with it.
Task<bool> GameFarm::SwitchToFarmAsync(std::weak_ptr<GameFarm> weak, std::string farmType) {
    const auto self = weak.lock();
    const auto switcher = self ? self->switch_ : nullptr;
    const auto scene = self ? self->scene_ : nullptr;
    if (!switcher || !scene) {
        if (self) {
            self->logger_->LogWarning("No farm to switch to {Farm}: the game has no farm switch", farmType);
        }
        co_return false;
    }
    // Has to be read before the switch, which changes the active farm. With "A" active and "A"
    // asked for it is true: the switch still runs, but ShowFarm is skipped. With "B" active it is
    // false and the scene shows the new farm. The controller is tested too, because a type can
    // match while no farm stands behind it.
    const bool shown = switcher->CurrentFarmController() != nullptr && switcher->ActiveFarmType() == farmType;
    const auto logger = self->logger_;
    // Both handlers turn the failure into false, so callers that do not wait need no handling of
    // their own. Cancellation comes first to get its own log line, as a timeout.
    try {
        // A switch still running when the game goes does not keep the farm alive.
        auto move = switcher->SwitchFarmsAsync(farmType);
        co_await move;
    } catch (const OperationCanceledException&) {
        logger->LogWarning("The switch to the farm {Farm} timed out", farmType);
        co_return false;
    } catch (const std::exception& error) {
        // The switch has logged it and told the player.
        logger->LogWarning("The farm {Farm} is not shown: {Error}", farmType, std::string(error.what()));
        co_return false;
    }
    // Checked again after the wait, because the farm may have been released meanwhile. Then the
    // scene must not be told to show anything, even though the switch itself went through.
    const auto farm = weak.lock();
    if (!farm || farm->released_) {
        co_return false;
    }
    if (!shown) {
        scene->ShowFarm(scene->Farm());
        logger->LogInformation("The farm {Farm} is shown", farmType);
    }
    co_return true;
}

// The lookup behind the three Found functions at the end. It gives null when the root is not alive
// or no farm is registered, so callers test the result each time.
std::shared_ptr<IGameFarm> FindGameFarm() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<IGameFarm>() : nullptr;
}

namespace {

// Brings the farm into the game's installation in steps that must come in this order:
// InstallScreens makes and registers it still empty, InstallFarm gives it its scene, Release ends
// it. Between the first two steps FindGameFarm already finds the farm, but it has no scene, switch
// or re-choice.
class FarmSceneInstaller final : public GameInstaller {
public:
    void InstallScreens(GameInstall& install, Engine::GameObject&) override {
        // Registered before the popups: the popup manager lists the farm's popups first.
        farm_ = std::make_shared<GameFarm>(install.Facts(), install.Game());
        install.Register<IGameFarm>(farm_);
    }

    void InstallFarm(GameInstall& install, Engine::GameObject& uiRoot) override {
        if (farm_) {
            farm_->Create(uiRoot, install.Registrations());
        }
    }

    // The exchange empties farm_ before the farm is released, so a second call finds nothing to
    // do, and a late InstallFarm cannot fill a released farm. The local handle keeps the farm
    // alive until its Release returns.
    void Release(GameInstall&) override {
        // The farm goes with its registration, after every part has released.
        if (const auto farm = std::exchange(farm_, nullptr)) {
            farm->Release();
        }
    }

private:
    std::shared_ptr<GameFarm> farm_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeFarmSceneInstaller() {
    return std::make_unique<FarmSceneInstaller>();
}

// A plain pointer: the handle on the farm is dropped on return, so the result is for use at once
// and not for keeping. It is null without a farm, and also while the farm has no scene.
FarmScene* FoundFarmScene() {
    const auto farm = FindGameFarm();
    return farm ? farm->Scene() : nullptr;
}

// Unlike the scene, the switch comes back as a shared handle, so a caller can keep it through a
// wait. It is null until Create has made it.
std::shared_ptr<Tillora::VistaraSwitchController> FoundFarmSwitch() {
    const auto farm = FindGameFarm();
    return farm ? farm->Switch() : nullptr;
}

std::shared_ptr<FarmRechoice> FoundFarmRechoice() {
    const auto farm = FindGameFarm();
    return farm ? farm->Rechoice() : nullptr;
}

} // namespace Corvella::App
