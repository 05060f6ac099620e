// The story part of PlayGame: the scene links of the game's story context and the story layer over the farm,
// which from then on runs the stories of bought tasks and tutorials.

#include "app/PlayGame.h"
#include "app/RootEventManager.h"
#include "features/segments/app/SegmentCollection.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/GameStory.h"
#include "app/PlayGameSharedPopups.h"
#include "app/modes/GameManager.h"
#include "farm/loading/CharacterLoader.h"
#include "story/tutorials/TutorialController.h"

#include "account/InAppMessageAction.h"
#include "account/NotificationsFeature.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/controller/PinchZoomStoryCamera.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "save/SaveManager.h"
#include "story/NLangContext.h"
#include "story/scene/NovelController.h"
#include "story/scene/commands/StoryCommandServices.h"
#include "story/scene/commands/StoryCommands.h"
#include "wordgame/level/WordGameLevelController.h"

namespace Corvella::App {

// Each link captures a weak pointer to this object and looks its target up when it is called, so
// the links neither keep PlayGame alive nor hold a stale target. After PlayGame is gone they
// return null. The object must already be owned by a shared_ptr, since weak_from_this is empty
// otherwise and the links would find nothing. CreateStory copies storyLinks_ into its services, so
// this has to run first for the story to have links.
std::shared_ptr<GameStoryLinks> PlayGame::CreateStoryLinks() {
    storyLinks_ = std::make_shared<GameStoryLinks>();
    std::weak_ptr<PlayGame> weak = weak_from_this();
    storyLinks_->player = [weak]() -> Tillora::Player* {
        const auto self = weak.lock();
        return self ? self->player_.get() : nullptr;
    };
    storyLinks_->inventory = [weak]() -> std::shared_ptr<Tillora::IPlayerInventory> {
        const auto self = weak.lock();
        return self ? self->PlayerInventory() : nullptr;
    };
    storyLinks_->activeFarm = [weak]() -> Story::IFarmController* {
        const auto self = weak.lock();
        // Null until farmTasks_ exists, so callers must expect a missing farm even while the game
        // is running.
        return self && self->farmTasks_ ? self->farmTasks_->ActiveFarmController() : nullptr;
    };
    // The camera of the farm on screen, found again on every move.
    storyCamera_ = std::make_shared<Tillora::PinchZoomStoryCamera>([weak]() -> Tillora::PinchZoom* {
        const auto self = weak.lock();
        return self && self->farmScene_ ? self->farmScene_->FindPinchZoom() : nullptr;
    });
    // The raw pointer outlives the temporary lock only because storyCamera_ keeps the owning
    // reference. Use it at once and don't store it.
    storyLinks_->pinchZoom = [camera = std::weak_ptr<Tillora::PinchZoomStoryCamera>(
                                  storyCamera_)]() -> Story::IPinchZoom* { return camera.lock().get(); };
    return storyLinks_;
}

void PlayGame::CreateStory(Engine::GameObject* uiRoot) {
    // Without the farm's task services there is no story context to build on, so story_ stays as
    // it was. This check also covers the dereferences of farmTasks_ below and in
    // MakeStoryCommandServices.
    if (!farmTasks_) {
        return;
    }
    GameStoryServices services;
    services.LoggerFactory = context_.LoggerFactory;
    services.Resources = context_.Resources;
    services.Context = farmTasks_->StoryContext();
    services.Clock = context_.Clock;
    services.Links = storyLinks_;
    // With no links this becomes an empty function, which must be tested before it is called.
    services.Player = storyLinks_ ? storyLinks_->player : nullptr;
    services.Analytics = analytics_;
    services.CharacterLoader = farmTasks_->Characters();
    // The scene's one script manager, which the service composition initialised.
    services.Scripts = storyScripts_;
    std::weak_ptr<Modes::GameManager> manager = gameManager_;
    // Reads as false once the game manager is gone, the same answer as for a mode other than
    // Vistara.
    services.IsFarmMode = [manager] {
        const auto held = manager.lock();
        return held && held->CurrentGameMode() == Tillora::GameMode::Vistara;
    };
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    services.ConfigurationValue = [weak](const std::string& key) -> std::optional<std::string> {
        const auto self = weak.lock();
        return self ? self->ConfigurationValue(key) : std::nullopt;
    };
    services.IsInSegment = [weak](std::int32_t segment) {
        const auto self = weak.lock();
        return self && self->segments_ && self->segments_->IsPlayerSegment(segment);
    };
    // The skip button runs its in-app message through the one the commands use.
    const auto commands = MakeStoryCommandServices();
    services.InAppMessages = commands->InAppMessages;
    services.SharedPopups = PlayGameSharedPopups::Services(context_.Resources, player2_, LivesLogic(),
                                                           context_.LoggerFactory->CreateLogger("StoryPopups"));
    // The services are moved from here, so nothing below may read them. The commands survive
    // because they are held by their own shared pointer.
    story_ = std::make_unique<GameStory>(uiRoot, std::move(services));
    Story::RegisterStoryCommands(*farmTasks_->StoryContext(), commands);
    // The callback captures an object handle and not the raw pointer, so the novel controller is
    // resolved again on each call.
    const Engine::ObjectPtr<Story::NovelController> novel(story_->Novel());
    farmTasks_->AttachStoryScene([novel]() -> Story::INovelController* { return novel.Get(); });
}

// Builds a new service set on each call and requires farmTasks_ to be set, which CreateStory
// checks first. Tutorials uses the aliasing constructor with an empty owner: the pointer is usable
// but has no reference count, so it won't extend the controller's life, and a weak_ptr made from
// it would be expired at once.
std::shared_ptr<const Story::StoryCommandServices> PlayGame::MakeStoryCommandServices() {
    auto services = std::make_shared<Story::StoryCommandServices>();
    ConnectTutorials(*services);
    const std::weak_ptr<PlayGame> weak = weak_from_this();
    // The story context belongs to the farm's task services, and its commands with it: the tutorials they
    // reach are held, not owned.
    services->Tutorials =
        std::shared_ptr<Story::ITutorialController>(std::shared_ptr<void>(), &farmTasks_->Tutorials());
    // No in-app messages in the game yet: the stand-in shows nothing.
    services->InAppMessages = std::make_shared<Tillora::StandInInAppMessageAction>();
    // The remote settings and segments of the achievement line.
    services->RemoteConfigText = [weak](std::string_view key) {
        const auto self = weak.lock();
        // A key without a value and a game that is gone both read as an empty string, so the
        // caller can't tell them apart.
        return self ? self->ConfigurationValue(std::string(key)).value_or(std::string()) : std::string();
    };
    services->IsInSegment = [weak](std::int32_t segment) {
        const auto self = weak.lock();
        return self && self->segments_ && self->segments_->IsPlayerSegment(segment);
    };
    services->Notifications = Notifications();
#ifdef TILLORA_FEATURE_CHEATS
    services->DebugConsole = true;
#endif
    services->SwitchFarms = [weak](const std::string& farm) {
        if (const auto self = weak.lock()) {
            // The logger is copied out because the switch can fail after the lock on PlayGame has
            // been released. The error handler then still has a logger of its own.
            const std::shared_ptr<Logging::ILogger> logger = self->logger_;
            Forget(self->SwitchToFarm(farm),
                   [logger](std::exception_ptr error) { logger->LogError(error, "The story's farm switch failed"); });
        }
    };
    // Taken from the member now: if levelController_ is set or replaced later, these two callbacks
    // don't see the new one. The switch controller below is instead read through PlayGame at call
    // time.
    const std::weak_ptr<Tillora::WordGameLevelController> levels = levelController_;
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
        if (const auto self = weak.lock(); self && self->switchController_) {
            self->switchController_->PlayGame(enableClosure);
        }
    };
    // Bound to the present save manager in the same way; once that is gone, a save request does
    // nothing.
    const std::weak_ptr<Tillora::Save::SaveManager> saves = saveManager_;
    services->SaveAndPushToCloud = [saves] {
        if (const auto manager = saves.lock()) {
            manager->SaveAndPushToFirebase();
        }
    };
    return services;
}

// Undoes CreateStory in reverse: the farm tasks drop the callback to the novel controller before
// the story that supplied it is destroyed, and the links go last because the story was given them.
// It can run when no story was created, as resetting empty pointers has no effect.
void PlayGame::DisposeStory() {
    if (farmTasks_) {
        farmTasks_->AttachStoryScene(nullptr);
    }
    story_.reset();
    storyLinks_.reset();
}

} // namespace Corvella::App
