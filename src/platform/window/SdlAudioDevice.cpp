/*
 * Plays WAV clips for audio sources: clips are decoded once into stereo float samples and cached
 * by path, each playing source has a voice, and Render sums the voices into the output. Mix grants
 * a voice frames to play and Render spends them, so a voice falls quiet when Mix is no longer
 * called for it. Render runs on SDL's audio thread when an output is open, so the voices are
 * shared between threads and guarded by mutex_. The clip cache and the counters are outside that
 * lock and must not be touched from Render.
 */
#include "platform/window/SdlAudioDevice.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace Corvella::Engine::Window {

namespace {

// Least significant byte first, as WAV stores its numbers: the bytes 10 01 00 00 (hex) give 0x110,
// which is 272. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended. The
// caller makes sure that four bytes are there.
std::uint32_t ReadU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

void WriteU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The bytes of a WAV file with every chunk length that runs past the end of the file cut to what is there.
// SDL takes memory for what a chunk claims before reading it, so a damaged header of a few bytes could ask for
// gigabytes; a file cut short still plays what it holds.
std::string ReadWavFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return bytes; // SDL refuses it
    }
    // Checks the length stored at `at` against the bytes from `body` to the end of the file, and
    // returns false when it had to cut it. `body` must not lie past the end, or the subtraction
    // would wrap; both callers have checked that.
    const auto fits = [&](std::size_t at, std::size_t body) {
        const std::uint64_t available = bytes.size() - body;
        if (ReadU32(bytes, at) > available) {
            WriteU32(bytes, at, static_cast<std::uint32_t>(std::min<std::uint64_t>(available, UINT32_MAX)));
            return false;
        }
        return true;
    };
    // The outer length counts from byte 8. The result is not needed, as the chunks inside are
    // walked either way.
    fits(4, 8);
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        // A chunk that was cut now reaches the end of the file, so no other can follow it.
        if (!fits(at + 4, at + 8)) {
            break;
        }
        const std::uint64_t size = ReadU32(bytes, at + 4);
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 6 = 14.
        at += 8 + static_cast<std::size_t>(size + size % 2);
    }
    return bytes;
}

// SDL_LoadWAV on the file's bytes as ReadWavFile gives them.
bool LoadWav(const std::filesystem::path& file, SDL_AudioSpec& spec, Uint8*& buffer, Uint32& length) {
    const std::string bytes = ReadWavFile(file);
    // SDL takes the size of the memory stream as an int, so a larger file would not survive the
    // cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        SDL_SetError("the file is too large");
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has SDL close the stream, on failure too. The samples come in a buffer of SDL's own,
    // which the caller frees with SDL_FreeWAV, so `bytes` may go when this returns.
    return stream != nullptr && SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length) != nullptr;
}

} // namespace

// A negative lead becomes 0 and one that is not finite the default. When opening fails the object
// stays usable, but with mixes_ false: plays, stops and audible time are still counted, and no
// voices are kept.
SdlAudioDevice::SdlAudioDevice(bool openOutput, float leadSeconds)
    : lead_(std::isfinite(leadSeconds) ? std::max(0.0f, leadSeconds) : DefaultLeadSeconds) {
    if (!openOutput) {
        mixes_ = true;
        return;
    }
    try {
        audio_ = std::make_unique<SdlLibraries>(SDL_INIT_AUDIO);
    } catch (const Exception& error) {
        Debug::LogWarning(std::string("No sound: ") + error.what());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    // No deviation from the wanted format is allowed, so SDL converts for the hardware itself and
    // Render can rely on stereo floats at SampleRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        Debug::LogWarning("No sound: the audio device could not be opened: " + SdlLibraries::LastError());
        audio_.reset();
        return;
    }
    mixes_ = true;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Has to happen in the destructor's body: the callback uses the mutex and the voices, which
    // are destroyed after it.
    if (device_ != 0) {
        // Waits for the audio thread to leave the callback.
        SDL_CloseAudioDevice(device_);
    }
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    // A stereo frame is two floats, 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    static_cast<SdlAudioDevice*>(self)->Render(reinterpret_cast<float*>(stream),
                                               bytes / static_cast<int>(2 * sizeof(float)));
}

std::size_t SdlAudioDevice::Voices() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

// Gives null for a clip that cannot be played. That null is cached as well, so a bad file is read
// and warned about only once; a file changed on disk later is not read again.
std::shared_ptr<const SdlAudioDevice::Samples> SdlAudioDevice::Load(const std::filesystem::path& file) {
    if (const auto it = clips_.find(file); it != clips_.end()) {
        return it->second;
    }
    std::shared_ptr<const Samples> samples;
    const std::string extension = AsciiText::ToLower(file.extension().string());
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (extension != ".wav") {
        Debug::LogWarning("The sound '" + file.string() + "' plays silently: only WAV files are played.");
    } else if (!LoadWav(file, spec, buffer, length)) {
        Debug::LogWarning("The sound '" + file.string() + "' plays silently: " + SdlLibraries::LastError());
    } else {
        SDL_AudioCVT convert{};
        if (length == 0) {
            // No samples: the clip plays silently.
        } else if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, SampleRate) <
                   0) {
            Debug::LogWarning("The sound '" + file.string() + "' plays silently: " + SdlLibraries::LastError());
        } else {
            // SDL converts in place and may need more room on the way than the input takes, so the
            // buffer is len_mult times as long.
            std::vector<Uint8> bytes(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult));
            std::memcpy(bytes.data(), buffer, length);
            convert.buf = bytes.data();
            convert.len = static_cast<int>(length);
            if (convert.needed == 0 || SDL_ConvertAudio(&convert) == 0) {
                // When nothing needs converting SDL_ConvertAudio is skipped, and the size is that
                // of the input.
                const std::size_t size = convert.needed == 0 ? length : static_cast<std::size_t>(convert.len_cvt);
                // Rounds down to whole stereo frames: 20 bytes are 5 floats, of which 4 are kept.
                // Render reads samples in pairs and relies on this.
                auto floats = std::make_shared<Samples>(size / sizeof(float) / 2 * 2);
                if (!floats->empty()) {
                    std::memcpy(floats->data(), bytes.data(), floats->size() * sizeof(float));
                }
                samples = std::move(floats);
            } else {
                Debug::LogWarning("The sound '" + file.string() + "' plays silently: " + SdlLibraries::LastError());
            }
        }
        SDL_FreeWAV(buffer);
    }
    clips_.emplace(file, samples);
    return samples;
}

