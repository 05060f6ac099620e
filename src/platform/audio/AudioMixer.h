#pragma once

// Mixers and their groups. A mixer holds named exposed parameters (floats); a group belongs to one mixer and
// is what a source outputs to. A group's gain is its mixer's "Volume" in dB, turned into a linear factor.

#include <memory>
#include <string>
#include <unordered_map>

namespace Corvella::Engine {

struct AudioDecibels {
    static constexpr float Silence = -80;
    static constexpr float Max = 20;
    // 0 (and below 0.0001) gives -80 dB; 1 gives 0 dB. Results are clamped to -80..20.
    static float LinearToDb(float linear);
    // -80 dB and below give 0; 0 dB gives 1.
    static float DbToLinear(float decibels);
};

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, AudioMixer& mixer) : name_(std::move(name)), mixer_(&mixer) {}
    const std::string& Name() const noexcept { return name_; }
    AudioMixer& Mixer() const noexcept { return *mixer_; }
    // The linear factor of the mixer's "Volume" (1 when the mixer does not expose it).
    float Gain() const;

private:
    std::string name_;
    AudioMixer* mixer_;
};

class AudioMixer {
public:
    explicit AudioMixer(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const noexcept { return name_; }
    // Makes a parameter settable, with its start value.
    void Expose(const std::string& parameter, float value);
    // False when the parameter is not exposed. "Volume" is clamped to -80..20 dB.
    bool SetFloat(const std::string& parameter, float value);
    bool GetFloat(const std::string& parameter, float& value) const;
    bool ClearFloat(const std::string& parameter); // back to its exposed start value

    // The group of that name, made on first use ("Master" by default).
    AudioMixerGroup& Group(const std::string& name = "Master");

    static constexpr const char* VolumeParameter = "Volume";

private:
    struct Parameter {
        float start = 0;
        float value = 0;
    };
    std::string name_;
    std::unordered_map<std::string, Parameter> parameters_;
    std::unordered_map<std::string, std::unique_ptr<AudioMixerGroup>> groups_;
};

} // namespace Corvella::Engine
