// The farm switch of the game's farm: the one switch controller over the farm scene's loader with what it reaches
// of the game, its frame tick, and the switch to another farm typed on the farm view.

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
#include "app/compose/ILobby.h"
#include "app/compose/ISeasonalRooms.h"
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

#include "app/compose/IFeatureSeams.h"
#include "app/compose/IGameFarmTasks.h"
#include "app/compose/IGameSceneManagers.h"
#include "app/compose/ILevelServices.h"

namespace Corvella::App {

using namespace Tillora;

namespace {

// The farm scene's loading screen as a farm switch shows it.
class FarmSceneLoadingScreen final : public ISwitchLoadingScreen {
public:
    // The scene is held weakly because the switch controller owns this object through its
    // services, so the controller does not keep the scene alive. Once the scene is gone, showing
    // and hiding do nothing and the progress is null.
    explicit FarmSceneLoadingScreen(std::weak_ptr<FarmScene> farm) : farm_(std::move(farm)) {}
    void ShowLoadingScreen() override {
        if (Screens::LoadingScreen* screen = Screen()) {
            // The switch does not wait for the screen to finish appearing, and the empty handler
            // drops an exception from it, so a failed show does not fail the switch.
            Forget(screen->ShowLoadingScreenAsync(false), [](std::exception_ptr) {});
        }
    }
    void HideLoadingScreen() override {
        if (Screens::LoadingScreen* screen = Screen()) {
            screen->ChangeStatus(false);
        }
    }
    std::shared_ptr<FloatProgress> Progress() override {
        const auto farm = farm_.lock();
        return farm ? farm->LoadingProgress() : nullptr;
    }

private:
    // Looked up anew on each call and not stored, since the farm may have no loading screen or may
    // be gone; both cases give null, which the callers check.
    Screens::LoadingScreen* Screen() const {
        const auto farm = farm_.lock();
        return farm ? farm->LoadingScreenView() : nullptr;
    }
    std::weak_ptr<FarmScene> farm_;
};

// The switch to another farm as a typed line of the text front end, "farm <farm id>" (any case), while the farm
// shows: the game has no farm map to pick a farm from yet.
class FarmSwitchCommand final : public Engine::Behaviour, public Engine::UI::ITextCommandTarget {
public:
    // Called right after AddComponent, which makes the component without arguments. Until then the
    // farm list is empty, so no line is recognized.
    void Setup(std::vector<std::string> farms, std::function<void(const std::string&)> switchTo) {
        farms_ = std::move(farms);
        switchTo_ = std::move(switchTo);
    }
    // A line is claimed only when it names a known farm; "farm " with an unknown id is refused
    // here just as other text is.
    bool TakesTextCommand(const std::string& line) const override { return !FarmOf(line).empty(); }
    // True means that the request was handed to the callback, not that the farm was switched: the
    // switch runs on asynchronously and reports its own failure.
    bool RunTextCommand(const std::string& line) override {
        const std::string farm = FarmOf(line);
        if (farm.empty() || !switchTo_) {
            return false;
        }
        switchTo_(farm);
        return true;
    }

private:
    // Gives the farm's id in its own spelling, or an empty string for no match. With a known id
    // "Rose", the line "FARM rose" is lowered to "farm rose", the prefix is cut off, "rose" equals
    // the lowered id, and "Rose" is returned. The rest of the line must match whole, so a trailing
    // space makes it fail.
    std::string FarmOf(const std::string& line) const {
        constexpr std::string_view prefix = "farm ";
        const std::string lower = AsciiText::ToLower(line);
        // Searching backwards from position 0 can only match at the very start, so this is a plain
        // "starts with" test.
        if (lower.rfind(prefix, 0) != 0) {
            return {};
        }
        const std::string name = lower.substr(prefix.size());
        for (const auto& farm : farms_) {
            // The typed name is already in lower case, so only the id is lowered here. If two ids
            // differed only by case, the first in the list would win.
            if (AsciiText::ToLower(farm) == name) {
                return farm;
            }
        }
        return {};
    }

    std::vector<std::string> farms_;
    std::function<void(const std::string&)> switchTo_;
};

} // namespace

// Needs the scene to exist, as its loader, content and roots are read at once. The order is: fill
// the services, make the controller from them, register it, then add the typed command and the
// frame tick. If making the controller throws an Exception, switch_ stays empty and none of the
// later steps happen.
void GameFarm::CreateSwitchController(PlayGame& game) {
    const std::weak_ptr<GameFarm> weak = weak_from_this();
    const std::weak_ptr<PlayGame> held = game_;
    VistaraSwitchServices services;
    services.Farms = game.Data()->FarmData();
    services.Loader = scene_->Loader();
    services.Logger = facts_.LoggerFactory->CreateLogger("FarmSwitch");
    services.Content = scene_->SharedContent();
    services.LoadingScreen = std::make_shared<FarmSceneLoadingScreen>(scene_);
    services.Popups = popups_;
    services.Analytics = game.Data()->Analytics();
    services.Messenger = facts_.Messenger;
    services.EngineTime = [] { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); };

