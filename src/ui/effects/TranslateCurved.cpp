/*
 * Moves a UI element towards an anchored position by tweening a progress number instead of the
 * position itself. Play resets the progress and starts the tween, whose updates call Flow to turn
 * the progress into a step. The tween's start and complete callbacks hand control to the two
 * follow-up effects. Complete finishes the glide, whereas interruption and destruction drop it
 * where it stands.
 */
#include "ui/effects/TranslateCurved.h"

#include "platform/engine/Application.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

#include <algorithm>

namespace Corvella::Effects {

using Engine::Vector2;

void TranslateCurved::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, GetTransform, onCompleteEffect, onStartEffect);
}

Engine::UI::RectTransform* TranslateCurved::Rect() const {
    Engine::Transform* transform = GetTransform.Get();
    // Null for a plain Transform as well as for a missing one; callers then leave the element
    // alone.
    return transform != nullptr ? dynamic_cast<Engine::UI::RectTransform*>(transform) : nullptr;
}

void TranslateCurved::Start() {
    BaseEffect::Start();
}

void TranslateCurved::Play() {
    BaseEffect::Play();
    // Outside a running application no tween is made, and neither follow-up effect is played from
    // here.
    if (!Engine::Application::IsPlaying()) {
        if (Engine::UI::RectTransform* rect = Rect()) {
            rect->SetAnchoredPosition(ToMove.XY());
        }
        return;
    }
    TweenerExtensions::KillAndClear(tweenDo_);
    progress_ = 0;
    Engine::ObjectPtr<TranslateCurved> self(this);
    tweenDo_ = Tweens().To<float>([self] { return self ? self->progress_ : 0.0f; },
                                  [self](float value) {
                                      if (TranslateCurved* effect = self.Get()) {
                                          effect->progress_ = value;
                                      }
                                  },
                                  1.0f, Duration());
    tweenDo_.SetDelay(Delay())
        .SetTarget(this)
        .OnStart([self] {
            if (TranslateCurved* effect = self.Get()) {
                Support::PlayFollowUp(effect->onStartEffect);
            }
        })
        .OnUpdate([self] {
            if (TranslateCurved* effect = self.Get()) {
                effect->Flow();
            }
        })
        .OnComplete([self] {
            if (TranslateCurved* effect = self.Get()) {
                Support::PlayFollowUp(effect->onCompleteEffect);
            }
        });
}

void TranslateCurved::Play(Engine::Vector3 value, bool forced) {
    // Gliding to the anchored origin needs `ToMove` set directly, because (0, 0, 0) means "no new
    // target".
    if (!(value == Engine::Vector3::Zero())) {
        ToMove = value;
    }
    if (!forced) {
        Play();
        return;
    }
    if (Engine::UI::RectTransform* rect = Rect()) {
        rect->SetAnchoredPosition(ToMove.XY());
    }
}

void TranslateCurved::Flow() {
    Engine::UI::RectTransform* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    const float p = std::clamp(progress_, 0.0f, 1.0f);
    const Vector2 current = rect->AnchoredPosition();
    // The step is taken from the current position: from 0 to 100, updates at progress 0.2, 0.5 and
    // 1 give 20, 60 and 100.
    rect->SetAnchoredPosition(current + (ToMove.XY() - current) * p);
}

void TranslateCurved::Complete() {
    BaseEffect::Complete();
    // The completion falls with the glide's last step (the timer that runs it comes first in the frame): the
    // glide ends there, on its target.
    TweenerExtensions::KillAndClear(tweenDo_, true);
}

void TranslateCurved::Interrupting() {
    // Killed without completing, so `onCompleteEffect` is not played.
    TweenerExtensions::KillAndClear(tweenDo_);
}

void TranslateCurved::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenDo_);
}

} // namespace Corvella::Effects
