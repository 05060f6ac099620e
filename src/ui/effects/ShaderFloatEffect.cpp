#include "ui/effects/ShaderFloatEffect.h"

#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

void ShaderFloatEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, image);
}

void ShaderFloatEffect::Write() {
    if (Engine::UI::Image* target = material_.Get()) {
        target->SetFloat(floatName, progress);
    }
}

void ShaderFloatEffect::Start() {
    material_ = image;
    progress = startValue;
    Write();
    BaseEffect::Start();
}

void ShaderFloatEffect::Play() {
    BaseEffect::Play();
    progress = startValue;
    if (!material_) {
        return;
    }
    Write();
    Engine::ObjectPtr<ShaderFloatEffect> self(this);
    flowTween_ = Tweens().To<float>([self] { return self ? self->progress : 0.0f; },
                                    [self](float value) {
                                        if (ShaderFloatEffect* effect = self.Get()) {
                                            effect->progress = value;
                                            effect->Write();
                                        }
                                    },
                                    endValue, Duration());
    flowTween_.SetDelay(Delay()).SetTarget(this).OnComplete([self] {
        if (ShaderFloatEffect* effect = self.Get()) {
            effect->Complete();
        }
    });
}

void ShaderFloatEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(flowTween_);
}

} // namespace Corvella::Effects
