/*
 * Writes a letter into a label, runs a two-way alpha fade on it and destroys the carrying game
 * object when the fade completes. The running tween is kept in a member, so that a new start or
 * the component's destruction can kill it. The tween's callbacks hold object pointers that are
 * tested at each use, since label and component can go away while it runs.
 */
#include "ui/widgets/WordHintAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Widgets {

void WordHintAnimation::OnCloned(const Engine::CloneMap& map) {
    text.Reset(map.Remap(text.Get()));
}

void WordHintAnimation::SetupValuesAndPlay(const std::string& letter, std::int32_t index) {
    // A fade still running from an earlier call would write the same alpha and could destroy the
    // object during the new fade.
    Effects::TweenerExtensions::KillAndClear(tween_);
    Engine::UI::TextLabel* label = text.Get();
    if (label != nullptr) {
        label->SetText(letter);
        label->SetColor(color);
    }
    // With the default 0.1, index 0 starts at once and index 3 after 0.3 seconds.
    delay *= static_cast<float>(index);
    Engine::ObjectPtr<WordHintAnimation> self(this);
    Engine::ObjectPtr<Engine::UI::TextLabel> target(label);
    // Without a label the getter gives 1 and the setter does nothing, but the tween still runs to
    // its end and the object is still removed.
    tween_ = Effects::BaseEffect::Tweens().To<float>([target] { return target ? target->GetColor().a : 1.0f; },
                                                     [target](float alpha) {
                                                         if (Engine::UI::TextLabel* l = target.Get()) {
                                                             Engine::Color c = l->GetColor();
                                                             c.a = alpha;
                                                             l->SetColor(c);
                                                         }
                                                     },
                                                     1.0f, duration);
    // The two Yoyo loops are the way to alpha 1 and the way back, so OnComplete comes after both:
    // 0.5 seconds of fading with the default duration.
    tween_.SetEase(Engine::Ease::Linear).SetLoops(2, Engine::LoopType::Yoyo).SetDelay(delay).OnComplete([self] {
        if (WordHintAnimation* animation = self.Get()) {
            if (Engine::GameObject* go = animation->GetGameObject(); go != nullptr && go->IsAlive()) {
                Engine::Object::Destroy(go);
            }
        }
    });
}

void WordHintAnimation::OnDestroy() {
    Effects::TweenerExtensions::KillAndClear(tween_);
}

} // namespace Corvella::Widgets
