#pragma once

// Fades a world mesh from `startValue` to `endValue` through its renderer's property overrides: the colour
// "_Color" keeps the red, green and blue of the renderer's shared material and takes the animated alpha. The
// shared material itself never changes, so objects that share it keep their look. The fade runs on game time
// (unscaled with `ignoreUpdate`) after the delay (a delayed call); both end with the component.

#include "platform/engine/Color.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

namespace Corvella::Effects {

class MeshOpacityTweenEffect : public BaseEffect {
public:
    MeshOpacityTweenEffect() = default;
    MeshOpacityTweenEffect(const MeshOpacityTweenEffect&) = default;

    Engine::ObjectPtr<Engine::MeshRenderer> meshRenderer;
    float startValue = 0;
    float endValue = 0;

    using BaseEffect::Play;
    void Play() override;
    bool IsValid(const std::string& sender) override;

    float Progress() const noexcept { return progress_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Do();
    void Draw(float alpha);

    Engine::MaterialPropertyBlock block_;
    float progress_ = 0;
    RunTime<Engine::Tween> tweenDo_;
    RunTime<Engine::Tween> tweenDelay_;
    Engine::Color originalColor_ = Engine::Color::White();
};

} // namespace Corvella::Effects
