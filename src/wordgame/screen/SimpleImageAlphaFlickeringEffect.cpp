/*
 * Runs an endless opacity loop on an image and a closing fade, both through the shared tween
 * manager. Enabling the component starts the loop and disabling it starts the fade, so
 * PlayFlickering and StopFlickeringImmediate only switch the component. The parent's mask is on
 * while the loop runs and goes off when the fade has completed.
 */
#include "wordgame/screen/SimpleImageAlphaFlickeringEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "ui/effects/TweenerExtensions.h"
#include "wordgame/screen/ImageFade.h"

namespace Corvella::Tillora::Presentation {

using Effects::TweenerExtensions;

// Runs before each start: an image once found or set is kept, while the mask is looked up again,
// so it belongs to the present parent.
void SimpleImageAlphaFlickeringEffect::FindParts() {
    if (!img) {
        img.Reset(GetComponent<Engine::UI::Image>());
    }
    Engine::GameObject* parent = GetGameObject()->Parent();
    mask_.Reset(parent ? parent->GetComponent<Engine::UI::RectMask>() : nullptr);
}

void SimpleImageAlphaFlickeringEffect::Awake() {
    FindParts();
    // A component disabled here waits until PlayFlickering enables it.
    if (!playOnAwake) {
        SetEnabled(false);
    }
}

void SimpleImageAlphaFlickeringEffect::OnEnable() {
    FindParts();
    StartFlickering();
}

void SimpleImageAlphaFlickeringEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(flickerSequence_);
    TweenerExtensions::KillAndClear(fadeOutTween_);
    if (Engine::UI::Image* image = img.Get(); image != nullptr && Engine::EngineTweens::IsInstalled()) {
        Engine::EngineTweens::Manager().KillByTarget(image);
    }
}

void SimpleImageAlphaFlickeringEffect::SetFlickSpeed(float speed) {
    startFlickSpeed_ = speed;
    if (IsActiveAndEnabled()) {
        StartFlickering();
    }
}

void SimpleImageAlphaFlickeringEffect::StartFlickering() {
    Engine::UI::Image* image = img.Get();
    const auto& keys = flickeringCurve.Keys();
    // Both of the first two keys are read below, so a curve with fewer starts nothing.
    if (image == nullptr || keys.size() < 2 || !Engine::EngineTweens::IsInstalled()) {
        return;
    }
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    tweens.KillByTarget(image);
    TweenerExtensions::KillAndClear(flickerSequence_);
    // A closing fade left running would pull the opacity back to 0 and then switch off the mask
    // enabled below.
    TweenerExtensions::KillAndClear(fadeOutTween_);
    image->SetAlpha(0);
    if (Engine::UI::RectMask* mask = mask_.Get()) {
        mask->SetEnabled(true);
    }
    Engine::Sequence sequence = tweens.CreateSequence();
    sequence.AppendInterval(startDelay_);
    sequence.Append(ImageFade::To(*image, keys[0].value, FadeTime));
    sequence.Append(ImageFade::To(*image, keys[1].value, startFlickSpeed_).SetEase(Engine::Ease::InOutSine));
    // The loop covers the whole sequence, delay and first fade included: a delay of 0.5 and a
    // speed of 1 make one pass last 0.5 + 0.33 + 1 = 1.83 s.
    sequence.SetLoops(-1, Engine::LoopType::Yoyo);
    sequence.SetTarget(image);
    flickerSequence_ = sequence;
}

void SimpleImageAlphaFlickeringEffect::StopFlickering() {
    Engine::UI::Image* image = img.Get();
    if (image == nullptr || !Engine::EngineTweens::IsInstalled()) {
        return;
    }
    // The loop must end first, or it and the fade would both drive the opacity.
    TweenerExtensions::KillAndClear(flickerSequence_);
    Engine::ObjectPtr<SimpleImageAlphaFlickeringEffect> self(this);
    fadeOutTween_ = ImageFade::To(*image, 0, FadeTime).OnComplete([self] {
        if (SimpleImageAlphaFlickeringEffect* effect = self.Get()) {
            if (Engine::UI::RectMask* mask = effect->mask_.Get()) {
                mask->SetEnabled(false);
            }
            effect->fadeOutTween_ = Engine::Tween{};
        }
    });
}

} // namespace Corvella::Tillora::Presentation
