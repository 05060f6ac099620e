#pragma once

// The audio stand-in's output through SDL's audio device. The audio system keeps its own time as it always
// does; this device plays the samples of WAV clips alongside: a voice per playing source, mixed on SDL's audio
// thread at the gain the system reports each frame. A voice plays only as far as the system has advanced its
// source (plus a short lead, so that the output does not run dry between frames): a paused source, the global
// pause or a stalled game fall silent within the lead, and a source that is stopped falls silent at once.
//
// When no output device can be opened (or none is asked for) nothing is heard and the system's timing goes on
// as with the silent device. Clips in other formats than WAV play silently.

#include "platform/audio/AudioSystem.h"
#include "platform/window/SdlLibraries.h"

#include <SDL_audio.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Corvella::Engine::Window {

class SdlAudioDevice final : public IAudioDevice {
public:
    static constexpr int SampleRate = 48000;
    static constexpr float DefaultLeadSeconds = 0.05f;
    // A voice that has had nothing to play for this long is dropped (its source went away without a stop).
    static constexpr float IdleSeconds = 2.0f;

    // `openOutput` false never opens SDL's device (Render is then driven by the caller).
    explicit SdlAudioDevice(bool openOutput = true, float leadSeconds = DefaultLeadSeconds);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOutputOpen() const noexcept { return device_ != 0; }

    void OnPlay(const AudioSource& source) override;
    void OnStop(const AudioSource& source) override;
    void Mix(const AudioSource& source, float gain, float seconds) override;

    // Mixes the next `frames` frames of interleaved stereo at SampleRate into `out` (what SDL's audio thread
    // calls).
    void Render(float* out, int frames);

    int Plays() const noexcept { return plays_; }
    int Stops() const noexcept { return stops_; }
    double AudibleSeconds() const noexcept { return audibleSeconds_; }
    std::size_t Voices() const;

private:
    using Samples = std::vector<float>;
    struct Voice {
        std::shared_ptr<const Samples> samples;
        // In frames of the clip at SampleRate.
        double position = 0.0;
        // Frames of the clip the voice may still play.
        double granted = 0.0;
        double idle = 0.0;
        float gain = 0.0f;
        float speed = 1.0f;
        bool loop = false;
    };

    static void Callback(void* self, Uint8* stream, int bytes);
    std::shared_ptr<const Samples> Load(const std::filesystem::path& file);
    // Starts (or restarts) the voice of a source at its time; false when its clip has no samples.
    bool Start(const AudioSource& source);

    std::unique_ptr<SdlLibraries> audio_;
    SDL_AudioDeviceID device_ = 0;
    // Voices are kept (an output is open, or the caller renders).
    bool mixes_ = false;
    float lead_;
    mutable std::mutex mutex_;
    std::map<const AudioSource*, Voice> voices_;
    std::map<std::filesystem::path, std::shared_ptr<const Samples>> clips_;
    int plays_ = 0;
    int stops_ = 0;
    double audibleSeconds_ = 0.0;
};

} // namespace Corvella::Engine::Window
