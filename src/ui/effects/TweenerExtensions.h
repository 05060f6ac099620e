#pragma once

// The effects' two helpers over the tween library: stopping a tween only while it is active, and chaining
// effects in a sequence.

#include "platform/tween/Tween.h"

namespace Corvella::Effects {

class BaseEffect;

struct TweenerExtensions {
    // Kills the tween when it exists and is active (completing it first with `complete`), and forgets the
    // handle; a finished or missing tween is ignored.
    static void KillAndClear(Engine::Tween& tween, bool complete = false);
    // Appends to `sequence` a call that plays `effect` and an interval of its Delay() + Duration(), and
    // interrupts the effect when the sequence is killed. Without an effect: a warning, and the sequence is
    // returned unchanged.
    static Engine::Sequence& Append(Engine::Sequence& sequence, BaseEffect* effect);
};

} // namespace Corvella::Effects
