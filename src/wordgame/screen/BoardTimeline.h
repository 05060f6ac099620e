#pragma once

// The engine's timeline player as the board's effects use it: a timeline with a frame rate that is played
// from its start. This stand-in plays its animator's default state (when it has one) and counts the plays;
// the effect's own timing is kept by the board cell from the frame rate.

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"

#include <cstdint>

namespace Corvella::Tillora {

class BoardTimeline : public Engine::Behaviour {
public:
    BoardTimeline() = default;
    BoardTimeline(const BoardTimeline& other)
        : Behaviour(other), frameRate(other.frameRate), animator(other.animator) {}

    // Frames per second of the timeline.
    float frameRate = 30;
    Engine::ObjectPtr<Engine::AnimatorComponent> animator;

    float FrameRate() const noexcept { return frameRate; }
    void Play() {
        ++plays_;
        if (Engine::AnimatorComponent* a = animator.Get()) {
            a->GetAnimator().Rebind();
        }
    }
    std::int32_t Plays() const noexcept { return plays_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override { animator.Reset(map.Remap(animator.Get())); }

private:
    std::int32_t plays_ = 0;
};

} // namespace Corvella::Tillora
