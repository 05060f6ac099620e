#pragma once

// ParticleSystem: emits `EmissionRate` particles per second while it plays (for `Duration` seconds, again and
// again when looping), each living `StartLifetime` seconds, up to `MaxParticles` at once. Stop ends the
// emission and lets live particles run out (or clears them); Clear removes live particles only.

#include <cstdint>
#include <vector>

namespace Corvella::Engine {

struct ParticleColor {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(const ParticleColor&, const ParticleColor&) = default;
};

enum class ParticleStopBehavior : std::int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem {
public:
    explicit ParticleSystem(std::int32_t maxParticles = 1000);

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause() { paused_ = true; }
    void Clear();
    // Emits `count` particles at once (within the limit), also while stopped.
    void Emit(std::int32_t count);
    void Update(float deltaSeconds);

    // Playing: emitting, or paused while emitting, or stopped with live particles left.
    bool IsPlaying() const noexcept { return (emitting_ || AliveCount() > 0) && !paused_; }
    bool IsEmitting() const noexcept { return emitting_; }
    bool IsPaused() const noexcept { return paused_; }
    bool IsAlive() const noexcept { return emitting_ || AliveCount() > 0; }
    std::int32_t AliveCount() const noexcept { return static_cast<std::int32_t>(ages_.size()); }
    // Seconds since the current emission cycle began.
    float Time() const noexcept { return static_cast<float>(time_); }

    ParticleColor StartColor() const noexcept { return startColor_; }
    void SetStartColor(ParticleColor color) noexcept { startColor_ = color; }
    float EmissionRate() const noexcept { return rate_; }
    void SetEmissionRate(float perSecond) noexcept;
    float StartLifetime() const noexcept { return lifetime_; }
    void SetStartLifetime(float seconds) noexcept;
    float Duration() const noexcept { return duration_; }
    void SetDuration(float seconds) noexcept;
    bool Loop() const noexcept { return loop_; }
    void SetLoop(bool loop) noexcept { loop_ = loop; }
    std::int32_t MaxParticles() const noexcept { return max_; }
    bool PlayOnAwake() const noexcept { return playOnAwake_; }
    void SetPlayOnAwake(bool value) noexcept { playOnAwake_ = value; }

private:
    std::vector<float> ages_;
    ParticleColor startColor_;
    float rate_ = 10;
    float lifetime_ = 1;
    float duration_ = 1;
    std::int32_t max_;
    double time_ = 0;
    double pending_ = 0; // fraction of a particle owed to the emission
    bool emitting_ = false;
    bool paused_ = false;
    bool loop_ = true;
    bool playOnAwake_ = true;
};

} // namespace Corvella::Engine
