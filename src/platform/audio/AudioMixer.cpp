/*
 * Converts between linear levels and decibels, and keeps named float parameters per mixer. A group
 * stores no level of its own: its gain is worked out from its mixer's current volume parameter on
 * each call, so a change made through SetFloat is heard the next time a gain is asked for.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Engine {

float AudioDecibels::LinearToDb(float linear) {
    // Cuts off before the logarithm, which has no finite value at 0. A level of 0.5 passes and
    // gives about -6 dB.
    if (!std::isfinite(linear) || linear <= 0.0001f) {
        return Silence;
    }
    return std::clamp(20.0f * std::log10(linear), Silence, Max);
}

float AudioDecibels::DbToLinear(float decibels) {
    // Exactly -80 dB becomes true 0, not the 0.0001 the formula would give.
    if (!std::isfinite(decibels) || decibels <= Silence) {
        return 0;
    }
    return std::pow(10.0f, std::min(decibels, Max) / 20.0f);
}

float AudioMixerGroup::Gain() const {
    float db = 0;
    return mixer_->GetFloat(AudioMixer::VolumeParameter, db) ? AudioDecibels::DbToLinear(db) : 1.0f;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

void AudioMixer::Expose(const std::string& parameter, float value) {
    parameters_[parameter] = {value, value};
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    const auto it = parameters_.find(parameter);
    if (it == parameters_.end() || std::isnan(value)) {
        return false;
    }
    // An infinite volume passes the NaN check and ends at the nearer bound.
    if (parameter == VolumeParameter) {
        value = std::clamp(value, AudioDecibels::Silence, AudioDecibels::Max);
    }
    it->second.value = value;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    const auto it = parameters_.find(parameter);
    if (it == parameters_.end()) {
        return false;
    }
    value = it->second.value;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
    const auto it = parameters_.find(parameter);
    if (it == parameters_.end()) {
        return false;
    }
    it->second.value = it->second.start;
    return true;
}

AudioMixerGroup& AudioMixer::Group(const std::string& name) {
    // The heap-held group keeps its address when the map grows, so returned references stay valid.
    auto& group = groups_[name];
    if (!group) {
        group = std::make_unique<AudioMixerGroup>(name, *this);
    }
    return *group;
}

} // namespace Corvella::Engine
