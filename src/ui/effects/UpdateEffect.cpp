/*
 * Uses a tween purely as a clock: the value of progress_ is never read, and the tween's update and
 * completion callbacks both call Replay. Playing again kills the running tween and starts the full
 * time anew.
 */
#include "ui/effects/UpdateEffect.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

void UpdateEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, updateEffect);
}

void UpdateEffect::Play() {
    // Replaying itself would restart its own tween from within each update.
    if (updateEffect.Get() == this) {
        return;
    }
    BaseEffect::Play();
    TweenerExtensions::KillAndClear(tweenDo_);
    progress_ = 0;
    Engine::ObjectPtr<UpdateEffect> self(this);
    auto replay = [self] {
        if (UpdateEffect* e = self.Get()) {
            e->Replay();
        }
    };
    // Advanced on the engine's fixed time step, not per rendered frame.
    tweenDo_ = Engine::EngineTweens::FixedManager().To(progress_, 1.0f, Duration());
    tweenDo_.OnUpdate(replay).OnComplete(replay);
}

void UpdateEffect::Replay() {
    // Looked up at every step, so a target that is gone or unset is skipped.
    if (BaseEffect* effect = updateEffect.Get()) {
        effect->Play();
    }
}

void UpdateEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenDo_);
}

} // namespace Corvella::Effects
