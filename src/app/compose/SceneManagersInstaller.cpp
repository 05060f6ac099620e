// The scene objects of the game that exist before the service composition, whose scene managers' step initialises
// them; the later steps hand each its data (the music's installer, the boosters' installer, the story layer, each
// loaded farm's camera through the farm scene). Made once: a player step that comes back finds them.

#include "app/compose/SceneManagersInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/IGameMusic.h"
#include "app/compose/IGameSceneManagers.h"

#include "app/infrastructure/ServiceComposition.h"
#include "app/root/AM.h"

#include "farm/camera/SceneCamera.h"
#include "platform/assets/ResourceStore.h"
#include "story/scene/ScriptManager.h"
#include "ui/audio/AudioController.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

namespace Corvella::App {

namespace {

// The installer fills the public fields through its own pointer, while the rest of the game sees
// the same object through the read-only interface.
class GameSceneManagers final : public IGameSceneManagers {
public:
    std::shared_ptr<Lexiweave::PreGameBoosterController> PreGameBoosters() const override { return preGameBoosters; }
    std::shared_ptr<Story::ScriptManager> StoryScripts() const override { return storyScripts; }
    std::shared_ptr<Tillora::SceneCamera> Camera() const override { return sceneCamera; }

    std::shared_ptr<Lexiweave::PreGameBoosterController> preGameBoosters;
    std::shared_ptr<Story::ScriptManager> storyScripts;
    std::shared_ptr<Tillora::SceneCamera> sceneCamera;
};

class SceneManagersInstaller final : public GameInstaller {
public:
    void AddSceneManagers(GameInstall& install) override {
        if (const auto music = FindGameMusic()) {
            music->MakeController();
        }
        // Each manager is made and registered only while its pointer is null, so a second pass
        // neither replaces an object that others already hold nor registers it again.
        if (!managers_->preGameBoosters) {
            managers_->preGameBoosters = std::make_shared<Lexiweave::PreGameBoosterController>();
            AM::Register(managers_->preGameBoosters);
        }
        if (!managers_->storyScripts) {
            managers_->storyScripts = std::make_shared<Story::ScriptManager>(
                std::make_shared<const Engine::ResourceStore>(install.Facts().Resources),
                install.Facts().LoggerFactory->CreateLogger("StoryScripts"));
            AM::Register(managers_->storyScripts);
        }
        if (!managers_->sceneCamera) {
            managers_->sceneCamera = std::make_shared<Tillora::SceneCamera>();
            AM::Register(managers_->sceneCamera);
        }
        // The holder exists from construction, so its pointer cannot tell whether it was
        // registered; the flag does. The registration comes last, so whoever finds the service
        // finds the three managers already made.
        if (!registered_) {
            registered_ = true;
            install.Register<IGameSceneManagers>(managers_);
        }
    }

    // Initialised in this order; the ads mute the same audio controller.
    void AddServiceParts(GameInstall&, Tillora::ServiceCompositionParts& parts) override {
        // The steps take the holder weakly, so the composition's parts do not keep the managers
        // alive; a step that runs after they have gone does nothing.
        const std::weak_ptr<GameSceneManagers> weak = managers_;
        parts.InitSceneManagers = {
            {"audio controller",
             [] {
                 // The music is looked up when the step runs, not when the list is built. Without
                 // the music or its controller the step passes quietly and the next one still has
                 // its turn.
                 const auto music = FindGameMusic();
                 if (Audio::AudioController* audio = music ? music->Controller() : nullptr) {
                     audio->Init();
                 }
             }},
            {"pre-game boosters",
             [weak] {
                 if (const auto managers = weak.lock(); managers && managers->preGameBoosters) {
                     managers->preGameBoosters->Init();
                 }
             }},
            {"story scripts",
             [weak] {
                 if (const auto managers = weak.lock(); managers && managers->storyScripts) {
                     managers->storyScripts->Init();
                 }
             }},
            {"camera",
             [weak] {
                 if (const auto managers = weak.lock(); managers && managers->sceneCamera) {
                     managers->sceneCamera->Init();
                 }
             }},
        };
    }

private:
    std::shared_ptr<GameSceneManagers> managers_ = std::make_shared<GameSceneManagers>();
    bool registered_ = false;
};

} // namespace

std::shared_ptr<IGameSceneManagers> FindGameSceneManagers() {
    // Null without a live root, so callers check the answer before use.
    AM* root = AM::AliveInstance();
    return root ? root->GetService<IGameSceneManagers>() : nullptr;
}

std::unique_ptr<GameInstaller> MakeSceneManagersInstaller() {
    return std::make_unique<SceneManagersInstaller>();
}

std::shared_ptr<Lexiweave::PreGameBoosterController> FoundPreGameBoosters() {
    // Null when the managers are not found, which is also the answer before AddSceneManagers has
    // registered them.
    const auto managers = FindGameSceneManagers();
    return managers ? managers->PreGameBoosters() : nullptr;
}

} // namespace Corvella::App
