#pragma once

// The hand's loop along a path of positions: it slides along the path in 2 s (linear segments), then its
// trail goes off and it fades out over 0.5 s; 1.5 s after the slide ended it is back at the first position,
// fades in over 0.5 s and slides again, until it is stopped. Time is what the caller advances it by (the
// engine's frame time). Main thread only.

#include "platform/engine/Vector3.h"

#include <vector>

namespace Corvella::Story {

class TutorialHandPath {
public:
    static constexpr float MoveSeconds = 2.0f;
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float PauseSeconds = 1.5f;

    // Starts at the first position (an empty path starts nothing).
    void Start(std::vector<Engine::Vector3> path);
    void Stop();
    void Advance(float seconds);

    bool IsRunning() const noexcept { return running_; }
    bool IsMoving() const noexcept { return running_ && moving_; }
    bool TrailOn() const noexcept { return running_ && moving_; }
    Engine::Vector3 Position() const noexcept { return position_; }
    float Alpha() const noexcept { return alpha_; }
    // Slides begun since Start (the first one counts).
    int Loops() const noexcept { return loops_; }
    const std::vector<Engine::Vector3>& Path() const noexcept { return path_; }

private:
    void Place();

    std::vector<Engine::Vector3> path_;
    bool running_ = false;
    bool moving_ = false;
    // Seconds into the slide, or into the pause after it.
    float elapsed_ = 0.0f;
    // Seconds since the current fade began (fade in at a slide's start, fade out at its end).
    float fade_ = 0.0f;
    Engine::Vector3 position_;
    float alpha_ = 1.0f;
    int loops_ = 0;
};

} // namespace Corvella::Story
