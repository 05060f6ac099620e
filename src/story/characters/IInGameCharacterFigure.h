#pragma once

// A placed in-level character figure as its components reach it: whether it is on screen and ready to
// animate, its animations' lengths, the animation player's track 0, and its removal.

#include <optional>
#include <string>

namespace Corvella::Story {

class IInGameCharacterFigure {
public:
    virtual ~IInGameCharacterFigure() = default;
    // The figure's object exists and is active, and its animation view and skeleton data are ready.
    virtual bool IsReadyToAnimate() const = 0;
    // The length of the skeleton's animation of that name; none when the figure has no skeleton data or no
    // such animation.
    virtual std::optional<float> AnimationDuration(const std::string& name) const = 0;
    // Puts the animation on track 0 and applies it at once, so that the new pose shows in the same frame.
    virtual void PlayAnimation(const std::string& name, bool looped) = 0;
    // Releases the figure's load handle (the figure itself stays).
    virtual void Release() = 0;
    // Takes the figure off the screen for good.
    virtual void Remove() = 0;
};

} // namespace Corvella::Story
