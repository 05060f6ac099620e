#pragma once

// The level strategies that override EndTutorial raise their end event a second time once the overlay's
// disappear effect has run (disappearEffectTime + 0.05 s), as every in-game tutorial does.

#include "story/tutorials/AInGameTutorialStrategy.h"

namespace Corvella::Tillora {

struct DelayedTutorialEnd {
    static constexpr float ExtraSeconds = 0.05f;
    // Nothing without a delayed-call service; the strategy is held weakly until then.
    static void RaiseEndAgainLater(Story::AInGameTutorialStrategy& strategy);
};

} // namespace Corvella::Tillora
