// The story layer over the farm, which from its making runs the stories of bought tasks and tutorials; the story
// context belongs to the farm's task services, and its commands with it.

#include "app/compose/StoryInstaller.h"

#include "app/compose/GameFarmSwitch.h"
#include "app/compose/GameFeatureSeams.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/GameLevel.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/GameStory.h"
#include "app/PlayGameSharedPopups.h"
#include "app/modes/GameManager.h"

#include "account/InAppMessageAction.h"
#include "account/NotificationsFeature.h"
#include "analytics/CVEventManager.h"
#include "farm/loading/CharacterLoader.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/controller/PinchZoomStoryCamera.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/core/TaskUtilities.h"
#include "player/profile/Player.h"
#include "player/state/Player2.h"
#include "save/SaveManager.h"
#include "story/NLangContext.h"
#include "story/scene/NovelController.h"
#include "story/scene/commands/StoryCommandServices.h"
#include "story/scene/commands/StoryCommands.h"
#include "story/tutorials/InGameTutorialController.h"
#include "story/tutorials/TutorialController.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/lives/LivesManagerLogic.h"

namespace Corvella::App {

namespace {

// Looks the settings up on every call, so it can be handed out as a plain function that holds
// nothing. An absent settings part and a key without a value both give nullopt.
std::optional<std::string> SettingValue(const std::string& key) {
    const auto settings = FindPart<GameSettings>();
    return settings ? settings->Value(key) : std::nullopt;
}

// False as long as the segments are not there, so a caller cannot tell that apart from a player
// outside the segment.
bool InSegment(std::int32_t segment) {
    const auto segments = FindPart<Segments::SegmentCollection>();
    return segments && segments->IsPlayerSegment(segment);
}

// Installs the story in two steps that must run in order: the links and the camera first, since
// the farm's task services need them, then the layer and its commands once those services can be
// found. The parts are mostly looked up inside the callbacks at the time of the call, so a part
// that appears later is still reached and a missing one gives null, false or no action.
class StoryInstaller final : public GameInstaller {
public:
    // The scene links of the game's story context, for the farm's task services that come next.
    Task<> InstallServicesAsync(GameInstall& install, CancellationToken) override {
        links_ = std::make_shared<GameStoryLinks>();
        // The raw pointer is only borrowed: the shared pointer found here is dropped on return, so
        // the profile lives on through its other owners. Callers should ask again instead of
        // keeping it.
        links_->player = []() -> Tillora::Player* { return FindPart<Tillora::Player>().get(); };
        links_->inventory = []() -> std::shared_ptr<Tillora::IPlayerInventory> {
            const auto player = FindPart<Tillora::Player2>();
            // Shares ownership of the whole Player2, of which the inventory is a part, so the
            // inventory cannot outlive its owner.
            return player ? std::shared_ptr<Tillora::IPlayerInventory>(player, &player->Inventory()) : nullptr;
        };
        links_->activeFarm = []() -> Story::IFarmController* {
            const auto tasks = FindPart<FarmTaskServices>();
            return tasks ? tasks->ActiveFarmController() : nullptr;
        };
        // The camera of the farm on screen, found again on every move.
        camera_ = std::make_shared<Tillora::PinchZoomStoryCamera>([]() -> Tillora::PinchZoom* {
            const auto farm = FindPart<FarmScene>();
            return farm ? farm->FindPinchZoom() : nullptr;
        });
        // Weak, so that the links do not prolong the camera's life. Once the camera is gone the
        // function gives null.
        links_->pinchZoom = [camera = std::weak_ptr<Tillora::PinchZoomStoryCamera>(camera_)]() -> Story::IPinchZoom* {
            return camera.lock().get();
        };
        install.Register<GameStoryLinks>(links_);
        install.Register<Tillora::PinchZoomStoryCamera>(camera_);
        return Task<>::CompletedTask();
    }

    void InstallScreens(GameInstall& install) override {
        // Without the farm's task services there is no story context to register commands on, so
        // no layer is made; story_ stays null and Release finds nothing to detach.
        const auto tasks = FindPart<FarmTaskServices>();
        if (!tasks) {
            return;
        }
        const GameFacts& facts = install.Facts();
        GameStoryServices services;
        services.LoggerFactory = facts.LoggerFactory;
        services.Resources = facts.Resources;
        services.Context = tasks->StoryContext();
        services.Clock = facts.Clock;
        services.Links = links_;
        // links_ is null if the services step has not run; the layer then gets an empty player
        // function.
        services.Player = links_ ? links_->player : nullptr;
        services.Analytics = FindPart<Analytics::CVEventManager>();
        services.CharacterLoader = tasks->Characters();
        // The scene's one script manager, which the service composition initialised.
        services.Scripts = AM::ScriptManager();
        // Asked at each call, because the mode changes while the layer lives. With no manager the
        // answer is false, as in any mode other than Vistara.
        services.IsFarmMode = [] {
            const auto manager = FindPart<Modes::GameManager>();
            return manager && manager->CurrentGameMode() == Tillora::GameMode::Vistara;
        };
        services.ConfigurationValue = SettingValue;
        services.IsInSegment = InSegment;
        // The skip button runs its in-app message through the one the commands use.
        const auto commands = CommandServices(*tasks, install.Logger("Game"));
        services.InAppMessages = commands->InAppMessages;
        services.SharedPopups = PlayGameSharedPopups::Services(facts.Resources, FindPart<Tillora::Player2>(),
                                                               AM::LivesManagerLogic(),
                                                               install.Logger("StoryPopups"));
        story_ = std::make_shared<GameStory>(install.Scene(), std::move(services));
        install.Register<GameStory>(story_);
        Story::RegisterStoryCommands(*tasks->StoryContext(), commands);
        // The novel exists only once the layer is built, so attaching comes last, after the
        // commands are registered: a story started by the tasks then finds both. The callback
        // captures the novel's handle and not the layer, so it does not extend the layer's life.
        const Engine::ObjectPtr<Story::NovelController> novel(story_->Novel());
        tasks->AttachStoryScene([novel]() -> Story::INovelController* { return novel.Get(); });
    }

