#pragma once

// A highlight image on a tutorial target that fades in and out: on, the image is switched on and tweened to
// opaque white over `effectTime`; off, it is tweened to transparent and switched off at the end (unless it
// was switched on again meanwhile). The image starts off. Main thread only.

#include "platform/engine/Object.h"
#include "platform/ui/Image.h"

#include <functional>

namespace Corvella::Story {

class HighlightableTutorialObject {
public:
    // Tweens `image`'s alpha to `alpha` over `seconds`, then calls `done`; without it the change is at once.
    using AlphaTween =
        std::function<void(Engine::UI::Image& image, float alpha, float seconds, std::function<void()> done)>;

    Engine::UI::Image* highlightImage = nullptr;
    float effectTime = 0.5f;
    AlphaTween tween;

    // Switches the image off.
    void Start();
    void SetHighlight(bool isOn);
    bool IsObjectActive() const noexcept { return isObjectActive_; }

private:
    bool isObjectActive_ = false;
};

} // namespace Corvella::Story
