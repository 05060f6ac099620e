// The farm's task services, made as the services step ends: their dependencies read through the game held weakly
// (the player, the save, the farm switch) or taken as they stand then (the farm data, the event manager, the game
// manager, the story layer's scene links, registered with the level services), then the content limit read from
// its data set and the story characters' downloads started on the engine's runtime.

#include "app/compose/FarmTasksInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/IGameFarmTasks.h"

#include "app/FarmTaskServices.h"
#include "app/GameModesView.h"
#include "app/GameStory.h"
#include "app/PlayGame.h"
#include "app/root/AM.h"

#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/EngineRuntime.h"
#include "save/SaveManager.h"

namespace Corvella::App {

namespace {

class GameFarmTasks final : public IGameFarmTasks {
public:
    FarmTaskServices* Tasks() const override { return tasks.get(); }

    std::unique_ptr<FarmTaskServices> tasks;
};

Task<> CreateFarmTasksAsync(std::shared_ptr<GameFarmTasks> state, std::shared_ptr<PlayGame> game, GameContext facts,
                            CancellationToken cancellationToken) {
    FarmTaskServicesDependencies farm;
    farm.LoggerFactory = facts.LoggerFactory;
    farm.Messenger = facts.Messenger;
    farm.Clock = facts.Clock;
    farm.Resources = facts.Resources;
    const std::weak_ptr<PlayGame> weak = game;
    farm.PlayerProfile = [weak]() -> Tillora::Player* {
        const auto self = weak.lock();
        return self ? self->Data()->Profile().get() : nullptr;
    };
    farm.FarmData = game->Data()->FarmData();
    farm.Analytics = game->Data()->Analytics();
    farm.SaveLocal = [weak] {
        if (const auto self = weak.lock(); self && self->Data()->Saves()) {
            self->Data()->Saves()->SaveLocal();
        }
    };
    auto modes = std::make_shared<GameModeView>(game->ManagerSide()->Manager());
    farm.GameManager = [modes]() -> std::shared_ptr<Audio::IGameManager> { return modes; };
    farm.VersionCode = facts.VersionCode;
    farm.SwitchController = [weak]() -> std::shared_ptr<Tillora::IVistaraSwitchController> {
        const auto self = weak.lock();
        return self ? self->Shell()->SwitchController() : nullptr;
    };
    farm.Addressables = Engine::EngineAssets::IsInstalled() ? &Engine::EngineAssets::Addressables() : nullptr;
    // The story context's scene links, which the story layer's installer made with the level services.
    AM* root = AM::AliveInstance();
    farm.StoryLinks = root ? root->GetService<GameStoryLinks>() : nullptr;
    state->tasks = std::make_unique<FarmTaskServices>(std::move(farm));
    auto limit = game->Data()->ReadDataSetAsync("vistara_content_availability", cancellationToken);
    const std::optional<std::string> limitText = co_await limit;
    if (FarmTaskServices* tasks = state->tasks.get()) {
        tasks->InitializeContentLimit(limitText);
        tasks->StartCharacterDownloads(Engine::EngineRuntime::Current());
    }
}

class FarmTasksInstaller final : public GameInstaller {
public:
    Task<> CompleteServicesAsync(GameInstall& install, CancellationToken cancellationToken) override {
        const auto game = install.Game();
        if (!game) {
            return Task<>::CompletedTask();
        }
        if (!registered_) {
            registered_ = true;
            install.Register<IGameFarmTasks>(state_);
        }
        return CreateFarmTasksAsync(state_, game, install.Facts(), std::move(cancellationToken));
    }

    void Release(GameInstall&) override {
        if (state_->tasks) {
            state_->tasks->AttachFarmController(nullptr);
        }
        state_->tasks.reset();
    }

private:
    std::shared_ptr<GameFarmTasks> state_ = std::make_shared<GameFarmTasks>();
    bool registered_ = false;
};

} // namespace

std::shared_ptr<IGameFarmTasks> FindGameFarmTasks() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<IGameFarmTasks>() : nullptr;
}

std::unique_ptr<GameInstaller> MakeFarmTasksInstaller() {
    return std::make_unique<FarmTasksInstaller>();
}

FarmTaskServices* FoundFarmTasks() {
    const auto tasks = FindGameFarmTasks();
    return tasks ? tasks->Tasks() : nullptr;
}

} // namespace Corvella::App
