/*
 * Plays one named state at a time and moves between states by transitions. Update starts the
 * default state when none is current, gives the transitions one chance, then adds the scaled step
 * to time_ and raises StateFinished for the pass ends it crosses. time_ holds seconds since the
 * start of the first pass and is not wrapped, while passesFinished_ holds how many pass ends are
 * already dealt with, so Play sets the two together.
 */
#include "platform/animation/Animator.h"

#include <cmath>

namespace Corvella::Engine {
namespace {
// Frame sums drift by a few ulps; a pass that is this close to its end has ended.
constexpr double EndTolerance = 1e-6;
} // namespace

// The first state added becomes the default unless one was set before. A negative or non-finite
// length is stored as 0, and such a clip ends on its first Update.
void Animator::AddState(const AnimationClip& clip, std::string stateName) {
    if (stateName.empty()) {
        stateName = clip.name;
    }
    if (default_.empty()) {
        default_ = stateName;
    }
    AnimationClip copy = clip;
    copy.length = std::isfinite(copy.length) ? std::max(0.0f, copy.length) : 0.0f;
    states_[stateName] = State{copy};
}

void Animator::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
}

void Animator::SetDefaultState(const std::string& stateName) {
    default_ = stateName;
}

bool Animator::Play(const std::string& stateName, float normalizedTime) {
    const auto it = states_.find(stateName);
    if (it == states_.end()) {
        return false;
    }
    current_ = stateName;
    // Starting at 2.5 in a looping 2 s clip gives time_ 5 and passesFinished_ 2, so the skipped
    // passes raise nothing and the next event reports pass 3.
    const double n = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
    time_ = n * it->second.clip.length;
    passesFinished_ = static_cast<std::int32_t>(std::floor(n + EndTolerance));
    return true;
}

bool Animator::HasState(const std::string& stateName) const {
    return states_.contains(stateName);
}

const Animator::State* Animator::Current() const {
    const auto it = states_.find(current_);
    return it == states_.end() ? nullptr : &it->second;
}

float Animator::NormalizedTime() const {
    const State* s = Current();
    // A clip without length counts as fully played, which avoids a division by zero and lets exit
    // times up to 1 pass.
    if (s == nullptr || s->clip.length <= 0) {
        return s == nullptr ? 0.0f : 1.0f;
    }
    return static_cast<float>(time_ / s->clip.length);
}

const AnimationClip* Animator::CurrentClip() const {
    const State* state = Current();
    return state != nullptr ? &state->clip : nullptr;
}

float Animator::CurrentClipLength() const {
    const State* s = Current();
    return s == nullptr ? 0.0f : s->clip.length;
}

void Animator::SetBool(const std::string& name, bool value) {
    auto& p = parameters_[name];
    p.value = value;
    // A trigger set through here becomes a plain bool, which transitions no longer use up.
    p.trigger = false;
}
bool Animator::GetBool(const std::string& name) const {
    const auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.value;
}
void Animator::SetTrigger(const std::string& name) {
    auto& p = parameters_[name];
    p.value = true;
    p.trigger = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (auto it = parameters_.find(name); it != parameters_.end() && it->second.trigger) {
        it->second.value = false;
    }
}
bool Animator::IsTriggerSet(const std::string& name) const {
    const auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.trigger && it->second.value;
}

void Animator::Rebind() {
    parameters_.clear();
    current_.clear();
    if (!default_.empty()) {
        Play(default_);
    }
}

// Transitions are tried in the order they were added, and the first one that passes every test is
// taken, so one call makes at most one switch.
bool Animator::TryTransition() {
    for (const auto& t : transitions_) {
        if (!t.from.empty() && t.from != current_) {
            continue;
        }
        if (t.to == current_ && t.from.empty()) {
            continue; // an any-state transition does not restart its own target
        }
        if (t.exitTime >= 0 && NormalizedTime() + EndTolerance < t.exitTime) {
            continue;
        }
        if (!t.parameter.empty()) {
            const auto it = parameters_.find(t.parameter);
            // A parameter that was never set reads as false, so a transition that wants false can
            // fire without it.
            const bool value = it != parameters_.end() && it->second.value;
            if (value != t.value) {
                continue;
            }
            if (it != parameters_.end() && it->second.trigger) {
                it->second.value = false; // a trigger is used up by the transition it fires
            }
        } else if (t.exitTime < 0) {
            continue;
        }
        return Play(t.to);
    }
    return false;
}

void Animator::Update(float deltaSeconds) {
    if (!enabled_) {
        return;
    }
    if (current_.empty() && !default_.empty()) {
        Play(default_);
    }
    TryTransition();
    const State* s = Current();
    if (s == nullptr || !std::isfinite(deltaSeconds)) {
        return;
    }
    const double length = s->clip.length;
    // A negative speed or delta gives a zero step; time never runs backwards.
    const double step = std::max(0.0, static_cast<double>(deltaSeconds) * speed_);
    if (!s->clip.loop && passesFinished_ >= 1) {
        return; // holds its last frame
    }
    time_ += step;
    // Copied because a handler may call Play, which overwrites current_ while the event is still
    // using the name.
    const std::string name = current_;
    if (length <= 0) {
        if (passesFinished_ == 0) {
            passesFinished_ = 1;
            StateFinished.Raise(name, 1);
        }
        return;
    }
    // With a length of 0.5 and time_ at 1.6 the quotient is 3.2, so three passes have ended, and
    // those not yet counted are raised one by one.
    const auto passes = static_cast<std::int32_t>(std::floor(time_ / length + EndTolerance));
    const bool loop = s->clip.loop;
    while (passesFinished_ < passes) {
        ++passesFinished_;
        const std::int32_t pass = passesFinished_;
        if (!loop) {
            time_ = length;
        }
        StateFinished.Raise(name, pass);
        if (current_ != name || !loop || passesFinished_ < pass) {
            break; // a handler switched or restarted the state, or a one-shot clip has ended
        }
    }
}

} // namespace Corvella::Engine
