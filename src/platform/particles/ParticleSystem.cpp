/*
 * Simulates particles as a list of ages that Update advances, prunes and adds to. Play and Stop
 * switch emission and reset its clock, and Emit adds nothing beyond max_.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Engine {
namespace {
float NonNegative(float v) {
    return std::isfinite(v) ? std::max(0.0f, v) : 0.0f;
}
} // namespace

ParticleSystem::ParticleSystem(std::int32_t maxParticles) : max_(std::max(0, maxParticles)) {
    ages_.reserve(static_cast<std::size_t>(max_));
}

void ParticleSystem::SetEmissionRate(float perSecond) noexcept {
    rate_ = NonNegative(perSecond);
}
void ParticleSystem::SetStartLifetime(float seconds) noexcept {
    lifetime_ = NonNegative(seconds);
}
void ParticleSystem::SetDuration(float seconds) noexcept {
    duration_ = NonNegative(seconds);
}

void ParticleSystem::Play() {
    // Resuming keeps the clock and the pending fraction; a start from the stopped state resets
    // both.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (!emitting_) {
        emitting_ = true;
        time_ = 0;
        pending_ = 0;
    }
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    emitting_ = false;
    paused_ = false;
    pending_ = 0;
    time_ = 0;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    ages_.clear();
}

void ParticleSystem::Emit(std::int32_t count) {
    for (std::int32_t i = 0; i < count && AliveCount() < max_; ++i) {
        ages_.push_back(0);
    }
}

void ParticleSystem::Update(float deltaSeconds) {
    if (paused_ || !std::isfinite(deltaSeconds) || deltaSeconds <= 0) {
        return;
    }
    const float dt = deltaSeconds;
    for (float& age : ages_) {
        age += dt;
    }
    // Expiry runs before emission, so freed places can be filled in the same update.
    std::erase_if(ages_, [this](float age) { return age >= lifetime_; });
    if (!emitting_) {
        return;
    }
    double emitTime = dt;
    // A run that does not loop emits only up to its end: duration 1, time 0.9 and a step of 0.3
    // leave 0.1 seconds.
    if (!loop_ && time_ + dt >= duration_) {
        emitTime = std::max(0.0, duration_ - time_);
    }
    time_ += dt;
    pending_ += emitTime * rate_;
    // The fraction carries over: rate 10 at steps of 0.25 gives 2, then 3. The small bias keeps
    // rounding just under a whole number from delaying a particle.
    const auto whole = static_cast<std::int32_t>(std::floor(pending_ + 1e-9));
    pending_ -= whole;
    Emit(whole);
    if (time_ >= duration_) {
        if (loop_ && duration_ > 0) {
            // Keeps the overshoot: time 2.25 with duration 1 goes on from 0.25.
            time_ = std::fmod(time_, static_cast<double>(duration_));
        } else {
            emitting_ = false;
            time_ = 0;
        }
    }
}

} // namespace Corvella::Engine
