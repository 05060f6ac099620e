#pragma once

// The farm's pointing hand: shown or hidden through its effects (either may be missing).

#include <functional>

namespace Corvella::Story {

class HandAnimations {
public:
    std::function<void()> ShowEffect;
    std::function<void()> HideEffect;

    bool Enabled() const noexcept { return enabled_; }
    // Plays the show effect unless the hand is shown already.
    void Show();
    // Plays the hide effect when the hand is shown.
    void Hide();

private:
    bool enabled_ = false;
};

} // namespace Corvella::Story