    // The profile callbacks below lock the player on each call. After it is gone the setters do
    // nothing and the getters answer with an empty string, 0 or false.
    const std::weak_ptr<Player> player = game.Data()->Profile();
    services.CurrentFarm = [player] {
        const auto profile = player.lock();
        return profile ? profile->CurrentFarm() : std::string();
    };
    services.SetCurrentFarm = [player](const std::string& farm) {
        if (const auto profile = player.lock()) {
            profile->SetCurrentFarm(farm);
        }
    };
    services.MarkFarmVisited = [player](const std::string& farm) {
        if (const auto profile = player.lock()) {
            profile->MarkFarmVisited(farm);
        }
    };
    services.SetLastFarmVisitDate = [player](const std::string& farm) {
        if (const auto profile = player.lock()) {
            profile->SetLastFarmVisitDate(farm);
        }
    };
    services.IsFarmCompleted = [player](const std::string& farm) {
        const auto profile = player.lock();
        return profile && profile->IsFarmCompleted(farm);
    };
    services.LastLevelWon = [player] {
        const auto profile = player.lock();
        return profile ? profile->LastLevelWon() : 0;
    };
    services.DidUserWatchTutorial = [player](const std::string& name) {
        const auto profile = player.lock();
        return profile && profile->DidUserWatchTutorial(name);
    };
    services.LastTaskGroupForFarm = [player](const std::string& farm) {
        const auto profile = player.lock();
        return profile ? profile->GetCurrentTaskCategoryForFarm(farm) : std::string();
    };
    services.ActivateUnlimitedPregameBoosters = [held] {
        if (const auto self = held.lock()) {
            if (const auto boosters = self->Shell()->PreGameBoosterController()) {
                boosters->ActivateUnlimitedPregameBoosters();
            }
        }
    };

    // Reached directly through the pointer, so the farm's task services must have been made before
    // this method runs. Any field assigned further down replaces what was filled here.
    FoundFarmTasks()->FillSwitchServices(services);
    // The fallback covers both a game that has gone and a key without a value. A value that is
    // present but empty is returned as it is.
    services.ConfigValue = [held](const std::string& key, const std::string& fallback) {
        const auto self = held.lock();
        const auto value = self ? self->Data()->ConfigurationValue(key) : std::nullopt;
        return value ? *value : fallback;
    };
    // The farm switched to is attached (its controller the rules' host, its tutorials theirs) before its
    // controller starts; a release detaches the farm left.
    const std::weak_ptr<FarmScene> scene = scene_;
    services.FarmActivated = [scene](const std::shared_ptr<IFarmLoadResult>& result) {
        if (const auto farm = scene.lock()) {
            farm->AttachFarm(result);
        }
    };

    // The farm texts: the game's localization feature (the composition's; its stand-in has them at once).
    services.Localization = FoundLanguageFeature();
    const std::shared_ptr<const Localization::ILocalizationProvider> texts = game.Data()->Texts();
    // The text provider is held strongly, unlike the player and the game, so it lives as long as
    // this callback. A missing provider or an unknown key gives the fallback.
    services.Localize = [texts](const std::string& key, const std::string& fallback) {
        std::string text;
        return texts && texts->TryGetString(key, text) ? text : fallback;
    };
    const std::weak_ptr<FarmScene> waits = scene_;
    // The wait becomes seconds as a float, so 250 ms is passed as 0.25. With the scene gone, a
    // completed task is returned, so a switch awaiting it goes on at once instead of hanging.
    services.Delay = [waits](std::chrono::milliseconds wait, CancellationToken) -> Task<> {
        // (The transition effect's short wait is not cut short.)
        const auto farm = waits.lock();
        return farm ? farm->WaitRealTimeAsync(std::chrono::duration<float>(wait).count()) : Task<>::CompletedTask();
    };
    // The switches' time-outs count game frames: the application's pump, else one of the game's own pumped
    // once a frame with the valve.
    std::shared_ptr<UpdateDispatcher> ownUpdates;
    // ownUpdates stays null when the application gives a provider. The frame hook at the end tests
    // for that, so this method ticks only a dispatcher it made itself.
    if (facts_.UpdateProvider) {
        services.UpdateProvider = facts_.UpdateProvider;
    } else {
        ownUpdates = std::make_shared<UpdateDispatcher>(facts_.Clock);
        services.UpdateProvider = ownUpdates;
    }
    const std::weak_ptr<Segments::SegmentCollection> segments = game.Data()->Segments();
    services.Segments = [segments]() -> std::shared_ptr<const Segments::ISegmentQuery> {
        const auto collection = segments.lock();
        return collection ? collection->Query() : nullptr;
    };

