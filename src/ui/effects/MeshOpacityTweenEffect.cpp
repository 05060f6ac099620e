/*
 * Fades a mesh by writing a colour with changing alpha into its renderer's property block. Play
 * captures the base colour and then draws the end value at once, starts Do, or schedules Do after
 * the delay. Do runs the tween on `progress_`, and each step passes through Draw.
 */
#include "ui/effects/MeshOpacityTweenEffect.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

void MeshOpacityTweenEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, meshRenderer);
}

void MeshOpacityTweenEffect::Play() {
    TweenerExtensions::KillAndClear(tweenDo_);
    BaseEffect::Play();
    Engine::MeshRenderer* renderer = meshRenderer.Get();
    if (renderer == nullptr) {
        Engine::Debug::LogWarning("GetRenderer is Empty", this);
        return;
    }
    const auto& shared = renderer->SharedMaterial();
    // Taken from the shared material, not from the overrides Draw writes, so a replay starts from
    // the material's own colour; without a material it is white.
    originalColor_ = shared ? shared->MainColor() : Engine::Color::White();
    // Outside play mode the end look is drawn directly, with no tween or delay.
    if (duration <= 0 || !Engine::Application::IsPlaying()) {
        Draw(endValue);
        return;
    }
    if (delay <= 0) {
        Do();
        return;
    }
    tweenDelay_ = Support::CallLater(*this, Delay(), [](MeshOpacityTweenEffect& effect) { effect.Do(); });
}

void MeshOpacityTweenEffect::Do() {
    // The tween reads its start from `progress_`, so this has to be set before the tween is
    // created.
    progress_ = startValue;
    Draw(progress_);
    Engine::ObjectPtr<MeshOpacityTweenEffect> self(this);
    tweenDo_ = Tweens().To<float>([self] { return self ? self->progress_ : 0.0f; },
                                  [self](float value) {
                                      if (MeshOpacityTweenEffect* effect = self.Get()) {
                                          effect->progress_ = value;
                                          effect->Draw(value);
                                      }
                                  },
                                  endValue, Duration());
    tweenDo_.SetUpdate(ignoreUpdate).SetTarget(this);
}

void MeshOpacityTweenEffect::Draw(float alpha) {
    Engine::MeshRenderer* renderer = meshRenderer.Get();
    if (renderer == nullptr) {
        return;
    }
    // The renderer's current block is read first, so that overrides other than the colour survive
    // the write back.
    renderer->GetPropertyBlock(block_);
    block_.SetColor(Engine::Material::ColorProperty, {originalColor_.r, originalColor_.g, originalColor_.b, alpha});
    renderer->SetPropertyBlock(block_);
}

bool MeshOpacityTweenEffect::IsValid(const std::string& sender) {
    (void)sender;
    if (!meshRenderer) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + ClassName() + " GetRenderer is NULL", this);
        return false;
    }
    return true;
}

void MeshOpacityTweenEffect::OnDestroy() {
    // A pending start or a running fade ends with the component.
    TweenerExtensions::KillAndClear(tweenDelay_);
    TweenerExtensions::KillAndClear(tweenDo_);
}

} // namespace Corvella::Effects
