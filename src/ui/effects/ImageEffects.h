#pragma once

// Effects that change how a UI group or image looks: fade a group, tint an image, fade an image, make an
// image blink once, and set a sliced image's pixel density from its width so that its borders grow and
// shrink with it.
//
// Fades and tints run on game time (the image fade on unscaled time with `ignoreUpdate`), shaped by the
// effect's ease kind alone (no overshoot, no curve); their waits are delayed calls on unscaled time.

#include "platform/engine/Color.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/effects/RunTime.h"
#include "ui/effects/TweenBaseEffect.h"

namespace Corvella::Effects {

// Fades a UI group from `startAlpha` to `targetAlpha` (looping as set), then plays `onCompleteEffect`.
// With `autostart` the group only shows `startAlpha` once the component starts; it fades when played.
class CanvasGroupOpacityTweenEffect : public TweenBaseEffect {
public:
    CanvasGroupOpacityTweenEffect() = default;
    CanvasGroupOpacityTweenEffect(const CanvasGroupOpacityTweenEffect&) = default;

    Engine::ObjectPtr<Engine::UI::CanvasGroup> canvasGroup;
    float targetAlpha = 0;
    float startAlpha = 0;
    Engine::ObjectPtr<BaseEffect> onCompleteEffect;

    using BaseEffect::Play;
    void Play() override;
    bool IsValid(const std::string& sender) override;

    const Engine::Tween& FadeTween() const noexcept { return fadeTween_; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RunTime<Engine::Tween> fadeTween_;
};

// Tints an image to `End` over the duration after the delay; with no duration at once (no delay).
class ImageColorTweenEffect : public TweenBaseEffect {
public:
    ImageColorTweenEffect() = default;
    ImageColorTweenEffect(const ImageColorTweenEffect&) = default;

    Engine::ObjectPtr<Engine::UI::Image> image;
    Engine::Color End{0.5f, 0.5f, 0.5f, 1.0f};

    using BaseEffect::Play;
    void Play() override;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    RunTime<Engine::Tween> tweenColor_;
};

// Fades an image from `From` to `End` (looping as set). The image shows `From` from the frame after the
// component starts. The fades are not held: they cannot be interrupted, and they do nothing once the effect
// or the image is gone.
class ImageOpacityTweenEffect : public TweenBaseEffect {
public:
    ImageOpacityTweenEffect() = default;
    ImageOpacityTweenEffect(const ImageOpacityTweenEffect&) = default;

    Engine::ObjectPtr<Engine::UI::Image> image;
    float End = 0;
    float From = 0;

    using BaseEffect::Play;
    void Play() override;

protected:
    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    // A fade of the image's opacity to `alpha` over `seconds`, reaching the image only while this effect lives.
    Engine::Tween Fade(float alpha, float seconds);
};

// One blink of an image: transparent, up to opaque over half the duration, back to transparent over the
// other half, from `Delay` after the play, so that it ends as the effect completes (`Delay` + `Duration`).
// Rewind stops a blink and leaves the image transparent.
class ImageBlinkEffect : public BaseEffect {
public:
    ImageBlinkEffect() = default;
    ImageBlinkEffect(const ImageBlinkEffect&) = default;

    Engine::ObjectPtr<Engine::UI::Image> image;
    Engine::Ease outEase = Engine::Ease::Linear;
    Engine::Ease inEase = Engine::Ease::Linear;

    using BaseEffect::Play;
    void Play() override;
    void Rewind() override;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Tween Fade(float alpha, float seconds, Engine::Ease ease);
    void FadeOut();
    void FadeIn();

    RunTime<Engine::Tween> fadeTween_;
    RunTime<Engine::Tween> delayTween_;
};

// Sets a sliced image's pixels-per-unit multiplier from the width of this object's rectangle, on play and
// whenever the rectangle changes size: multiplier = (0.94 once started, 1 before) x 64 / width x `coeff`.
class PixelDensityFromSizeEffect : public BaseEffect {
public:
    PixelDensityFromSizeEffect() = default;
    PixelDensityFromSizeEffect(const PixelDensityFromSizeEffect&) = default;

    static constexpr float StartedMultiplier = 0.94f;
    static constexpr float MainSize = 64.0f;

    Engine::ObjectPtr<Engine::UI::Image> image;
    float coeff = 1.2f;

    using BaseEffect::Play;
    void Play() override;
    bool IsValid(const std::string& sender) override;
    // The width used by the last calculation (MainSize before the first).
    float SizeCurrent() const noexcept { return sizeCurrent_; }

protected:
    void Start() override;
    void OnRectTransformDimensionsChange() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Calculate();

    float pixelMultyMain_ = 1.0f;
    float sizeCurrent_ = MainSize;
};

} // namespace Corvella::Effects
