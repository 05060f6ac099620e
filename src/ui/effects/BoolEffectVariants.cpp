/*
 * Chooses one of two effects by a flag, interrupts the other at once and starts the chosen one
 * through a short delayed call. Play() forwards its configured flag to Play(bool). The completion
 * follows this component's own delay and duration; the lengths of the variants play no part in it.
 */
#include "ui/effects/BoolEffectVariants.h"

#include "platform/engine/Debug.h"
#include "platform/tween/TweenManager.h"

namespace Corvella::Effects {

void BoolEffectVariants::OnCloned(const Engine::CloneMap& map) {
    trueEffect.Reset(map.Remap(trueEffect.Get()));
    falseEffect.Reset(map.Remap(falseEffect.Get()));
}

void BoolEffectVariants::Play() {
    Play(debugBool);
}

void BoolEffectVariants::Play(bool forward) {
    BaseEffect::Play(forward);
    Engine::ObjectPtr<BaseEffect> chosen = forward ? trueEffect : falseEffect;
    BaseEffect* other = forward ? falseEffect.Get() : trueEffect.Get();
    // Interrupting before the wait lets the other variant settle first: an ActivateEffect, for
    // instance, switches its target off here, and a chosen variant with the same target acts after
    // that.
    if (interruptingStart && other != nullptr) {
        other->Interrupting();
    }
    // Not held: it plays the chosen variant only while that still exists.
    Tweens().DelayedCall(
        0.01f,
        [chosen] {
            if (BaseEffect* effect = chosen.Get()) {
                effect->Play();
            }
        },
        true);
}

bool BoolEffectVariants::IsValid(const std::string& sender) {
    (void)sender;
    if (!trueEffect) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + "BoolEffectVariants _trueEffect is NULL", this);
    }
    if (!falseEffect) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + "BoolEffectVariants _falseEffect is NULL", this);
    }
    return trueEffect && falseEffect;
}

} // namespace Corvella::Effects
