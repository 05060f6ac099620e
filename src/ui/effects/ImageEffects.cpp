/*
 * Animates the opacity, tint and pixel density of UI objects, mostly by giving tweens a getter and
 * a setter that reach the object through a handle and do nothing once it is gone. Play runs
 * BaseEffect::Play first and then builds the tweens from the effect's settings. ImageAlphaTo
 * serves both the image fade and the blink; the blink chains a delayed call to FadeOut, whose
 * completion starts FadeIn. Effects that keep their tweens kill them in OnDestroy, while the image
 * fade relies on the handle checks. The density effect uses no tween: playing and resizing both
 * end in Calculate.
 */
#include "ui/effects/ImageEffects.h"

#include "platform/engine/Debug.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

namespace {

using Engine::ObjectPtr;
using Engine::UI::CanvasGroup;
using Engine::UI::Image;

// A tween of the image's opacity that writes only while `owner` and the image live.
template <typename Owner>
Engine::Tween ImageAlphaTo(Owner& owner, const ObjectPtr<Image>& image, float alpha, float seconds) {
    ObjectPtr<Owner> self(&owner);
    // The lambdas capture copies of the handles because `image` is a reference parameter and the
    // tween outlives this call.
    return BaseEffect::Tweens()
        .To<float>([image] { return image ? image->Alpha() : 0.0f; },
                   [image, self](float value) {
                       if (self && image) {
                           image->SetAlpha(value);
                       }
                   },
                   alpha, seconds)
        .SetTarget(image.Get());
}

} // namespace

// --- CanvasGroupOpacityTweenEffect ------------------------------------------------------------------------

void CanvasGroupOpacityTweenEffect::OnCloned(const Engine::CloneMap& map) {
    // The copy constructor is the default one, so a clone starts with the source's references; a
    // reference field added later has to be listed here too.
    Support::Remap(map, canvasGroup, onCompleteEffect);
}

void CanvasGroupOpacityTweenEffect::Start() {
    // Only the start opacity; the effect waits to be played.
    if (autostart && canvasGroup) {
        canvasGroup->SetAlpha(startAlpha);
    }
}

void CanvasGroupOpacityTweenEffect::Play() {
    BaseEffect::Play();
    CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    // The tween is given no start value and reads the group's opacity through its getter, so
    // `startAlpha` has to be on the group first. It also shows during the delay.
    group->SetAlpha(startAlpha);
    ObjectPtr<CanvasGroup> target = canvasGroup;
    ObjectPtr<CanvasGroupOpacityTweenEffect> self(this);
    fadeTween_ = Tweens().To<float>([target] { return target ? target->Alpha() : 0.0f; },
                                    [target](float value) {
                                        if (target) {
                                            target->SetAlpha(value);
                                        }
                                    },
                                    targetAlpha, Duration());
    fadeTween_.SetEase(EaseType).SetLoops(GetLoops(), loopType).SetDelay(delay).SetTarget(group).OnComplete([self] {
        CanvasGroupOpacityTweenEffect* effect = self.Get();
        if (effect == nullptr) {
            return;
        }
        // The follow-up plays before the final opacity is written. If it sets the same group to 0
        // at once and `targetAlpha` is 1, the group still ends this callback at 1, whatever value
        // the loops finished on.
        Support::PlayFollowUp(effect->onCompleteEffect);
        if (CanvasGroup* g = effect->canvasGroup.Get()) {
            g->SetAlpha(effect->targetAlpha);
        }
    });
}

bool CanvasGroupOpacityTweenEffect::IsValid(const std::string& sender) {
    (void)sender;
    if (!canvasGroup) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + "CanvasGroupOpacityTweenEffect GetGrpup is NULL",
                                  this);
        return false;
    }
    return true;
}

void CanvasGroupOpacityTweenEffect::OnDestroy() {
    // The setter checks the group but not this effect, so the fade has to be killed here or it
    // would go on without its component.
    TweenerExtensions::KillAndClear(fadeTween_);
}

// --- ImageColorTweenEffect --------------------------------------------------------------------------------

void ImageColorTweenEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, image);
}

void ImageColorTweenEffect::Play() {
    BaseEffect::Play();
    Image* target = image.Get();
    if (target == nullptr) {
        return;
    }
    if (duration <= 0) {
        target->SetColor(End);
        return;
    }
    ObjectPtr<Image> weak = image;
    // The tint leaves from the colour the image already has, so a replay after a finished tint has
    // nowhere to go. Alpha is part of the colour: an image at opacity 0 also fades in when `End`
    // has alpha 1.
    tweenColor_ = Tweens().To<Engine::Color>([weak] { return weak ? weak->GetColor() : Engine::Color{}; },
                                             [weak](const Engine::Color& value) {
                                                 if (weak) {
                                                     weak->SetColor(value);
                                                 }
                                             },
                                             End, Duration());
    tweenColor_.SetEase(EaseType).SetDelay(Delay()).SetTarget(target);
}

void ImageColorTweenEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenColor_);
}

// --- ImageOpacityTweenEffect ------------------------------------------------------------------------------

void ImageOpacityTweenEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, image);
}

Engine::Tween ImageOpacityTweenEffect::Fade(float alpha, float seconds) {
    return ImageAlphaTo(*this, image, alpha, seconds).SetUpdate(ignoreUpdate);
}

void ImageOpacityTweenEffect::Start() {
    // `autostart` does not play this effect; the image shows `From` from the next frame on.
    Fade(From, 0);
}

void ImageOpacityTweenEffect::Play() {
    BaseEffect::Play();
    // Two fades share the image: one of zero length to `From`, then the real one. The second also
    // reads its start from the image, so the jump has to be requested first.
    Fade(From, 0);
    Fade(End, Duration()).SetEase(EaseType).SetLoops(GetLoops(), loopType).SetDelay(Delay());
}

// --- ImageBlinkEffect -------------------------------------------------------------------------------------

void ImageBlinkEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, image);
}

Engine::Tween ImageBlinkEffect::Fade(float alpha, float seconds, Engine::Ease ease) {
    return ImageAlphaTo(*this, image, alpha, seconds).SetEase(ease);
}

void ImageBlinkEffect::Start() {
    if (autostart) {
        Play();
    }
    // Requested with or without `autostart`, so an image that waits for its blink is transparent.
    fadeTween_ = Fade(0, 0, Engine::Ease::Linear);
}

void ImageBlinkEffect::Play() {
    BaseEffect::Play();
    fadeTween_ = Fade(0, 0, Engine::Ease::Linear);
    // With a delay of 1 and a duration of 0.4, the image stays transparent until 1, is opaque at
    // 1.2 and transparent again at 1.4.
    delayTween_ = Support::CallLater(*this, Delay(), [](ImageBlinkEffect& effect) { effect.FadeOut(); });
}

// Raises the opacity to 1 with `outEase`; FadeIn is the half that brings it back to 0, with
// `inEase`.
void ImageBlinkEffect::FadeOut() {
    // The wait before it was the delay: the blink starts now.
    fadeTween_ = Fade(1, Duration() * 0.5f, outEase);
    ObjectPtr<ImageBlinkEffect> self(this);
    fadeTween_.OnComplete([self] {
        if (ImageBlinkEffect* effect = self.Get()) {
            effect->FadeIn();
        }
    });
}

void ImageBlinkEffect::FadeIn() {
    // Takes over the field of the finished first half, so Rewind and OnDestroy reach whichever
    // half is running.
    fadeTween_ = Fade(0, Duration() * 0.5f, inEase);
}

void ImageBlinkEffect::Rewind() {
    // Both tweens go before the opacity is reset: a running fade would write over the 0, and a
    // pending delay would start the blink afterwards.
    TweenerExtensions::KillAndClear(delayTween_);
    TweenerExtensions::KillAndClear(fadeTween_);
    if (Image* target = image.Get()) {
        target->SetAlpha(0);
    }
}

void ImageBlinkEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(fadeTween_);
    TweenerExtensions::KillAndClear(delayTween_);
}

// --- PixelDensityFromSizeEffect ---------------------------------------------------------------------------

void PixelDensityFromSizeEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, image);
}

void PixelDensityFromSizeEffect::Start() {
    // `autostart` has no effect here.
    pixelMultyMain_ = StartedMultiplier;
}

void PixelDensityFromSizeEffect::Play() {
    BaseEffect::Play();
    Calculate();
}

void PixelDensityFromSizeEffect::OnRectTransformDimensionsChange() {
    Calculate();
}

// Wider rectangles get a smaller multiplier. Once started and with `coeff` 1.2, width 128 gives
// 0.94 x (64 / 128 x 1.2) = 0.564, and width 32 gives 2.256.
void PixelDensityFromSizeEffect::Calculate() {
    const Engine::UI::RectTransform* rect = RectT();
    Image* target = image.Get();
    if (rect == nullptr || target == nullptr) {
        return;
    }
    const float width = rect->GetRect().width;
    // Stored before the width check, so SizeCurrent reports a zero width even though the image is
    // left alone.
    sizeCurrent_ = width;
    // A rectangle without width has no density to follow; the image keeps its last one.
    if (!(width > 0)) {
        // The negated comparison also catches a NaN width, which `width <= 0` would let through to
        // the division.
        return;
    }
    target->SetPixelsPerUnitMultiplier(pixelMultyMain_ * (MainSize / width * coeff));
}

bool PixelDensityFromSizeEffect::IsValid(const std::string& sender) {
    (void)sender;
    if (!image) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + "PixelDensityFromSizeEffect Image is empty", this);
        return false;
    }
    return true;
}

} // namespace Corvella::Effects
