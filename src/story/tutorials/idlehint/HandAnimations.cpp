/*
 * Turns repeated calls into single effects: the flag flips before the effect runs, even when no
 * effect is set.
 */
#include "story/tutorials/idlehint/HandAnimations.h"

namespace Corvella::Story {

void HandAnimations::Show() {
    if (enabled_) {
        return;
    }
    enabled_ = true;
    if (ShowEffect) {
        ShowEffect();
    }
}

void HandAnimations::Hide() {
    if (!enabled_) {
        return;
    }
    enabled_ = false;
    if (HideEffect) {
        HideEffect();
    }
}

} // namespace Corvella::Story