    // The level start: the saved main level of the word game, the next level's download, the game funnel.
    const std::weak_ptr<Tillora::WordGameFeature> wordGame = FoundLevelFeature();
    services.HasSavedMainLevel = [wordGame] {
        const auto feature = wordGame.lock();
        return feature && feature->HasSave(LevelType::Main);
    };
    // The start popup's booster form when the segments enable the pre-game boosters.
    services.IsPreGameBoostersReady = [held] {
        const auto self = held.lock();
        return self && FoundPreGameBoosters() && FoundPreGameBoosters()->IsPreGameBoostersReady();
    };
    // (The same level download and error events as the farm controllers'.)
    FarmControllerServices level;
    // The scene's completion step fills a temporary set of controller services, from which only
    // three callbacks are copied. Without such a step they keep their default values.
    if (scene_->CompleteControllerServices()) {
        scene_->CompleteControllerServices()(level);
    }
    services.IsNextLevelLoaded = level.IsNextLevelDownloaded;
    services.RetryNextLevelDownloading = level.RestartLevelDownload;
    services.LogErrorEvent = level.ReportError;
    const std::weak_ptr<GameApplicationInfo> application = game.Data()->ApplicationInfo();
    services.NewGameFunnel = [application] {
        if (const auto app = application.lock()) {
            // The coming level keeps this id (the puzzle loader takes an id set from outside).
            app->SetGameFunnelId(Funnel::CreateDefault()->ToString());
            app->SetExternalGameFunnelId(true);
        }
    };

    services.GameManager = [held]() -> IGameManager* {
        const auto self = held.lock();
        return self ? self->ManagerSide()->Manager().get() : nullptr;
    };
    // An empty optional means that the lives rules cannot be asked, because the game or the lives
    // logic is absent. It is kept apart from false, which is the rules' own refusal.
    services.CanPlay = [held]() -> std::optional<bool> {
        const auto self = held.lock();
        auto* lives = self ? AM::LivesManagerLogic() : nullptr;
        if (lives == nullptr) {
            return std::nullopt;
        }
        return lives->canPlay();
    };
    // The room scene is set by the seasonal rooms' part.
    services.InitializeSeasonRoom = [](Engine::GameObject& room) {
        // Looked up at each call rather than captured now, so rooms registered after this method
        // has run are still found. Without them the answer is false.
        const auto rooms = FindSeasonalRooms();
        return rooms && rooms->InitializeRoom(room);
    };
    try {
        // The services are moved into the controller and must not be read below this line; what is
        // needed later, such as ownUpdates, is kept in its own variable.
        switch_ =
            std::make_shared<VistaraSwitchController>(std::move(services), scene_->FarmsRoot(), scene_->NextFarmRoot());
    } catch (const Exception& error) {
        logger_->LogError("The farm switch could not be composed: {Error}", std::string(error.what()));
        return;
    }
    AM::Register(switch_);
    // Without a view there is only no typed command; the controller is still registered and
    // ticked.
    if (FarmView* view = scene_->View()) {
        std::vector<std::string> farms;
        for (const auto& farm : game.Data()->FarmData()->Farms()) {
            // Empty entries in the farm data are skipped. The ids are copied once, so the command
            // knows the farms as they stand at this moment.
            if (farm) {
                farms.push_back(farm->FarmStringType());
            }
        }
        view->GetGameObject()->AddComponent<FarmSwitchCommand>()->Setup(
            std::move(farms), [weak](const std::string& farm) {
                const auto self = weak.lock();
                if (!self) {
                    return;
                }
                self->logger_->LogInformation("The player asks for the farm {Farm}", farm);
                // The logger is copied out so that a failure can still be logged if this object is
                // gone by the time the switch ends.
                const std::shared_ptr<Logging::ILogger> logger = self->logger_;
                // The id is passed by value, so the running task does not depend on the command's
                // string. Only an exception is logged here; the task's bool result is not looked
                // at.
                Forget(self->SwitchToFarmAsync(farm), [logger](std::exception_ptr error) {
                    logger->LogError(error, "The switch to another farm failed");
                });
            });
    }
    if (Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current()) {
        const std::weak_ptr<VistaraSwitchController> switcher = switch_;
        // The subscription is kept in a member, which ties the tick to this object. The hook owns
        // the game's own pump but holds the controller weakly, so the tick does not extend the
        // controller's life.
        switchFrames_ = runtime->AddFrameSystem(Engine::FramePhase::Update, [switcher, ownUpdates] {
            // The pump goes before the controller, so the time-outs have counted the current frame
            // when the controller's own update runs.
            if (ownUpdates) {
                ownUpdates->Update();
            }
            if (const auto controller = switcher.lock()) {
                controller->Update();
            }
        });
    }
}

} // namespace Corvella::App
