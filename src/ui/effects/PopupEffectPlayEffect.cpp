/*
 * Finds the popup, checks the operation name against the registry and only then schedules the
 * call, so a failed step leaves nothing pending.
 */
#include "ui/effects/PopupEffectPlayEffect.h"

#include "platform/engine/Debug.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectEnvironment.h"

namespace Corvella::Effects {

void PopupEffectPlayEffect::Play() {
    BaseEffect::Play();
    const EffectServices* services = EffectEnvironment::Current();
    popup_.Reset(services && services->popupManager ? services->popupManager->GetPopupByIdIfLoaded(popupID) : nullptr);
    if (!popup_) {
        return;
    }
    // `services` cannot be null here: without it popup_ was emptied and the method has returned.
    std::shared_ptr<const SceneOperationRegistry> registry = services->operations;
    if (!registry || !registry->IsRegistered(popupMethodName)) {
        Engine::Debug::LogWarning(
            "PopupEffectPlayEffect: \"" + popupMethodName + "\" is not an allowed popup operation; skipped", this);
        return;
    }
    // Handle, registry and name are captured by value, so the call needs neither this effect alive
    // nor its fields unchanged.
    Engine::ObjectPtr<Engine::Behaviour> popup = popup_;
    const std::string name = popupMethodName;
    Tweens().DelayedCall(
        delay,
        [popup, registry, name] {
            if (Engine::Behaviour* target = popup.Get()) {
                // A name the popup's type does not offer calls nothing.
                registry->TryInvoke(name, *target);
            }
        },
        false);
}

} // namespace Corvella::Effects
