// The story part of PlayGame: the scene links of the game's story context and the story layer over the farm,
// which from then on runs the stories of bought tasks and tutorials.

#include "app/PlayGame.h"

#include "app/FarmTaskServices.h"
#include "app/GameManager.h"
#include "app/GameStory.h"

#include "farm/scene/controller/FarmController.h"

#include "story/NLangContext.h"
#include "story/PlaceholderCommandFactory.h"
#include "story/scene/NovelController.h"

namespace Corvella::App {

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
        return self && self->farmTasks_ ? self->farmTasks_->ActiveFarmController() : nullptr;
    };
    return storyLinks_;
}

void PlayGame::CreateStory(Engine::GameObject* uiRoot) {
    if (!farmTasks_) {
        return;
    }
    GameStoryServices services;
    services.LoggerFactory = context_.LoggerFactory;
    services.Resources = context_.Resources;
    services.Context = farmTasks_->StoryContext();
    services.Clock = context_.Clock;
    services.Links = storyLinks_;
    services.Player = storyLinks_ ? storyLinks_->player : nullptr;
    services.Analytics = analytics_;
    services.CharacterLoader = farmTasks_->Characters();
    std::weak_ptr<GameManager> manager = gameManager_;
    services.IsFarmMode = [manager] {
        const auto held = manager.lock();
        return held && held->CurrentGameMode() == Tillora::GameMode::Vistara;
    };
    story_ = std::make_unique<GameStory>(uiRoot, std::move(services));
    // >>> The scene, popup, farm and economy commands are registered on the game's story context here:
    //     RegisterStorySceneCommands(*farmTasks_->StoryContext());
    // Until they are, a script's farm commands are placeholders that change nothing, so the stories stay with
    // the stand-in, which ends a task's story with the task's own scene change.
    const Engine::ObjectPtr<Story::NovelController> novel(story_->Novel());
    const std::weak_ptr<Story::NLangContext> context = farmTasks_->StoryContext();
    farmTasks_->AttachStoryScene([novel, context]() -> Story::INovelController* {
        const auto held = context.lock();
        if (!held || dynamic_cast<const Story::PlaceholderCommandFactory*>(&held->FarmCommands()) != nullptr) {
            return nullptr;
        }
        return novel.Get();
    });
}

void PlayGame::DisposeStory() {
    if (farmTasks_) {
        farmTasks_->AttachStoryScene(nullptr);
    }
    story_.reset();
    storyLinks_.reset();
}

} // namespace Corvella::App
