#pragma once

// Shifts the hue, saturation and brightness of a sprite through the shader parameters "_Hue", "_Saturation"
// and "_Brightness" of the sprite renderer's own material (made for the renderer on first use, so other
// sprites of the same material keep theirs). Settings: the hue in degrees, saturation and brightness as
// percent changes (0 leaves them at 1, -100 gives 0, +100 gives 2). Played with a duration it tweens from the
// material's current values on game time after the delay and completes at the end (besides the base
// completion after Duration + Delay); otherwise it sets the values at once and completes.

#include "platform/graphics/SpriteRenderer.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"

#include <cstdint>

namespace Corvella::Effects {

class HSBColorShaderEffect : public BaseEffect {
public:
    static constexpr const char* HueProperty = "_Hue";
    static constexpr const char* SaturationProperty = "_Saturation";
    static constexpr const char* BrightnessProperty = "_Brightness";
    static constexpr const char* MainTextureProperty = "_MainTex";

    HSBColorShaderEffect() = default;
    HSBColorShaderEffect(const HSBColorShaderEffect&) = default;

    Engine::ObjectPtr<Engine::SpriteRenderer> renderer;

    Engine::SpriteRenderer* Renderer() const { return renderer.Get(); }
    std::int32_t ToHue() const noexcept { return toHue_; }
    void SetToHue(std::int32_t value) noexcept { toHue_ = value; }
    std::int32_t ToSaturation() const noexcept { return toSaturation_; }
    void SetToSaturation(std::int32_t value) noexcept { toSaturation_ = value; }
    std::int32_t ToBrightness() const noexcept { return toBrightness_; }
    void SetToBrightness(std::int32_t value) noexcept { toBrightness_ = value; }

    // The settings as shader values: hue / 360, (saturation + 100) / 100, (brightness + 100) / 100.
    float HueValue() const noexcept { return static_cast<float>(toHue_) / 360.0f; }
    float SaturationValue() const noexcept { return static_cast<float>(toSaturation_ + 100) / 100.0f; }
    float BrightnessValue() const noexcept { return static_cast<float>(toBrightness_ + 100) / 100.0f; }

    using BaseEffect::Play;
    void Play() override;
    void Complete() override;
    // The tween from the material's current values to the settings (not yet started: it starts next frame).
    Engine::Sequence GetTween();
    void SetHSB(float hue, float saturation, float brightness);
    // Applies the settings at once.
    void Refresh();

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::int32_t toHue_ = 0;
    std::int32_t toSaturation_ = 0;
    std::int32_t toBrightness_ = 0;
    RunTime<Engine::Sequence> sequence_;
};

} // namespace Corvella::Effects
