#pragma once

// The audio of the engine, headless: it owns the mixers, the global pause and the output device, and advances
// every playing source by unscaled time in Update. The default setup has two mixers, "Music" and "Sound",
// each exposing "Volume" (0 dB at start), with their "Master" groups as the music and sound outputs.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Engine {

class AudioSource;

// Where sound would go. Told when a source starts and stops, and given each frame's audible level.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual void OnPlay(const AudioSource& source) = 0;
    virtual void OnStop(const AudioSource& source) = 0;
    // `gain` is the source's level after its volume, mute, group and the global pause.
    virtual void Mix(const AudioSource& source, float gain, float seconds) = 0;
};

// Plays nothing; counts what it was asked to do.
class SilentAudioDevice final : public IAudioDevice {
public:
    void OnPlay(const AudioSource&) override { ++plays_; }
    void OnStop(const AudioSource&) override { ++stops_; }
    void Mix(const AudioSource&, float gain, float seconds) override {
        if (gain > 0) {
            audibleSeconds_ += seconds;
        }
    }
    int Plays() const noexcept { return plays_; }
    int Stops() const noexcept { return stops_; }
    double AudibleSeconds() const noexcept { return audibleSeconds_; }

private:
    int plays_ = 0;
    int stops_ = 0;
    double audibleSeconds_ = 0;
};

class AudioSystem {
public:
    explicit AudioSystem(std::shared_ptr<IAudioDevice> device = nullptr);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    // A new source on this system (it must not outlive the system).
    std::shared_ptr<AudioSource> CreateSource();

    AudioMixer& MusicMixer() noexcept { return *music_; }
    AudioMixer& SoundMixer() noexcept { return *sound_; }
    AudioMixerGroup& MusicGroup() { return music_->Group(); }
    AudioMixerGroup& SoundGroup() { return sound_->Group(); }
    // A further mixer exposing "Volume".
    AudioMixer& CreateMixer(const std::string& name);

    // The global pause: every source holds its place until it is cleared.
    bool Paused() const noexcept { return paused_; }
    void SetPaused(bool paused) noexcept { paused_ = paused; }
    IAudioDevice& Device() noexcept { return *device_; }

    void Update(float unscaledDeltaSeconds);

private:
    friend class AudioSource;
    std::shared_ptr<IAudioDevice> device_;
    std::unique_ptr<AudioMixer> music_;
    std::unique_ptr<AudioMixer> sound_;
    std::vector<std::unique_ptr<AudioMixer>> extra_;
    std::vector<std::weak_ptr<AudioSource>> sources_;
    bool paused_ = false;
};

} // namespace Corvella::Engine
