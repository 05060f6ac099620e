/*
 * Builds the story links and camera with the level services, then the story layer with its
 * commands once the popups' UI root exists, and attaches its novel to the farm's tasks. The
 * callbacks hold the game weakly and lock it on each call, so neither the links nor the commands
 * keep it alive, and they give null, false or an empty value after it is gone. The second step
 * uses the links made by the first. Release undoes the attachment before it drops the layer.
 */
#include "app/compose/StoryLayerInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/IFarmTutorials.h"
#include "app/compose/IGameSceneManagers.h"
#include "app/compose/ISharedPopups.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/GameStory.h"
#include "app/PlayGame.h"
#include "app/modes/GameManager.h"

#include "account/InAppMessageAction.h"
#include "account/NotificationsFeature.h"
#include "app/RootEventManager.h"
#include "farm/loading/CharacterLoader.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/controller/PinchZoomStoryCamera.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/core/TaskUtilities.h"
#include "puzzle/plugins/IVistaraSwitchController.h"
#include "save/SaveManager.h"
#include "story/NLangContext.h"
#include "story/scene/NovelController.h"
#include "story/scene/commands/StoryCommandServices.h"
#include "story/scene/commands/StoryCommands.h"
#include "story/tutorials/TutorialController.h"
#include "wordgame/level/WordGameLevelController.h"

#include "app/compose/IFeatureSeams.h"
#include "app/compose/IGameFarm.h"
#include "app/compose/IGameFarmTasks.h"
#include "app/compose/ILevelServices.h"

namespace Corvella::App {

namespace {

class StoryLayerInstaller final : public GameInstaller {
public:
    void InstallLevelServices(GameInstall& install) override {
        // One weak reference is copied into each callback below; a shared one would let the
        // registered links hold the game.
        const std::weak_ptr<PlayGame> weak = install.Game();
        links_ = std::make_shared<GameStoryLinks>();
        links_->player = [weak]() -> Tillora::Player* {
            const auto game = weak.lock();
            // Borrowed from the game's data: valid only as long as the profile has an owner, so it
            // is to be asked for again and not stored.
            return game ? game->Data()->Profile().get() : nullptr;
        };
        links_->inventory = [weak]() -> std::shared_ptr<Tillora::IPlayerInventory> {
            const auto game = weak.lock();
            return game ? game->Data()->PlayerInventory() : nullptr;
        };
        links_->activeFarm = [weak]() -> Story::IFarmController* {
            const auto game = weak.lock();
            // Both checks count: the game may be gone, or it may have no farm tasks at this
            // moment. The tasks are found at each call, so a farm composed later is picked up.
            return game && FoundFarmTasks() ? FoundFarmTasks()->ActiveFarmController() : nullptr;
        };
        // The camera of the farm on screen, found again on every move.
        camera_ = std::make_shared<Tillora::PinchZoomStoryCamera>([weak]() -> Tillora::PinchZoom* {
            const auto game = weak.lock();
            return game && FoundFarmScene() ? FoundFarmScene()->FindPinchZoom() : nullptr;
        });
        // The links reach the camera weakly; the camera itself is kept by this installer and its
        // registration. A null result means that it is gone.
        links_->pinchZoom = [camera = std::weak_ptr<Tillora::PinchZoomStoryCamera>(camera_)]() -> Story::IPinchZoom* {
            return camera.lock().get();
        };
        install.Register<GameStoryLinks>(links_);
        install.Register<Tillora::PinchZoomStoryCamera>(camera_);
    }

    void InstallOverPopups(GameInstall& install, Engine::GameObject& uiRoot) override {
        const auto game = install.Game();
        // A missing game and missing farm tasks end the same way, before anything is made, so
        // story_ stays null.
        FarmTaskServices* farmTasks = game ? FoundFarmTasks() : nullptr;
        if (!farmTasks) {
            return;
        }
        const GameContext& facts = install.Facts();
        const std::weak_ptr<PlayGame> weak = game;
        GameStoryServices services;
        services.LoggerFactory = facts.LoggerFactory;
        services.Resources = facts.Resources;
        services.Context = farmTasks->StoryContext();
        services.Clock = facts.Clock;
        services.Links = links_;
        // The same player function serves the links and the layer, so both see the same profile.
        // It is empty if the links were not made.
        services.Player = links_ ? links_->player : nullptr;
        services.Analytics = game->Data()->Analytics();
        services.CharacterLoader = farmTasks->Characters();
        // The scene's one script manager, which the service composition initialised.
        const auto managers = FindGameSceneManagers();
        // Null when the scene managers are not found; the layer is still built.
        services.Scripts = managers ? managers->StoryScripts() : nullptr;
        // The manager is fetched once but held weakly, while its current mode is read on each
        // call, since the mode changes under a living layer.
        std::weak_ptr<Modes::GameManager> manager = game->ManagerSide()->Manager();
        services.IsFarmMode = [manager] {
            const auto held = manager.lock();
            return held && held->CurrentGameMode() == Tillora::GameMode::Vistara;
        };
        services.ConfigurationValue = [weak](const std::string& key) -> std::optional<std::string> {
            const auto held = weak.lock();
            // Keeps "no value" apart from an empty text: nullopt for a game that is gone,
            // otherwise whatever the data answers for the key.
            return held ? held->Data()->ConfigurationValue(key) : std::nullopt;
        };
        services.IsInSegment = [weak](std::int32_t segment) {
            const auto held = weak.lock();
            return held && held->Data()->Segments() && held->Data()->Segments()->IsPlayerSegment(segment);
        };
        // The skip button runs its in-app message through the one the commands use.
        const auto commands = CommandServices(install, *game);
        services.InAppMessages = commands->InAppMessages;
        // The story's popups list the shared popups with the game's own services (one tile feature per game).
        if (const auto shared = install.Find<ISharedPopups>()) {
            services.SharedPopups = shared->Services();
        }
        // The order matters: the layer gives the novel, the commands go onto the farm's context,
        // and only then do the tasks learn of the novel, so a story they start finds its commands
        // registered.
        story_ = std::make_unique<GameStory>(&uiRoot, std::move(services));
        Story::RegisterStoryCommands(*farmTasks->StoryContext(), commands);
        const Engine::ObjectPtr<Story::NovelController> novel(story_->Novel());
        farmTasks->AttachStoryScene([novel]() -> Story::INovelController* { return novel.Get(); });
    }

