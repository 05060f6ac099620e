#pragma once

// AudioController plays the game's sound effects and its background music by AudioIndex. It owns one music
// channel and a pool of sound channels (which only grows, and only when every unmuted channel is busy),
// routes them to the music and sound mixer groups, keeps the player's two switches in the stored preferences
// ("isSoundEnabled", "isMusicEnabled": 0 on, -1 off; any value of 0 or more, or none, reads as on), picks the
// music of the game mode and holds the extra music clips of a seasonal room while it is loaded. There are no
// fades: every change takes effect at once.
//
// A scene component of the first scene; Init is called once by the start-up. Sounds requested before the
// sound collection has arrived are dropped; the music of the current mode starts when the music collection
// arrives. A request at a limit (the same clip `generalMaxSameSounds` times, or `generalMaxSounds` sounds in
// all) is dropped: a playing sound is never cut off. Main thread only.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/engine/AudioSourceComponent.h"
#include "platform/engine/Behaviour.h"
#include "ui/audio/AudioIndex.h"
#include "ui/audio/AudioItem.h"
#include "ui/audio/IAudioAssets.h"
#include "ui/audio/IGameManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvella::Audio {

class AudioController : public Engine::Behaviour {
public:
    enum class AudioMixerType : std::int32_t { all = 0, sound = 1, music = 2 };

    static constexpr const char* IS_MUSIC_ENABLED_SAVE_PROP = "isMusicEnabled";
    static constexpr const char* IS_SOUND_ENABLED_SAVE_PROP = "isSoundEnabled";
    // The exposed level of both mixers, in mixer units (dB).
    static constexpr const char* VolumeParameter = "Volume";

    AudioController() = default;
    // Copies the scene settings and services; the copy has no channels and nothing loaded.
    AudioController(const AudioController& other);

    // Scene settings.
    Engine::AssetReference musicSoRef;
    Engine::AssetReference soundSoRef;
    // The mixer groups live in the audio system; when missing at Init, the engine audio's music and sound groups.
    Engine::AudioMixerGroup* musicMixer = nullptr;
    Engine::AudioMixerGroup* soundMixer = nullptr;
    Engine::ObjectPtr<Engine::GameObject> soundsGO;
    Engine::ObjectPtr<Engine::GameObject> musicGO;
    std::int32_t generalMaxSounds = 10;
    std::int32_t generalMaxSameSounds = 10;
    float minVolume = -80;
    float maxVolume = 0;

    // Services: the asset loads (the engine's addressable system when none is set at Init) and the game
    // manager (none: the game manager does not exist).
    void SetAssets(std::shared_ptr<IAudioAssets> assets) { assets_ = std::move(assets); }
    void SetGameManager(std::shared_ptr<IGameManager> gameManager) { gameManager_ = std::move(gameManager); }

    bool IsSoundEnabled() const noexcept { return isSoundEnabled_; }
    bool IsMusicEnabled() const noexcept { return isMusicEnabled_; }

