/*
 * Picks one of three effects from the two flags and plays it; `forced` has no influence on a
 * closed box.
 */
#include "store/views/AnimatedBox.h"

namespace Corvella::Tillora {

void AnimatedBox::PlayBoxAnimation(bool open, bool forced) {
    Effects::BaseEffect* effect = !open ? _closeIdle.Get() : forced ? _openIdle.Get() : _openAnimate.Get();
    if (effect != nullptr) {
        effect->Play();
    }
}

// A copy starts with the original's references; without remapping it would play the original's
// effects.
void AnimatedBox::OnCloned(const Engine::CloneMap& map) {
    _openIdle.Reset(map.Remap(_openIdle.Get()));
    _closeIdle.Reset(map.Remap(_closeIdle.Get()));
    _openAnimate.Reset(map.Remap(_openAnimate.Get()));
}

} // namespace Corvella::Tillora