    void Release(GameInstall& install) override {
        // Detached first, so that the tasks no longer hold a callback to the novel when the layer
        // is destroyed. With the game or the farm tasks already gone there is nobody to detach,
        // and the layer is dropped all the same.
        if (const auto game = install.Game(); game && FoundFarmTasks()) {
            FoundFarmTasks()->AttachStoryScene(nullptr);
        }
        story_.reset();
        links_.reset();
    }

private:
    // Call it only while the farm's tasks can be found: their tutorials are taken without a null
    // check. InstallOverPopups meets this by returning early without them.
    static std::shared_ptr<const Story::StoryCommandServices> CommandServices(GameInstall& install, PlayGame& game) {
        auto services = std::make_shared<Story::StoryCommandServices>();
        // Connected before the fields below are set, so where both write the same field the
        // assignment below wins.
        if (const auto tutorials = install.Find<IFarmTutorials>()) {
            tutorials->Connect(*services);
        }
        // The game must already be owned by a shared pointer, as it is when it comes from the
        // install; otherwise this would be empty and the callbacks would act as if the game were
        // gone.
        const std::weak_ptr<PlayGame> weak = game.weak_from_this();
        // The story context belongs to the farm's task services, and its commands with it: the tutorials they
        // reach are held, not owned.
        services->Tutorials =
            std::shared_ptr<Story::ITutorialController>(std::shared_ptr<void>(), &FoundFarmTasks()->Tutorials());
        // No in-app messages in the game yet: the stand-in shows nothing.
        services->InAppMessages = std::make_shared<Tillora::StandInInAppMessageAction>();
        // The remote settings and segments of the achievement line.
        services->RemoteConfigText = [weak](std::string_view key) {
            const auto held = weak.lock();
            // The commands take plain text, so an unset key and a lost game both become "".
            return held ? held->Data()->ConfigurationValue(std::string(key)).value_or(std::string()) : std::string();
        };
        services->IsInSegment = [weak](std::int32_t segment) {
            const auto held = weak.lock();
            return held && held->Data()->Segments() && held->Data()->Segments()->IsPlayerSegment(segment);
        };
        services->Notifications = FoundNotifications();
#ifdef TILLORA_FEATURE_CHEATS
        services->DebugConsole = true;
#endif
        // The logger is captured by value because a failed switch may report long after this
        // install step has ended. The switch itself is not awaited: the command returns at once.
        services->SwitchFarms = [weak, logger = install.Logger("Game")](const std::string& farm) {
            if (const auto held = weak.lock()) {
                Forget(held->ManagerSide()->SwitchToFarm(farm), [logger](std::exception_ptr error) {
                    logger->LogError(error, "The story's farm switch failed");
                });
            }
        };
        // Fixed to the controller that exists now. Once it is gone, the next level counts as not
        // loaded and asking for its download again does nothing.
        const std::weak_ptr<Tillora::WordGameLevelController> levels = FoundLevelController();
        services->IsNextLevelLoaded = [levels] {
            const auto controller = levels.lock();
            return controller && controller->IsNextLevelLoaded();
        };
        services->NextLevelNotLoaded = [levels] {
            if (const auto controller = levels.lock()) {
                controller->RetryNextLevelDownloading();
            }
        };
        services->PlayGame = [weak](bool enableClosure) {
            const auto held = weak.lock();
            // The switch controller is looked up when the story asks to play, and the request is
            // dropped if the game or the controller is absent.
            if (const auto switcher = held ? held->Shell()->SwitchController() : nullptr) {
                switcher->PlayGame(enableClosure);
            }
        };
        // Held weakly, so that a story command cannot keep the save manager alive past the game's
        // data.
        const std::weak_ptr<Tillora::Save::SaveManager> saves = game.Data()->Saves();
        services->SaveAndPushToCloud = [saves] {
            if (const auto manager = saves.lock()) {
                manager->SaveAndPushToFirebase();
            }
        };
        return services;
    }

    std::shared_ptr<GameStoryLinks> links_;
    std::shared_ptr<Tillora::PinchZoomStoryCamera> camera_;
    // The sole owner of the layer: resetting it in Release destroys the layer there and then.
    std::unique_ptr<GameStory> story_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeStoryLayerInstaller() {
    return std::make_unique<StoryLayerInstaller>();
}

} // namespace Corvella::App
