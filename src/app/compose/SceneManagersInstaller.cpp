// The scene managers: made before the service composition, whose scene managers' step initialises them; the later
// installers hand each its data (the music, the pre-game boosters, the story layer, each loaded farm's camera). The
// audio controller's music collection is the mode tracks the game ships no recordings of, each a silent clip named
// after its track; without the engine's audio (the terminal) its channels play on a silent system of the process's
// own, which outlives every game (the channels stop on it as they go, with the scene at the runtime's end).

#include "app/compose/SceneManagersInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/infrastructure/ServiceComposition.h"

#include "farm/camera/SceneCamera.h"
#include "platform/assets/ResourceStore.h"
#include "platform/audio/engine/AudioSourceComponent.h"
#include "platform/audio/engine/EngineAudio.h"
#include "story/scene/ScriptManager.h"
#include "ui/audio/AudioController.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

namespace Corvella::App {

namespace {

using Audio::AudioIndex;
using Audio::AudioItem;

// The built-in collections: the four mode tracks as silent clips, and no sounds (this controller plays the music
// only).
class BuiltInMusicAssets final : public Audio::IAudioAssets {
public:
    Task<std::shared_ptr<const Audio::AudioItemCollectionSO>> LoadCollectionAsync(Engine::AssetReference,
                                                                                  std::shared_ptr<IAsyncActionQueue>,
                                                                                  std::string name,
                                                                                  CancellationToken) override {
        std::vector<AudioItem> items;
        if (name == "Music") {
            for (const AudioIndex track : {AudioIndex::music_background, AudioIndex::music_background_level,
                                           AudioIndex::seasonal_lobby_music, AudioIndex::seasonal_wordgame_music}) {
                const std::string clip = Audio::AudioIndexName(track);
                items.push_back(
                    AudioItem{.clip = std::make_shared<const Engine::AudioClip>(Engine::AudioClip{
                                  .name = clip, .length = TrackSeconds, .frequency = 44100, .channels = 2, .file = {}}),
                              .audioIndex = track,
                              .volume = 1});
            }
        }
        return Task<std::shared_ptr<const Audio::AudioItemCollectionSO>>::FromResult(
            std::make_shared<const Audio::AudioItemCollectionSO>(std::move(name), std::move(items)));
    }
    Task<std::shared_ptr<const Engine::AudioClipAsset>> LoadClipAsync(Engine::AssetReference) override {
        return Task<std::shared_ptr<const Engine::AudioClipAsset>>::FromResult(nullptr);
    }
    void Release(const std::shared_ptr<const Engine::Asset>&) override {}

private:
    static constexpr float TrackSeconds = 120;
};

class SceneManagersInstaller final : public GameInstaller {
public:
    void InstallPlayer(GameInstall& install) override {
        CreateAudioController();
        preGameBoosters_ = std::make_shared<Lexiweave::PreGameBoosterController>();
        AM::Register(preGameBoosters_);
        storyScripts_ = std::make_shared<Story::ScriptManager>(
            std::make_shared<const Engine::ResourceStore>(install.Facts().Resources), install.Logger("StoryScripts"));
        AM::Register(storyScripts_);
        sceneCamera_ = std::make_shared<Tillora::SceneCamera>();
        AM::Register(sceneCamera_);
    }

    void AddServiceParts(GameInstall&, Tillora::ServiceCompositionParts& parts, const CancellationToken&) override {
        // Initialised here in this order; their data come with the later steps. The ads mute the same audio
        // controller.
        const Engine::ObjectPtr<Audio::AudioController> audio = audio_;
        const std::weak_ptr<Lexiweave::PreGameBoosterController> boosters = preGameBoosters_;
        const std::weak_ptr<Story::ScriptManager> scripts = storyScripts_;
        const std::weak_ptr<Tillora::SceneCamera> camera = sceneCamera_;
        parts.InitSceneManagers = {
            {"audio controller",
             [audio] {
                 if (Audio::AudioController* controller = audio.Get()) {
                     controller->Init();
                 }
             }},
            {"pre-game boosters",
             [boosters] {
                 if (const auto held = boosters.lock()) {
                     held->Init();
                 }
             }},
            {"story scripts",
             [scripts] {
                 if (const auto held = scripts.lock()) {
                     held->Init();
                 }
             }},
            {"camera",
             [camera] {
                 if (const auto held = camera.lock()) {
                     held->Init();
                 }
             }},
        };
        parts.AudioController = [audio]() -> Audio::AudioController* { return audio.Get(); };
    }

    void Dispose(GameInstall&) override {
        if (Engine::GameObject* object = audio_ ? audio_->GetGameObject() : nullptr) {
            Engine::Object::DestroyImmediate(object);
        }
        audio_.Reset(nullptr);
        preGameBoosters_.reset();
        storyScripts_.reset();
        sceneCamera_.reset();
    }

private:
    void CreateAudioController() {
        Engine::AudioSystem* system = nullptr;
        if (!Engine::EngineAudio::IsInstalled()) {
            static Engine::AudioSystem silent;
            system = &silent;
        }
        const auto channel = [system](Engine::GameObject* object) {
            if (system) {
                object->AddComponent<Engine::AudioSourceComponent>(*system);
            } else {
                object->AddComponent<Engine::AudioSourceComponent>();
            }
        };
        Engine::GameObject* root = Engine::GameObject::Create("Audio");
        Engine::Object::DontDestroyOnLoad(root);
        Engine::GameObject* sounds = Engine::GameObject::Create("Sounds", root);
        channel(sounds);
        Engine::GameObject* musicObject = Engine::GameObject::Create("Music", root);
        channel(musicObject);
        auto* controller = root->AddComponent<Audio::AudioController>();
        controller->soundsGO.Reset(sounds);
        controller->musicGO.Reset(musicObject);
        controller->soundSoRef = Engine::AssetReference("sounds");
        controller->musicSoRef = Engine::AssetReference("music");
        controller->SetAssets(std::make_shared<BuiltInMusicAssets>());
        audio_.Reset(controller);
        // Initialised by the service composition's scene managers' step; its game manager comes with the music.
        AM::Register(controller);
    }

    Engine::ObjectPtr<Audio::AudioController> audio_;
    std::shared_ptr<Lexiweave::PreGameBoosterController> preGameBoosters_;
    std::shared_ptr<Story::ScriptManager> storyScripts_;
    std::shared_ptr<Tillora::SceneCamera> sceneCamera_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeSceneManagersInstaller() {
    return std::make_unique<SceneManagersInstaller>();
}

} // namespace Corvella::App
