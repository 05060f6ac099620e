/*
 * Animates a pointing hand as two alternating phases, a slide along the path and a pause at its
 * end. Advance moves the clocks and the opacity, and Place derives the position from them. Start
 * resets everything, while Stop leaves the last position and opacity readable.
 */
#include "story/tutorials/TutorialHandPath.h"

#include <algorithm>
#include <utility>

namespace Corvella::Story {

void TutorialHandPath::Start(std::vector<Engine::Vector3> path) {
    path_ = std::move(path);
    running_ = !path_.empty();
    moving_ = running_;
    elapsed_ = 0.0f;
    // The first slide shows the hand as it is (opaque): only the later ones fade in.
    fade_ = FadeSeconds;
    alpha_ = 1.0f;
    loops_ = running_ ? 1 : 0;
    Place();
}

void TutorialHandPath::Stop() {
    running_ = false;
    moving_ = false;
}

void TutorialHandPath::Advance(float seconds) {
    // A long frame is split at phase limits: Advance(4.0) right after Start spends 2.0 on the
    // slide, 1.5 on the pause and 0.5 on the second slide, a quarter of the way along.
    while (running_ && seconds > 0.0f) {
        const float limit = moving_ ? MoveSeconds : PauseSeconds;
        const float step = std::min(seconds, limit - elapsed_);
        elapsed_ += step;
        fade_ += step;
        seconds -= step;
        const float fade = std::clamp(fade_ / FadeSeconds, 0.0f, 1.0f);
        alpha_ = moving_ ? fade : 1.0f - fade;
        if (elapsed_ >= limit) {
            moving_ = !moving_;
            elapsed_ = 0.0f;
            fade_ = 0.0f;
            if (moving_) {
                ++loops_;
            }
        }
        Place();
        if (step <= 0.0f) {
            break;
        }
    }
}

void TutorialHandPath::Place() {
    if (path_.empty()) {
        return;
    }
    if (!moving_) {
        // Resting at the end of the slide until it starts over.
        position_ = path_.back();
        return;
    }
    if (path_.size() == 1) {
        position_ = path_.front();
        return;
    }
    // At an even speed along the whole path.
    float total = 0.0f;
    for (std::size_t i = 1; i < path_.size(); ++i) {
        total += Engine::Vector3::Distance(path_[i - 1], path_[i]);
    }
    // With segments 3 and 1 long, 1.75 s gives 3.5 of 4, which is halfway along the second.
    float along = std::clamp(elapsed_ / MoveSeconds, 0.0f, 1.0f) * total;
    for (std::size_t i = 1; i < path_.size(); ++i) {
        const float length = Engine::Vector3::Distance(path_[i - 1], path_[i]);
        // The last segment takes any rounding remainder; a zero-length one uses its end point,
        // avoiding a division by zero.
        if (along <= length || i + 1 == path_.size()) {
            position_ = length > 0.0f ? Engine::Vector3::Lerp(path_[i - 1], path_[i], std::min(along / length, 1.0f))
                                      : path_[i];
            return;
        }
        along -= length;
    }
}

} // namespace Corvella::Story
