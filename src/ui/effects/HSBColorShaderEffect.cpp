/*
 * Drives three shader parameters of a sprite's material, either at once or through a tween.
 * Playing builds a sequence that blends from the material's present values to the settings and
 * then completes; without a duration, Refresh writes the settings directly. Both ways end in
 * SetHSB.
 */
#include "ui/effects/HSBColorShaderEffect.h"

#include "platform/engine/Application.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

#include <algorithm>
#include <memory>

namespace Corvella::Effects {

void HSBColorShaderEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, renderer);
}

void HSBColorShaderEffect::Play() {
    BaseEffect::Play();
    if (Engine::Application::IsPlaying() && Duration() > 0) {
        sequence_ = GetTween();
        return;
    }
    Refresh();
    Complete();
}

Engine::Sequence HSBColorShaderEffect::GetTween() {
    // Used when there is no renderer: the sequence still runs and completes, but SetHSB changes
    // nothing.
    float hue = 0;
    float saturation = 1;
    float brightness = 1;
    if (Engine::SpriteRenderer* sprite = renderer.Get()) {
        const Engine::Material& material = sprite->Material();
        hue = material.GetFloat(HueProperty);
        saturation = material.GetFloat(SaturationProperty);
        brightness = material.GetFloat(BrightnessProperty);
    }
    // Start and end values are fixed here, before the delay has passed; settings changed later do
    // not affect this sequence.
    const float toHue = HueValue();
    const float toSaturation = SaturationValue();
    const float toBrightness = BrightnessValue();
    // The tween's own value, kept with its closures.
    auto t = std::make_shared<float>(0.0f);
    Engine::ObjectPtr<HSBColorShaderEffect> self(this);
    Engine::Tween progress =
        Tweens().To<float>([t] { return *t; },
                           [t, self, hue, saturation, brightness, toHue, toSaturation, toBrightness](float value) {
                               *t = value;
                               HSBColorShaderEffect* effect = self.Get();
                               if (effect == nullptr) {
                                   return;
                               }
                               // One progress value blends all three parameters: from hue 0 to
                               // 0.5, a progress of 0.25 gives 0.125. Clamping keeps the result
                               // between the two ends.
                               const float k = std::clamp(value, 0.0f, 1.0f);
                               effect->SetHSB(hue + (toHue - hue) * k, saturation + (toSaturation - saturation) * k,
                                              brightness + (toBrightness - brightness) * k);
                           },
                           1.0f, Duration());
    Engine::Sequence sequence = Tweens().CreateSequence();
    sequence.Append(progress);
    if (Delay() > 0) {
        // Prepending moves the blend back, so completion comes after delay plus duration.
        sequence.PrependInterval(Delay());
    }
    sequence.OnComplete([self] {
        if (HSBColorShaderEffect* effect = self.Get()) {
            effect->Complete();
        }
    });
    return sequence;
}

void HSBColorShaderEffect::SetHSB(float hue, float saturation, float brightness) {
    Engine::SpriteRenderer* sprite = renderer.Get();
    if (sprite == nullptr) {
        return;
    }
    Engine::Material& material = sprite->Material();
    material.SetMainTexture(material.MainTexture());
    material.SetFloat(HueProperty, hue);
    material.SetFloat(SaturationProperty, saturation);
    material.SetFloat(BrightnessProperty, brightness);
}

void HSBColorShaderEffect::Refresh() {
    SetHSB(HueValue(), SaturationValue(), BrightnessValue());
}

void HSBColorShaderEffect::Complete() {
    BaseEffect::Complete();
}

void HSBColorShaderEffect::OnDestroy() {
    // Ends a sequence still running, so it does not outlive the effect that holds it.
    TweenerExtensions::KillAndClear(sequence_);
}

} // namespace Corvella::Effects