    void Release(GameInstall&) override {
        // The tasks let go of the novel here, ahead of Dispose, which drops the layer that owns
        // the callback's target.
        if (const auto tasks = FindPart<FarmTaskServices>()) {
            tasks->AttachStoryScene(nullptr);
        }
    }

    void Dispose(GameInstall& install) override {
        // Unregistered before the own reference is dropped, so that nobody can find the layer
        // through the install while it is being taken down.
        install.Unregister<GameStory>();
        story_.reset();
        links_.reset();
        camera_.reset();
    }

private:
    // What the story's commands reach of the game.
    static std::shared_ptr<const Story::StoryCommandServices> CommandServices(FarmTaskServices& tasks,
                                                                              std::shared_ptr<Logging::ILogger> logger) {
        auto services = std::make_shared<Story::StoryCommandServices>();
        // Weak, so that the commands do not keep the tutorial controller alive; the function gives
        // null after it is gone.
        const std::weak_ptr<Story::InGameTutorialController> inGame = tasks.VistaraInGameTutorialController();
        services->InGameTutorials = [inGame] { return inGame.lock(); };
        // The story context belongs to the farm's task services, and its commands with it: the tutorials they reach
        // are held, not owned.
        services->Tutorials =
            std::shared_ptr<Story::ITutorialController>(std::shared_ptr<void>(), &tasks.Tutorials());
        // No in-app messages in the game yet: the stand-in shows nothing.
        services->InAppMessages = std::make_shared<Tillora::StandInInAppMessageAction>();
        // The remote settings and segments of the achievement line.
        services->RemoteConfigText = [](std::string_view key) {
            // A missing setting turns into empty text here, while ConfigurationValue above passes
            // nullopt on: for an unset key the commands read "" and the layer reads no value.
            return SettingValue(std::string(key)).value_or(std::string());
        };
        services->IsInSegment = InSegment;
        // Notifications are taken once, as the commands are built; without the seams the field
        // keeps its default.
        if (const auto seams = FindPart<GameFeatureSeams>()) {
            services->Notifications = seams->Notifications();
        }
#ifdef TILLORA_FEATURE_CHEATS
        services->DebugConsole = true;
#endif
        services->SwitchFarms = [logger](const std::string& farm) {
            // The switch is started and not awaited, so the command returns before the farm has
            // changed. A failure reaches only the log, through the logger captured by value.
            if (const auto farms = FindPart<GameFarmSwitch>()) {
                Forget(farms->SwitchToFarmAsync(farm),
                       [logger](std::exception_ptr error) { logger->LogError(error, "The story's farm switch failed"); });
            }
        };
        // The level's controller is picked now, unlike the parts found at each call: one made
        // later is not seen by these two callbacks. With no level the weak pointer is empty, so
        // the next level counts as not loaded and the retry does nothing.
        const auto level = FindPart<GameLevel>();
        const std::weak_ptr<Tillora::WordGameLevelController> levels = level ? level->Controller() : nullptr;
        services->IsNextLevelLoaded = [levels] {
            const auto controller = levels.lock();
            return controller && controller->IsNextLevelLoaded();
        };
        services->NextLevelNotLoaded = [levels] {
            if (const auto controller = levels.lock()) {
                controller->RetryNextLevelDownloading();
            }
        };
        services->PlayGame = [](bool enableClosure) {
            const auto farms = FindPart<GameFarmSwitch>();
            // Both the farm switch and its controller may be absent; the play request is then
            // dropped silently.
            if (const auto switcher = farms ? farms->Controller() : nullptr) {
                switcher->PlayGame(enableClosure);
            }
        };
        // Captured weakly once; after the save manager is gone the request does nothing.
        const std::weak_ptr<Tillora::Save::SaveManager> saves = FindPart<Tillora::Save::SaveManager>();
        services->SaveAndPushToCloud = [saves] {
            if (const auto manager = saves.lock()) {
                manager->SaveAndPushToFirebase();
            }
        };
        return services;
    }

    std::shared_ptr<GameStoryLinks> links_;
    std::shared_ptr<Tillora::PinchZoomStoryCamera> camera_;
    std::shared_ptr<GameStory> story_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeStoryInstaller() {
    return std::make_unique<StoryInstaller>();
}

} // namespace Corvella::App
