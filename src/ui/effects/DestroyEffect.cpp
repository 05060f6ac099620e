/*
 * Schedules the destruction of a scene object, or requests it directly through OnComplete, and
 * reports an unset target in IsValid.
 */
#include "ui/effects/DestroyEffect.h"

#include "platform/engine/Debug.h"
#include "platform/tween/TweenManager.h"

namespace Corvella::Effects {

void DestroyEffect::Play() {
    BaseEffect::Play();
    // Not held; it reaches only the object to destroy, which it checks.
    Engine::ObjectPtr<Engine::GameObject> root = rootGo;
    // The lambda has its own copy of the target handle, so it does not need this effect to exist
    // by then, and a target assigned later is not picked up.
    Tweens().DelayedCall(
        Duration(),
        [root] {
            if (Engine::GameObject* go = root.Get()) {
                Engine::Object::Destroy(go);
            }
        },
        false);
}

void DestroyEffect::OnComplete() {
    if (Engine::GameObject* go = rootGo.Get()) {
        Engine::Object::Destroy(go);
    }
}

bool DestroyEffect::IsValid(const std::string& sender) {
    (void)sender;
    if (rootGo) {
        return true;
    }
    Engine::Debug::LogWarning(std::string(EffectLog::Error) + ClassName() + " _rootGo is NULL", this);
    return false;
}

} // namespace Corvella::Effects
