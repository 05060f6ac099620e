#pragma once

// Short scale pulses of a transform on the engine's tweens (game time): a reaction swell, a dip, a pop-in, a
// pop-out and an endless idle pulse. Each is one sequence aimed at the transform (so that killing the
// transform's tweens stops it) and is returned to the caller.

#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace Corvella::Widgets {

struct AnimationsUtils {
    // From the current local scale s to s x factor in time x 0.5 (in-sine), back to s in time x 0.4 (out-sine).
    static Engine::Sequence AnimateReaction(Engine::Transform& target, float time, float extremumScaleFactor);
    // A dip: to 0.85 s in time x 0.66, back to s in time x 0.44, then onComplete.
    static Engine::Sequence PlayReactionAnimation(Engine::Transform& mover, float time,
                                                  std::function<void()> onComplete = nullptr);
    // A pop-in: after startDelay, uniformly to 1.15 x finalScale in time x 0.66, to finalScale in time x 0.44,
    // then onComplete.
    static Engine::Sequence PlayScalarShow(Engine::Transform& mover, float time, float finalScale = 1,
                                           float startDelay = 0, std::function<void()> onComplete = nullptr);
    // A pop-out: kills the mover's running tweens; after startDelay, uniformly to 1.1 x its local scale x in
    // time x 0.44, to 0 in time x 0.66, then onComplete.
    static Engine::Sequence PlayScalarHide(Engine::Transform& mover, float time, float startDelay = 0,
                                           std::function<void()> onComplete = nullptr);
    // Kills the target's tweens; then from s to s x multiplier in `duration` and back, without end (in-out-sine).
    static Engine::Sequence PlayIdleScaleAnimation(Engine::Transform& target, float scaleMultiplier, float duration);
};

} // namespace Corvella::Widgets
