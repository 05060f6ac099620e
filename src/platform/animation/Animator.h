#pragma once

// Animator: plays named states, each bound to a clip (frame rate and length), at a speed, with bool and trigger
// parameters that drive transitions between states. Raises StateFinished at the end of every pass of a state
// (once for a clip that does not loop, then it holds its last frame). Advanced by Update(deltaSeconds).

#include "framework/core/Event.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Engine {

struct AnimationClip {
    std::string name;
    float frameRate = 30;
    float length = 0; // seconds
    bool loop = false;
};

struct AnimatorTransition {
    std::string from; // empty: from any state
    std::string to;
    std::string parameter; // a bool or trigger parameter; empty: none (the transition waits only for exitTime)
    bool value = true;     // the bool value that allows it
    float exitTime = -1;   // normalized time of the source state before which it waits; negative: none
};

class Animator {
public:
    // Adds a state playing `clip`, named after the clip unless a name is given. Replaces a state of that name.
    void AddState(const AnimationClip& clip, std::string stateName = {});
    void AddTransition(AnimatorTransition transition);
    void SetDefaultState(const std::string& stateName);

    // Starts a state from the normalized time. False (and nothing changes) when there is no such state.
    bool Play(const std::string& stateName, float normalizedTime = 0);
    bool HasState(const std::string& stateName) const;
    const std::string& CurrentStateName() const noexcept { return current_; }
    bool IsInState(const std::string& stateName) const noexcept { return !current_.empty() && current_ == stateName; }
    // Passes played of the current state plus the part played of this one (1 = end of the first pass).
    float NormalizedTime() const;
    float CurrentClipLength() const;
    // The clip of the current state (null without one).
    const AnimationClip* CurrentClip() const;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    float Speed() const noexcept { return speed_; }
    void SetSpeed(float speed) noexcept { speed_ = speed; }
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }

    // Restarts the default state and clears the parameters.
    void Rebind();
    void Update(float deltaSeconds);

    // State name and the number of the pass that ended (1 for the first).
    Event<const std::string&, std::int32_t> StateFinished;

private:
    struct State {
        AnimationClip clip;
    };
    struct Parameter {
        bool value = false;
        bool trigger = false;
    };
    bool TryTransition();
    const State* Current() const;

    std::unordered_map<std::string, State> states_;
    std::vector<AnimatorTransition> transitions_;
    std::unordered_map<std::string, Parameter> parameters_;
    std::string current_;
    std::string default_;
    double time_ = 0;
    std::int32_t passesFinished_ = 0;
    float speed_ = 1;
    bool enabled_ = true;
};

} // namespace Corvella::Engine
