/*
 * Forwards a play to the linked effect from either the enable or the disable hook, as `onDisable`
 * selects.
 */
#include "ui/effects/PlayOnEnableEffect.h"

namespace Corvella::Effects {

void PlayOnEnableEffect::Play() {
    BaseEffect::Play();
    if (BaseEffect* e = effect.Get()) {
        e->Play();
    }
}

void PlayOnEnableEffect::OnEnable() {
    if (!onDisable) {
        Play();
    }
}

void PlayOnEnableEffect::OnDisable() {
    if (onDisable) {
        Play();
    }
}

} // namespace Corvella::Effects
