// The game's music: the audio controller on a scene object of its own (made with the player objects and
// initialised by the service composition, before the game manager exists), its music collection the mode tracks
// the game ships no recordings of (each a silent clip named after its track), and the music switcher following
// the game manager's switches and the seasonal rooms' loads. Each track the music channel changes to is logged as
// "[Audio] Music <track>", so that a person following the log hears the switch.
//
// The player step asks for the audio controller first (it is made then); the music switcher comes with the
// presentation, before the other parts present; both go with the game's end.

#include "app/compose/MusicInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/IGameMusic.h"

#include "app/GameModesView.h"
#include "app/PlayGame.h"

#include "app/modes/MusicSwitcher.h"
#include "app/root/AM.h"

#include "farm/scene/switching/VistaraSwitchController.h"
#include "platform/audio/engine/AudioSourceComponent.h"
#include "platform/audio/engine/EngineAudio.h"
#include "ui/audio/AudioController.h"

#include "app/compose/IGameFarm.h"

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

// The audio controller and the music switcher over it, held for the game.
struct GameMusicState {
    // Without the engine's audio (the terminal) the channels play on a silent system of the process's own: their
    // scene objects may go after the music (with the scene, at the runtime's end), and each channel stops on
    // that system when it goes, so the system outlives every game.
    Engine::AudioSystem* system = nullptr;
    Engine::ObjectPtr<Audio::AudioController> controller;
    // Kept by the root too (weakly), as it registered.
    std::shared_ptr<Modes::MusicSwitcher> switcher;
    std::string lastTrack;

    ~GameMusicState() {
        switcher.reset();
        if (Engine::GameObject* object = controller ? controller->GetGameObject() : nullptr) {
            Engine::Object::DestroyImmediate(object);
        }
    }
};

class GameMusic final : public IGameMusic {
public:
    GameMusic(GameContext facts, std::weak_ptr<PlayGame> game) : facts_(std::move(facts)), game_(std::move(game)) {}

    Audio::AudioController* Controller() const override { return state_ ? state_->controller.Get() : nullptr; }
    Audio::AudioController* MakeController() override;
    void ReloadSwitches() override;
    // The music follows the game manager from now on.
    void Start();
    void Release() { state_.reset(); }

private:
    GameContext facts_;
    std::weak_ptr<PlayGame> game_;
    std::shared_ptr<GameMusicState> state_;
};

Audio::AudioController* GameMusic::MakeController() {
    if (state_) {
        return state_->controller.Get();
    }
    auto music = std::make_shared<GameMusicState>();
    if (!Engine::EngineAudio::IsInstalled()) {
        static Engine::AudioSystem silent;
        music->system = &silent;
    }
    const auto channel = [&music](Engine::GameObject* object) {
        if (music->system) {
            object->AddComponent<Engine::AudioSourceComponent>(*music->system);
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
    music->controller.Reset(controller);
    state_ = std::move(music);
    // Initialised by the service composition's scene managers' step; its game manager comes with the music.
    AM::Register(controller);
    return controller;
}

void GameMusic::Start() {
    const auto game = game_.lock();
    if (!game) {
        return;
    }
    // The one audio controller (made with the player objects); the music follows the game manager from now on.
    MakeController();
    const std::shared_ptr<GameMusicState> music = state_;
    Audio::AudioController* controller = music->controller.Get();
    if (controller == nullptr) {
        facts_.LoggerFactory->CreateLogger("Game")->LogWarning("No music: the audio controller is gone");
        return;
    }
    controller->SetGameManager(std::make_shared<GameModeView>(game->ManagerSide()->Manager()));

    const std::shared_ptr<Logging::ILogger> logger = facts_.LoggerFactory->CreateLogger("Audio");
    const std::weak_ptr<GameMusicState> weakMusic = music;
    auto switchMusic = [weakMusic, logger](GameMode mode) {
        const auto state = weakMusic.lock();
        Audio::AudioController* audio = state ? state->controller.Get() : nullptr;
        if (audio == nullptr) {
            return;
        }
        audio->SwitchMusic(mode);
        const Engine::AudioSource* source = audio->MusicSource();
        const std::string track =
            source != nullptr && source->Clip() != nullptr && source->IsPlaying() ? source->Clip()->name : "none";
        if (track != state->lastTrack) {
            state->lastTrack = track;
            logger->LogInformation("[Audio] Music {Track}", track);
        }
    };
    const std::weak_ptr<Modes::GameManager> manager = game->ManagerSide()->Manager();
    auto currentMode = [manager] {
        const auto held = manager.lock();
        return held ? held->CurrentGameMode() : GameMode::None;
    };
    const auto& switcher = FoundFarmSwitch();
    music->switcher = std::make_shared<Modes::MusicSwitcher>(std::move(switchMusic), std::move(currentMode),
                                                             switcher ? &switcher->SeasonalLoaded() : nullptr);
    // Initialised as it registers with the root (also without one).
    AM::Register(music->switcher);
    music->switcher->SetInited(true);
}

void GameMusic::ReloadSwitches() {
    // A restored save brings its own sound and music switches.
    if (Audio::AudioController* audio = Controller()) {
        audio->Load();
        audio->ResetVolume();
    }
}

class MusicInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&, GamePlacementRegistrations&) override {
        music_ = std::make_shared<GameMusic>(install.Facts(), install.Game());
        install.Register<IGameMusic>(music_);
    }
    void Present(GameInstall&) override {
        if (music_) {
            music_->Start();
        }
    }
    // The music switcher follows the farm switch's room loads: it goes before the switch.
    void Release(GameInstall&) override {
        if (music_) {
            music_->Release();
        }
    }

private:
    std::shared_ptr<GameMusic> music_;
};

} // namespace

std::shared_ptr<IGameMusic> FindGameMusic() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<IGameMusic>() : nullptr;
}

std::unique_ptr<GameInstaller> MakeMusicInstaller() {
    return std::make_unique<MusicInstaller>();
}

Audio::AudioController* FoundAudioController() {
    const auto music = FindGameMusic();
    return music ? music->Controller() : nullptr;
}

} // namespace Corvella::App