    // Takes the music channel from `musicGO` and the audio sources of `soundsGO` as the pool, then Load,
    // ResetVolume, and starts LoadSound and LoadMusic without waiting for them.
    void Init();
    // Callers normally pass no loop, volume 1 and -1 (the limit `generalMaxSameSounds`). A missing id or
    // clip is logged as a warning; nothing plays. With no channel to copy when a new one is needed, the error
    // is logged and nothing plays.
    void PlaySound(AudioIndex id, bool loop = false, float volume = 1, std::int32_t maxSoundsOverride = -1);
    // Stops the first channel (in pool order) that plays this id's clip.
    void StopSound(AudioIndex id);
    void StopAllSounds();
    // `crossfade` has no effect. Music already playing the same clip only changes its volume unless
    // `restart`.
    void PlayMusic(AudioIndex id, bool loop, bool restart, float volume, bool crossfade);
    // The music of a game mode (looping, not restarted when already playing; the seasonal ones start from
    // the beginning).
    void SwitchMusic(GameMode currentMode);
    void StopMusic();
    // Loads one music clip and installs it as the clip of music id `index`; the clip, or null for a missing
    // or invalid reference or a load cancelled meanwhile (the asset is then released). A failed load faults
    // the task.
    Task<std::shared_ptr<const Engine::AudioClip>> LoadMusicFromAssetAsync(const Engine::AssetReference* musicAssetRef,
                                                                           AudioIndex index,
                                                                           CancellationToken cancellationToken);
    // Releases every loaded seasonal clip and empties the list; the music items keep their clips.
    void ReleaseSeasonalMusic();
    // A mixer level on the straight line from `minVolume` (0) to `maxVolume` (1).
    void SetVolume(float volume, AudioMixerType audioMixer);
    // Silences both mixers, keeping their levels; Unmute writes them back and applies the switches again.
    void Mute();
    void Unmute();
    void MuteMusicAudioSource(bool mute);
    void EnableMusic();
    // Also stops the music.
    void DisableMusic();
    void EnableSound();
    // Also stops every sound.
    void DisableSound();
    // Reads the switches (the mixers are left alone).
    void Load();
    // Writes the switches and flushes the stored preferences.
    void Save();
    // Sets each mixer from its switch, then Save.
    void ResetVolume();
    // (channels now playing a clip named `clipName`, channels now playing).
    std::pair<std::int32_t, std::int32_t> GetSoundStats(const std::string& clipName) const;
    // Invokes the action (if any) one frame later.
    void DelayOneFrame(std::function<void()> action);
    // The sound item of the id when the sound collection is loaded and holds the id with a clip; else false
    // and an empty item.
    bool TryGetSound(AudioIndex audioIndex, AudioItem& item) const;
    // The channel for a new sound of that clip, or false (and null) at a limit.
    bool TryGetFreeSource(const std::string& clipName, std::int32_t maxSameSounds, Engine::AudioSource*& source);
    // Adds a channel beside the first one, with its settings, stopped, unmuted and without clip.
    // InvalidOperationException before Init and when the pool has no channel to copy.
    Engine::AudioSource& CreatNewSoundSource();

    Task<> LoadSound();
    Task<> LoadMusic();

    // State, for the owners and tests.
    bool IsSoundCollectionLoaded() const noexcept { return soundItemCollection_.has_value(); }
    bool IsMusicCollectionLoaded() const noexcept { return musicItemCollection_.has_value(); }
    Engine::AudioSource* MusicSource() const;
    std::vector<Engine::AudioSource*> SoundSources() const;
    const std::vector<std::shared_ptr<const Engine::AudioClipAsset>>& SeasonalMusic() const noexcept {
        return seasonalMusic_;
    }

protected:
    void OnApplicationPause(bool paused) override;

private:
    enum class CollectionKind { Sound, Music };
    static Task<> LoadCollectionCore(Engine::ObjectPtr<AudioController> self, std::shared_ptr<IAudioAssets> assets,
                                     Engine::AssetReference reference, CollectionKind kind);
    void InstallSounds(const std::vector<AudioItem>& items);
    // Also starts the music of the current game mode.
    void InstallMusic(const std::vector<AudioItem>& items);
    static Task<std::shared_ptr<const Engine::AudioClip>>
    LoadMusicFromAssetCore(Engine::ObjectPtr<AudioController> self, std::shared_ptr<IAudioAssets> assets,
                           Engine::AssetReference reference, AudioIndex index, CancellationToken cancellationToken);
    const AudioItem* FindMusic(AudioIndex id) const;
    void SetMixerLevel(Engine::AudioMixerGroup* group, float level);
    float MixerLevel(Engine::AudioMixerGroup* group) const;
    static void Silence(Engine::AudioSource& source);

    std::shared_ptr<IAudioAssets> assets_;
    std::shared_ptr<IGameManager> gameManager_;
    // The music collection's items (the controller installs seasonal clips into them); none until loaded.
    std::optional<std::vector<AudioItem>> musicItemCollection_;
    std::optional<std::unordered_map<AudioIndex, AudioItem>> soundItemCollection_;
    // None until Init.
    std::optional<std::vector<Engine::ObjectPtr<Engine::AudioSourceComponent>>> soundsSources_;
    Engine::ObjectPtr<Engine::AudioSourceComponent> musicSource_;
    float bufferSoundMixerVolume_ = 0;
    float bufferMusicMixerVolume_ = 0;
    bool isSoundEnabled_ = true;
    bool isMusicEnabled_ = true;
    std::vector<std::shared_ptr<const Engine::AudioClipAsset>> seasonalMusic_;
};

} // namespace Corvella::Audio
