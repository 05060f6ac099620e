/*
 * Sets the target's local scale in one step; playing without an argument passes on the stored
 * `flipp` setting.
 */
#include "ui/effects/FlippEffect.h"

#include "platform/engine/Debug.h"

namespace Corvella::Effects {

void FlippEffect::Play() {
    BaseEffect::Play();
    Play(flipp);
}

void FlippEffect::Play(bool forward) {
    BaseEffect::Play(forward);
    // Disabling the effect also comes through here, so an unset or destroyed target is simply
    // skipped.
    if (Engine::Transform* t = transfrom.Get()) {
        t->SetLocalScale(forward ? Engine::Vector3{-1, 1, 1} : Engine::Vector3{1, 1, 1});
    }
}

bool FlippEffect::IsValid(const std::string& sender) {
    (void)sender;
    if (transfrom) {
        return true;
    }
    Engine::Debug::LogWarning(std::string(EffectLog::Error) + ClassName() + " _transfrom is NULL", this);
    return false;
}

} // namespace Corvella::Effects
