/*
 * Plays sounds through a pool of channels and music through one channel, with the switches and
 * mixer levels that govern both. Init must run first: it collects the channels, reads the
 * switches, then starts two loads whose results fill the sound map and the music list. PlaySound
 * looks up an item, gets a channel from TryGetFreeSource within the limits and configures it;
 * PlayMusic reuses its single channel. The loads are static coroutines that hold the controller
 * through an ObjectPtr and test it after the wait, because the object can be gone by then. Switch
 * changes pass through ResetVolume, which sets the mixers and saves.
 */
#include "ui/audio/AudioController.h"

#include "framework/app/AsyncActionQueue.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/audio/engine/EngineAudio.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "ui/audio/AddressableAudioAssets.h"

#include <algorithm>

namespace Corvella::Audio {

using Engine::AudioSource;
using Engine::AudioSourceComponent;
using Engine::Debug;

namespace {

// Compares by name, not by pointer, so two separately loaded clip objects with one name count as
// the same sound. A channel without a clip matches nothing.
bool SameClip(const AudioSource& source, const std::string& clipName) {
    return source.Clip() != nullptr && source.Clip()->name == clipName;
}

} // namespace

// The seasonal list stays behind, so two controllers never release the same loaded assets. The
// switches start as on and the copy needs its own Init.
AudioController::AudioController(const AudioController& other)
    : Behaviour(other), musicSoRef(other.musicSoRef), soundSoRef(other.soundSoRef), musicMixer(other.musicMixer),
      soundMixer(other.soundMixer), soundsGO(other.soundsGO), musicGO(other.musicGO),
      generalMaxSounds(other.generalMaxSounds), generalMaxSameSounds(other.generalMaxSameSounds),
      minVolume(other.minVolume), maxVolume(other.maxVolume), assets_(other.assets_), gameManager_(other.gameManager_) {
}

// --- Start-up and loading --------------------------------------------------------------------------------

void AudioController::Init() {
    if (Engine::EngineAudio::IsInstalled()) {
        Engine::AudioSystem& system = Engine::EngineAudio::System();
        // A group assigned in the scene wins; the engine's group only fills a gap.
        musicMixer = musicMixer ? musicMixer : &system.MusicGroup();
        soundMixer = soundMixer ? soundMixer : &system.SoundGroup();
    }
    if (!assets_ && Engine::EngineAssets::IsInstalled()) {
        assets_ = std::make_shared<AddressableAudioAssets>(Engine::EngineAssets::Addressables());
    }
    musicSource_.Reset(musicGO ? musicGO->GetComponent<AudioSourceComponent>() : nullptr);
    // An empty list means initialized without channels, while no list means Init has not run;
    // CreatNewSoundSource reports the two cases with different errors.
    soundsSources_.emplace();
    if (soundsGO) {
        for (AudioSourceComponent* source : soundsGO->GetComponents<AudioSourceComponent>()) {
            soundsSources_->emplace_back(source);
        }
    }
    // Load must precede ResetVolume, which also saves: in the other order the default "on" would
    // overwrite the player's stored choice.
    Load();
    ResetVolume();
    // The channels and switches must be ready by now, since InstallMusic may start playing as soon
    // as its load completes. Nobody awaits these tasks, so LoadCollectionCore logs its own
    // failures.
    Forget(LoadSound());
    Forget(LoadMusic());
}

Task<> AudioController::LoadSound() {
    // Until the new collection is installed, PlaySound returns silently. After a failed load the
    // collection stays unset.
    soundItemCollection_.reset();
    return LoadCollectionCore(Engine::ObjectPtr<AudioController>(this), assets_, soundSoRef, CollectionKind::Sound);
}

Task<> AudioController::LoadMusic() {
    // Seasonal clips written into the old items go with them; seasonalMusic_ still holds their
    // assets for release.
    musicItemCollection_.reset();
    return LoadCollectionCore(Engine::ObjectPtr<AudioController>(this), assets_, musicSoRef, CollectionKind::Music);
}

// The parameters are taken by value so that the coroutine owns them across the wait; a reference
// into the controller could dangle.
Task<> AudioController::LoadCollectionCore(Engine::ObjectPtr<AudioController> self,
                                           std::shared_ptr<IAudioAssets> assets, Engine::AssetReference reference,
                                           CollectionKind kind) {
    const bool sounds = kind == CollectionKind::Sound;
    try {
        // Thrown inside the try block, so a missing asset system is logged like any other failed
        // load.
        if (!assets) {
            throw InvalidOperationException("There is no asset system to load the collection from.");
        }
        auto load = assets->LoadCollectionAsync(std::move(reference), AsyncActionQueue::LargeContentQueue(),
                                                sounds ? "Sound" : "Music", CancellationToken{});
        std::shared_ptr<const AudioItemCollectionSO> collection = co_await load;
        if (AudioController* controller = self.Get()) {
            const std::vector<AudioItem> none;
            // A null collection is installed as an empty one: it then counts as loaded, and
            // lookups simply find nothing.
            const std::vector<AudioItem>& items = collection ? collection->audioItems : none;
            if (sounds) {
                controller->InstallSounds(items);
            } else {
                controller->InstallMusic(items);
            }
        }
    } catch (...) {
        Debug::LogError(std::string("[AudioController] The ") + (sounds ? "sound" : "music") +
                            " collection could not be loaded: " + ExceptionToString(std::current_exception()),
                        self.Get());
    }
}

void AudioController::InstallSounds(const std::vector<AudioItem>& items) {
    // Built aside and moved in at the end, so the member never holds a half-filled map. With two
    // items of one id at volumes 0.3 and 0.8, the 0.3 item is kept, matching FindMusic, which also
    // returns the first.
    std::unordered_map<AudioIndex, AudioItem> byId;
    byId.reserve(items.size());
    for (const AudioItem& item : items) {
        byId.try_emplace(item.audioIndex, item); // the first item of an id stays
    }
    soundItemCollection_ = std::move(byId);
}

void AudioController::InstallMusic(const std::vector<AudioItem>& items) {
    musicItemCollection_ = items;
    // The items must be stored before this, because PlayMusic refuses to start without a
    // collection. With no game manager, nothing starts until a caller asks for music.
    if (gameManager_) {
        SwitchMusic(gameManager_->CurrentGameMode());
    }
}

// --- Sounds ----------------------------------------------------------------------------------------------

void AudioController::PlaySound(AudioIndex id, bool loop, float volume, std::int32_t maxSoundsOverride) {
    // Any negative value selects the general limit, 10 by default. Zero is a real limit and drops
    // the request, since a count of 0 already reaches it.
    if (maxSoundsOverride < 0) {
        maxSoundsOverride = generalMaxSameSounds;
    }
    if (!isSoundEnabled_ || !soundItemCollection_) {
        return;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    AudioItem item;
    if (!TryGetSound(id, item)) {
        Debug::LogWarning("Sound clip with ID == [" + AudioIndexName(id) + "] not found; Sound wasn't started", this);
        return;
    }
    AudioSource* source = nullptr;
    try {
        // Reading the clip's name needs no null check here, as TryGetSound succeeds only for items
        // with a clip.
        if (!TryGetFreeSource(item.clip->name, maxSoundsOverride, source)) {
            return;
        }
    } catch (const InvalidOperationException& error) {
        // No channel to copy: the sound is dropped, the caller goes on.
        Debug::LogError("[AudioController] " + error.Message() + " Sound " + AudioIndexName(id) + " wasn't started",
                        this);
        return;
    }
    source->Stop();
    source->SetOutputGroup(soundMixer);
    source->SetLoop(loop);
    source->SetClip(item.clip);
    // Only the caller's factor is clamped: a request of 2 becomes 1, and with an item volume of
    // 0.5 the channel gets 0.5.
    source->SetVolume(volume * item.volume);
    source->Play();
}

bool AudioController::TryGetSound(AudioIndex audioIndex, AudioItem& item) const {
    // Cleared first, so no caller sees an old value after a false result.
    item = AudioItem{};
    if (!soundItemCollection_) {
        return false;
    }
    const auto found = soundItemCollection_->find(audioIndex);
    // An entry without a clip counts as missing, which lets callers use the clip without testing
    // it.
    if (found == soundItemCollection_->end() || found->second.clip == nullptr) {
        return false;
    }
    item = found->second;
    return true;
}

// One pass counts the playing channels and remembers the first idle, unmuted one. Muted channels
// still count while they play, but an idle muted one is passed over because a sound started there
// would not be heard.
bool AudioController::TryGetFreeSource(const std::string& clipName, std::int32_t maxSameSounds, AudioSource*& source) {
    source = nullptr;
    std::int32_t playing = 0;
    std::int32_t same = 0;
    AudioSource* free = nullptr;
    if (soundsSources_) {
        for (const auto& channel : *soundsSources_) {
            AudioSourceComponent* component = channel.Get();
            if (component == nullptr) {
                continue;
            }
            AudioSource& candidate = component->Source();
            if (candidate.IsPlaying()) {
                ++playing;
                same += SameClip(candidate, clipName) ? 1 : 0;
            } else if (free == nullptr && !candidate.Mute()) {
                free = &candidate;
            }
        }
    }
    // Tested before a channel is created, so a refused sound never enlarges the pool. With a
    // same-sound limit of 2 and the clip playing twice, 2 >= 2 refuses it even if other channels
    // are idle.
    if (same >= maxSameSounds || playing >= generalMaxSounds) {
        return false;
    }
    source = free != nullptr ? free : &CreatNewSoundSource();
    return true;
}

AudioSource& AudioController::CreatNewSoundSource() {
    if (!soundsSources_) {
        throw InvalidOperationException("The audio controller is not initialized");
    }
    AudioSourceComponent* first = soundsSources_->empty() ? nullptr : soundsSources_->front().Get();
    // A first channel whose component no longer exists is treated like an empty pool, as there are
    // no settings to copy.
    if (first == nullptr) {
        throw InvalidOperationException("The sound sources list is empty. Cannot create a copy of the first.");
    }
    auto* added = first->GetGameObject()->AddComponent<AudioSourceComponent>();
    AudioSource& source = added->Source();
    source.CopySettingsFrom(first->Source());
    // Must follow the copy, so that no loop flag or clip of the first channel remains on the new
    // one.
    Silence(source);
    // The copy is made because no unmuted channel was free; a mute flag taken over from the first channel
    // would make the new sound inaudible (and the channel unusable for the next one).
    source.SetMute(false);
    soundsSources_->emplace_back(added);
    return source;
}

void AudioController::Silence(AudioSource& source) {
    source.SetLoop(false);
    // Without a clip, the channel no longer matches in SameClip.
    source.SetClip(nullptr);
    source.Stop();
}

void AudioController::StopSound(AudioIndex id) {
    AudioItem item;
    if (!TryGetSound(id, item) || !soundsSources_) {
        return;
    }
    for (const auto& channel : *soundsSources_) {
        if (AudioSourceComponent* component = channel.Get();
            component && SameClip(component->Source(), item.clip->name)) {
            // One call silences one channel. Since its clip is cleared, a repeated call goes on to
            // the next channel holding that clip.
            Silence(component->Source());
            return;
        }
    }
}

void AudioController::StopAllSounds() {
    if (!soundsSources_) {
        return;
    }
    for (const auto& channel : *soundsSources_) {
        if (AudioSourceComponent* component = channel.Get()) {
            Silence(component->Source());
        }
    }
}

std::pair<std::int32_t, std::int32_t> AudioController::GetSoundStats(const std::string& clipName) const {
    std::int32_t same = 0;
    std::int32_t playing = 0;
    for (AudioSource* source : SoundSources()) {
        if (source->IsPlaying()) {
            ++playing;
            same += SameClip(*source, clipName) ? 1 : 0;
        }
    }
    // With three channels playing, two of them this clip, the result is {2, 3}; before Init it is
    // {0, 0}.
    return {same, playing};
}

// --- Music -----------------------------------------------------------------------------------------------

const AudioItem* AudioController::FindMusic(AudioIndex id) const {
    if (!musicItemCollection_) {
        return nullptr;
    }
    for (const AudioItem& item : *musicItemCollection_) {
        if (item.audioIndex == id) {
            // Points into the collection, so it is valid only until LoadMusic or InstallMusic
            // replaces the items; use it at once and don't store it.
            return &item;
        }
    }
    return nullptr;
}

void AudioController::PlayMusic(AudioIndex id, bool loop, bool restart, float volume, bool crossfade) {
    (void)crossfade;
    // The same warning covers music switched off and a collection that has not arrived.
    if (!isMusicEnabled_ || !musicItemCollection_) {
        Debug::LogWarning("Music is Diasbled", this);
        return;
    }
    const AudioItem* item = FindMusic(id);
    if (item == nullptr || item->clip == nullptr) {
        Debug::LogWarning("Music clip witd ID == [" + AudioIndexName(id) + "] not found; Music wasn't started", this);
        return;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    AudioSource* channel = MusicSource();
    // Keeps a track running across mode changes that ask for the same clip; only the volume is
    // updated.
    if (channel != nullptr && SameClip(*channel, item->clip->name) && !restart) {
        channel->SetVolume(volume * item->volume);
        return;
    }
    if (channel == nullptr) {
        return;
    }
    channel->SetOutputGroup(musicMixer);
    channel->SetLoop(loop);
    channel->SetClip(item->clip);
    channel->SetVolume(volume * item->volume);
    channel->SetTime(0);
    channel->Play();
}

void AudioController::SwitchMusic(GameMode currentMode) {
    AudioIndex music = AudioIndex::music_background_level;
    switch (currentMode) {
    case GameMode::Vistara:
        music = AudioIndex::music_background;
        break;
    case GameMode::Word:
        // Only a word game entered from the season room gets the seasonal track; from elsewhere it
        // keeps the level music chosen above.
        if (gameManager_ && gameManager_->PreviousGameMode() == GameMode::SeasonRoom) {
            StopMusic();
            music = AudioIndex::seasonal_wordgame_music;
        }
        break;
    case GameMode::SeasonRoom:
        // Clears the clip, so PlayMusic starts from the beginning even though restart is false
        // below.
        StopMusic();
        music = AudioIndex::seasonal_lobby_music;
        break;
    default:
        break;
    }
    PlayMusic(music, true, false, 1, false);
}

void AudioController::StopMusic() {
    if (AudioSource* channel = MusicSource()) {
        // Removing the clip matters as much as stopping: otherwise PlayMusic would take a later
        // request for the same clip as a mere volume change.
        channel->SetClip(nullptr);
        channel->Stop();
    }
}

// This flag belongs to the channel and is independent of the mixer level, so Unmute and
// ResetVolume do not clear it.
void AudioController::MuteMusicAudioSource(bool mute) {
    if (AudioSource* channel = MusicSource()) {
        channel->SetMute(mute);
    }
}

Task<std::shared_ptr<const Engine::AudioClip>>
AudioController::LoadMusicFromAssetAsync(const Engine::AssetReference* musicAssetRef, AudioIndex index,
                                         CancellationToken cancellationToken) {
    if (musicAssetRef == nullptr || !musicAssetRef->RuntimeKeyIsValid()) {
        return Task<std::shared_ptr<const Engine::AudioClip>>::FromResult(nullptr);
    }
    // The reference is copied here, before any wait, so the caller's object need not outlive this
    // call.
    return LoadMusicFromAssetCore(Engine::ObjectPtr<AudioController>(this), assets_, *musicAssetRef, index,
                                  std::move(cancellationToken));
}

Task<std::shared_ptr<const Engine::AudioClip>>
AudioController::LoadMusicFromAssetCore(Engine::ObjectPtr<AudioController> self, std::shared_ptr<IAudioAssets> assets,
                                        Engine::AssetReference reference, AudioIndex index,
                                        CancellationToken cancellationToken) {
    if (!assets) {
        throw InvalidOperationException("There is no asset system to load the music from.");
    }
    auto load = assets->LoadClipAsync(std::move(reference));
    std::shared_ptr<const Engine::AudioClipAsset> asset = co_await load;
    if (!asset) {
        co_return nullptr;
    }
    AudioController* controller = self.Get();
    // The token is not handed to the load, so cancelling takes effect only once the load has
    // finished. The asset is released here because it never reaches seasonalMusic_, where
    // ReleaseSeasonalMusic would find it.
    if (cancellationToken.IsCancellationRequested() || controller == nullptr) {
        assets->Release(asset);
        co_return nullptr;
    }
    // Replaces the clip of the first item with this id, the one FindMusic returns. If the
    // collection is unset or lacks the id, the clip is still kept and returned, but PlayMusic
    // cannot find it by id.
    if (controller->musicItemCollection_) {
        for (AudioItem& item : *controller->musicItemCollection_) {
            if (item.audioIndex == index) {
                item.clip = asset->Clip();
                break;
            }
        }
    }
    // One entry per load: loading a clip twice adds two entries and leads to two releases.
    controller->seasonalMusic_.push_back(asset);
    co_return asset->Clip();
}

void AudioController::ReleaseSeasonalMusic() {
    // The list is emptied before the releases begin, so the loop runs over a local copy that
    // nothing else can change.
    const auto clips = std::move(seasonalMusic_);
    seasonalMusic_.clear();
    if (!assets_) {
        return;
    }
    for (const auto& clip : clips) {
        assets_->Release(clip);
    }
}

// --- Switches and mixers ---------------------------------------------------------------------------------

void AudioController::Load() {
    isSoundEnabled_ = Engine::PlayerPrefs::GetInt(IS_SOUND_ENABLED_SAVE_PROP, 0) >= 0;
    isMusicEnabled_ = Engine::PlayerPrefs::GetInt(IS_MUSIC_ENABLED_SAVE_PROP, 0) >= 0;
}

void AudioController::Save() {
    // On gives 1 - 1 = 0 and off gives 0 - 1 = -1, which Load reads back with its >= 0 test.
    Engine::PlayerPrefs::SetInt(IS_MUSIC_ENABLED_SAVE_PROP, (isMusicEnabled_ ? 1 : 0) - 1);
    Engine::PlayerPrefs::SetInt(IS_SOUND_ENABLED_SAVE_PROP, (isSoundEnabled_ ? 1 : 0) - 1);
    Engine::PlayerPrefs::Save();
}

void AudioController::SetMixerLevel(Engine::AudioMixerGroup* group, float level) {
    if (group != nullptr) {
        group->Mixer().SetFloat(VolumeParameter, level);
    }
}

// A missing group reads as 0, and SetMixerLevel ignores such a group when the value is written
// back.
float AudioController::MixerLevel(Engine::AudioMixerGroup* group) const {
    float level = 0;
    if (group != nullptr) {
        group->Mixer().GetFloat(VolumeParameter, level);
    }
    return level;
}

// Each mixer goes fully to one end of the range, 0 or -80 by default, so a level from SetVolume
// lasts only until the next call of this method.
void AudioController::ResetVolume() {
    SetMixerLevel(musicMixer, isMusicEnabled_ ? maxVolume : minVolume);
    SetMixerLevel(soundMixer, isSoundEnabled_ ? maxVolume : minVolume);
    Save();
}

// Only opens the mixer: DisableMusic removed the clip, so a track must be requested again through
// PlayMusic or SwitchMusic.
void AudioController::EnableMusic() {
    isMusicEnabled_ = true;
    ResetVolume();
}

void AudioController::DisableMusic() {
    isMusicEnabled_ = false;
    ResetVolume();
    StopMusic();
}

void AudioController::EnableSound() {
    isSoundEnabled_ = true;
    ResetVolume();
}

void AudioController::DisableSound() {
    // Set before ResetVolume, which derives the mixer level and the saved value from it.
    isSoundEnabled_ = false;
    ResetVolume();
    StopAllSounds();
}

void AudioController::SetVolume(float volume, AudioMixerType audioMixer) {
    // With the default range, 0.5 gives -80 + 0.5 * 80 = -40. The level is not saved.
    const float level = minVolume + std::clamp(volume, 0.0f, 1.0f) * (maxVolume - minVolume);
    switch (audioMixer) {
    case AudioMixerType::music:
        SetMixerLevel(musicMixer, level);
        break;
    case AudioMixerType::sound:
        SetMixerLevel(soundMixer, level);
        break;
    case AudioMixerType::all:
        SetMixerLevel(musicMixer, level);
        SetMixerLevel(soundMixer, level);
        break;
    }
}

// Channels keep running and the switches stay as they are; only the mixer levels drop.
void AudioController::Mute() {
    bufferMusicMixerVolume_ = MixerLevel(musicMixer);
    bufferSoundMixerVolume_ = MixerLevel(soundMixer);
    SetMixerLevel(musicMixer, minVolume);
    SetMixerLevel(soundMixer, minVolume);
}

void AudioController::Unmute() {
    SetMixerLevel(musicMixer, bufferMusicMixerVolume_);
    SetMixerLevel(soundMixer, bufferSoundMixerVolume_);
    // Runs last, so the switches decide the final levels.
    ResetVolume();
}

// --- Frames and the application ---------------------------------------------------------------------------

void AudioController::DelayOneFrame(std::function<void()> action) {
    StartCoroutine([action = std::move(action)]() -> Engine::Routine {
        Engine::NextFrame frame;
        co_await frame;
        // Calling an empty std::function would throw, hence the test.
        if (action) {
            action();
        }
    });
}

void AudioController::OnApplicationPause(bool paused) {
    if (Engine::EngineAudio::IsInstalled()) {
        Engine::EngineAudio::System().SetPaused(paused);
    }
}

Engine::AudioSource* AudioController::MusicSource() const {
    // Null before Init, when musicGO has no audio source, or once the component is gone; callers
    // must test the result.
    AudioSourceComponent* component = musicSource_.Get();
    return component ? &component->Source() : nullptr;
}

// A snapshot of raw pointers without the destroyed channels. It does not follow later changes to
// the pool, so fetch it anew for each use.
std::vector<Engine::AudioSource*> AudioController::SoundSources() const {
    std::vector<AudioSource*> sources;
    if (soundsSources_) {
        for (const auto& channel : *soundsSources_) {
            if (AudioSourceComponent* component = channel.Get()) {
                sources.push_back(&component->Source());
            }
        }
    }
    return sources;
}

} // namespace Corvella::Audio
