/*
 * Invokes the bound callbacks with this effect as argument, and remaps each binding's target when
 * the effect is cloned.
 */
#include "ui/effects/InvokeEventEffect.h"

namespace Corvella::Effects {

void InvokeEventEffect::Play() {
    BaseEffect::Play();
    InvokedEvent.Invoke(this);
}

void InvokeEventEffect::OnCloned(const Engine::CloneMap& map) {
    for (auto& binding : InvokedEvent.bindings) {
        binding.target.Reset(map.Remap(binding.target.Get()));
    }
}

} // namespace Corvella::Effects
