/*
 * Slides buttons by tweening a progress value from 0 to 1 and letting Step() move the anchored
 * position towards the target on each tween update. The container hands its members a direction, a
 * share of its duration and a staggered delay, then plays them. Interrupting stops the tweens and
 * leaves the buttons where they are.
 */
#include "ui/effects/ButtonTransitionEffect.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

#include <algorithm>

namespace Corvella::Effects {

namespace {
Engine::Vector2 Unit(Dirrections direction) {
    switch (direction) {
    case Dirrections::_left:
        return {-1, 0};
    case Dirrections::_right:
        return {1, 0};
    case Dirrections::_up:
        return {0, 1};
    case Dirrections::_down:
        return {0, -1};
    }
    // A value outside the enum gives no direction, so a forward play then heads for (0, 0).
    return {0, 0};
}
} // namespace

void ButtonTransitionEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, rect);
}

Engine::Vector2 ButtonTransitionEffect::Target(bool forward) const {
    if (!forward) {
        return {0, 0};
    }
    const Engine::Vector2 unit = Unit(direction);
    return {unit.x * hideOffcett, unit.y * hideOffcett};
}

void ButtonTransitionEffect::Play() {
    BaseEffect::Play();
    Play(debugShow);
}

void ButtonTransitionEffect::Play(bool forward) {
    BaseEffect::Play(forward);
    forward_ = forward;
    // The old tween must go before progress_ is reset, because both tweens would write that same
    // field.
    TweenerExtensions::KillAndClear(tweenDo_);
    progress_ = 0;
    Engine::ObjectPtr<ButtonTransitionEffect> self(this);
    tweenDo_ = Tweens().To(progress_, 1.0f, Duration());
    tweenDo_.SetDelay(Delay()).OnUpdate([self] {
        if (ButtonTransitionEffect* e = self.Get()) {
            e->Step();
        }
    });
}

void ButtonTransitionEffect::Step() {
    Engine::UI::RectTransform* r = rect.Get();
    if (r == nullptr) {
        return;
    }
    const float p = std::clamp(progress_, 0.0f, 1.0f);
    // Each step starts from the current position, so the moves compound: hiding 400 to the left
    // from 0 with p at 0.25, 0.5 and 1 gives x = -100, -250 and -400. The end is exact because p
    // reaches 1.
    const Engine::Vector2 current = r->AnchoredPosition();
    const Engine::Vector2 target = Target(forward_);
    r->SetAnchoredPosition({current.x + (target.x - current.x) * p, current.y + (target.y - current.y) * p});
}

void ButtonTransitionEffect::Interrupting() {
    BaseEffect::Interrupting();
    TweenerExtensions::KillAndClear(tweenDo_);
}

void ButtonTransitionEffect::OnDestroy() {
    // The tween writes progress_ inside this object, so it must not outlive it.
    TweenerExtensions::KillAndClear(tweenDo_);
}

// BTEContainer

void BTEContainer::OnCloned(const Engine::CloneMap& map) {
    for (auto& member : effects) {
        member.Reset(map.Remap(member.Get()));
    }
}

void BTEContainer::GetBTEList() {
    effects.clear();
    if (Engine::GameObject* go = GetGameObject()) {
        for (ButtonTransitionEffect* member : go->GetComponentsInChildren<ButtonTransitionEffect>(true)) {
            effects.emplace_back(member);
        }
    }
}

void BTEContainer::Play() {
    BaseEffect::Play();
    Play(debugShowBool);
}

void BTEContainer::Play(bool forward) {
    BaseEffect::Play(forward);
    const auto members = effects;
    const float n = static_cast<float>(members.size());
    for (std::size_t i = members.size(); i-- > 0;) {
        ButtonTransitionEffect* member = members[i].Get();
        if (member == nullptr) {
            Engine::Debug::LogError("[EFFECT ERROR] CompositorDelayEffect Effect has NULL effect", this);
            continue;
        }
        // Inactive members take the direction too, so a later play of their own uses it.
        member->SetDirection(direction);
        if (!member->IsActiveAndEnabled()) {
            continue;
        }
        // With 4 members, duration 0.8 and rowDelay 0.03, each slides for 0.2 seconds; index 0
        // starts at 0.03 and index 3 at 0.12. An empty list does not enter the loop, so n is not 0
        // here.
        member->SetDuration(Duration() / n);
        member->SetDelay(rowDelay * static_cast<float>(i + 1));
        member->Play(forward);
    }
}

void BTEContainer::Interrupting() {
    // Stops the members only; the container's own completion stays pending.
    const auto members = effects;
    for (const auto& member : members) {
        if (ButtonTransitionEffect* e = member.Get()) {
            e->Interrupting();
        }
    }
}

} // namespace Corvella::Effects
