#pragma once

// Animates one float parameter (`floatName`) of a UI image's material from `startValue` to `endValue` over the
// duration after the delay, on game time with the library's default ease, and completes at the end (besides
// the base completion). The material is the image's (its named parameters), taken when the effect starts;
// the start value is written then, before `autostart` plays it.

#include "platform/ui/Image.h"
#include "ui/effects/RunTime.h"
#include "ui/effects/TweenBaseEffect.h"

#include <string>

namespace Corvella::Effects {

class ShaderFloatEffect : public TweenBaseEffect {
public:
    ShaderFloatEffect() = default;
    ShaderFloatEffect(const ShaderFloatEffect&) = default;

    Engine::ObjectPtr<Engine::UI::Image> image;
    std::string floatName;
    float progress = 0;
    float startValue = 0;
    float endValue = 1;

    using BaseEffect::Play;
    void Play() override;

    // The image whose material is animated (null before the effect started, or once the image is gone).
    Engine::UI::Image* Material() const { return material_.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Write();

    RunTime<Engine::ObjectPtr<Engine::UI::Image>> material_;
    RunTime<Engine::Tween> flowTween_;
};

} // namespace Corvella::Effects