bool SdlAudioDevice::Start(const AudioSource& source) {
    const auto& clip = source.Clip();
    if (!mixes_ || !clip || clip->file.empty()) {
        return false;
    }
    // Done before the lock is taken, so the audio thread does not wait for file reading and
    // conversion.
    std::shared_ptr<const Samples> samples = Load(clip->file);
    if (!samples || samples->empty()) {
        return false;
    }
    Voice voice;
    voice.samples = std::move(samples);
    voice.position = static_cast<double>(source.Time()) * SampleRate;
    voice.speed = std::abs(source.Pitch());
    voice.loop = source.Loop();
    voice.gain = source.EffectiveVolume();
    // The lead is time of output, so it is scaled by the speed: 0.05 s is 2400 clip frames at
    // speed 1 and 4800 at speed 2.
    voice.granted = static_cast<double>(lead_) * SampleRate * voice.speed;
    std::lock_guard lock(mutex_);
    voices_[&source] = std::move(voice);
    return true;
}

void SdlAudioDevice::OnPlay(const AudioSource& source) {
    ++plays_;
    Start(source);
}

void SdlAudioDevice::OnStop(const AudioSource& source) {
    ++stops_;
    std::lock_guard lock(mutex_);
    voices_.erase(&source);
}

void SdlAudioDevice::Mix(const AudioSource& source, float gain, float seconds) {
    if (gain > 0.0f) {
        audibleSeconds_ += seconds;
    }
    if (!mixes_) {
        return;
    }
    bool known = false;
    {
        // The lock is held only for the lookup, because Start takes the same mutex, which is not
        // recursive.
        std::lock_guard lock(mutex_);
        known = voices_.contains(&source);
    }
    // A voice dropped while its source was quiet starts again where the source is.
    if (!known && !Start(source)) {
        return;
    }
    std::lock_guard lock(mutex_);
    Voice& voice = voices_[&source];
    voice.gain = std::isfinite(gain) ? std::max(0.0f, gain) : 0.0f;
    voice.speed = std::abs(source.Pitch());
    voice.loop = source.Loop();
    // Counted in clip frames like the position: a frame of 1/60 s grants 800 at speed 1 and 1600
    // at speed 2.
    voice.granted += static_cast<double>(std::max(0.0f, seconds)) * SampleRate * voice.speed;
    // Keep to the source's time when it was moved (a seek), allowing for the lead.
    const double length = static_cast<double>(voice.samples->size() / 2);
    const double wanted = static_cast<double>(source.Time()) * SampleRate;
    double apart = std::abs(voice.position - wanted);
    // On a loop the distance is taken the shorter way round: in a clip of 48000 frames, positions
    // 47500 and 500 are 1000 apart, not 47000. Without this each wrap would look like a seek.
    if (voice.loop && length > 0.0) {
        apart = std::min(apart, length - std::fmod(apart, length));
    }
    // Smaller differences are left alone, since each correction is an audible jump. With the
    // default lead the limit is 12000 + 2400 = 14400 frames, or 0.3 s.
    if (apart > 0.25 * SampleRate + static_cast<double>(lead_) * SampleRate) {
        voice.position = wanted;
    }
}

void SdlAudioDevice::Render(float* out, int frames) {
    // Voices are added to the buffer, so it must start as silence; it also stays silent where no
    // voice plays.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        const Samples& samples = *voice.samples;
        const double length = static_cast<double>(samples.size() / 2);
        bool finished = false;
        int played = 0;
        for (; played < frames && voice.granted > 0.0; ++played) {
            if (voice.position >= length) {
                if (!voice.loop || length <= 0.0) {
                    finished = true;
                    break;
                }
                // The remainder keeps the fraction of a frame, and also brings back a position
                // that a seek has put several lengths ahead.
                voice.position = std::fmod(voice.position, length);
            }
            // Takes the frame at or before the position without interpolating: 10.6 reads samples
            // 20 and 21.
            const auto at = static_cast<std::size_t>(voice.position) * 2;
            out[played * 2] += samples[at] * voice.gain;
            out[played * 2 + 1] += samples[at + 1] * voice.gain;
            // At speed 0 the position stands still, but one granted frame is still spent for each
            // output frame, so what is left of the grant runs out.
            voice.position += voice.speed > 0.0f ? voice.speed : 0.0;
            voice.granted -= voice.speed > 0.0f ? voice.speed : 1.0;
        }
        // Adds up the output frames the voice left unfilled; one buffer filled to the end sets it
        // back to 0. The voice is dropped beyond 96000 such frames, 2 s.
        voice.idle = played < frames ? voice.idle + (frames - played) : 0.0;
        if (finished || voice.idle > static_cast<double>(IdleSeconds) * SampleRate) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // Clamped once all voices are summed: 0.8 and 0.7 together give 1.5, which goes out as 1.
    for (int i = 0; i < frames * 2; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace Corvella::Engine::Window
