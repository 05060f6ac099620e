#include "ui/effects/TweenerExtensions.h"

#include "platform/engine/Debug.h"
#include "ui/effects/BaseEffect.h"

namespace Corvella::Effects {

void TweenerExtensions::KillAndClear(Engine::Tween& tween, bool complete) {
    // The handle is forgotten first: what the kill's callbacks run (a completion that plays the effect again,
    // say) finds it empty, and a tween they store in it stays there.
    Engine::Tween taken = tween;
    tween = Engine::Tween{};
    if (taken.IsActive()) {
        taken.Kill(complete);
    }
}

Engine::Sequence& TweenerExtensions::Append(Engine::Sequence& sequence, BaseEffect* effect) {
    if (effect == nullptr || !effect->IsAlive()) {
        Engine::Debug::LogWarning("Not set an instance of an Effect to append to the Tweener sequence! Skipping...");
        return sequence;
    }
    Engine::ObjectPtr<BaseEffect> target(effect);
    sequence.AppendCallback([target] {
        if (BaseEffect* e = target.Get()) {
            e->Play();
        }
    });
    sequence.AppendInterval(effect->Delay() + effect->Duration());
    sequence.AddOnKill([target] {
        if (BaseEffect* e = target.Get()) {
            e->Interrupting();
        }
    });
    return sequence;
}

} // namespace Corvella::Effects
