/*
 * Staggers the start of a list of compositors. Play waits for the effect's own delay in one tween,
 * then Do walks the list and hands each active member its own start delay, after which the members
 * time themselves. Play without arguments first interrupts whatever is pending or running, while
 * the overload with a count and a speed does not. The loops that call members work on a copy, so a
 * member that changes the list does not disturb the walk.
 */
#include "ui/effects/CompositorDelayEffect.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/TweenerExtensions.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Effects {
namespace {
constexpr const char* NullMember = "[EFFECT ERROR] CompositorDelayEffect Effect has NULL effect";
}

CompositorDelayEffect::CompositorDelayEffect(const CompositorDelayEffect& other)
    : BaseEffect(other), Effects(other.Effects), rowDelay(other.rowDelay) {}

// The copy constructor takes over the source's handles; this passes each one through the clone
// map.
void CompositorDelayEffect::OnCloned(const Engine::CloneMap& map) {
    for (auto& member : Effects) {
        member.Reset(map.Remap(member.Get()));
    }
}

void CompositorDelayEffect::Play() {
    BaseEffect::Play();
    // Also cancels a start still pending from an earlier call, so repeated plays do not stack up.
    Interrupting();
    Engine::ObjectPtr<CompositorDelayEffect> self(this);
    tweenDelay_ = Tweens().DelayedCall(
        Delay(),
        [self] {
            if (CompositorDelayEffect* c = self.Get()) {
                c->Do();
            }
        },
        true);
}

void CompositorDelayEffect::Play(int count, float speed) {
    Engine::ObjectPtr<CompositorDelayEffect> self(this);
    tweenDelay_ = Tweens().DelayedCall(
        Delay(),
        [self, count, speed] {
            if (CompositorDelayEffect* c = self.Get()) {
                c->Do(count, speed);
            }
        },
        true);
}

void CompositorDelayEffect::Do() {
    // The full list size and a speed of 1 leave durations and row spacing unscaled.
    Do(static_cast<int>(Effects.size()), 1.0f);
}

void CompositorDelayEffect::Do(int count, float speed) {
    if (isDebug) {
        Engine::Debug::LogError(ObjectName(), this);
    }
    if (!Engine::Application::IsPlaying()) {
        PlayAllEffects();
    }
    const int n = static_cast<int>(Effects.size());
    if (n < 1) {
        return;
    }
    // The walk runs backwards and k drops before it is used, so with three active members, a count
    // of 3, rowDelay 0.1 and speed 1 the delays are 0.2, 0.1 and 0 from last to first; speed 2
    // halves them.
    int k = std::min(n, count) - 1;
    const auto members = Effects;
    for (int i = n - 1; i >= 0; --i) {
        CompositorEffect* member = members[static_cast<std::size_t>(i)].Get();
        if (member == nullptr) {
            Engine::Debug::LogError(NullMember, this);
            continue;
        }
        if (member->IsActiveAndEnabled()) {
            member->SetDuration(member->Duration() / speed);
            --k;
            member->Play(std::fabs(rowDelay + rowDelay * static_cast<float>(k)) / speed);
        } else {
            member->Play(0.0f, 0.0f);
        }
    }
}

void CompositorDelayEffect::PlayAllEffects() {
    const auto members = Effects;
    for (const auto& member : members) {
        if (CompositorEffect* m = member.Get()) {
            m->Play();
        } else {
            Engine::Debug::LogError(NullMember, this);
        }
    }
}

void CompositorDelayEffect::Rewind() {
    const auto members = Effects;
    for (const auto& member : members) {
        if (CompositorEffect* m = member.Get()) {
            m->Rewind();
        }
    }
}

void CompositorDelayEffect::Interrupting() {
    TweenerExtensions::KillAndClear(tweenDelay_);
    const auto members = Effects;
    for (const auto& member : members) {
        if (CompositorEffect* m = member.Get()) {
            m->Interrupting();
        }
    }
}

void CompositorDelayEffect::GetEffectsInHierarchy() {
    Effects.clear();
    if (GetGameObject() == nullptr) {
        return;
    }
    for (CompositorEffect* found : GetGameObject()->GetComponentsInChildren<CompositorEffect>()) {
        // Both pointers are compared as BaseEffect because the two classes are siblings under it.
        if (static_cast<BaseEffect*>(found) != static_cast<BaseEffect*>(this)) {
            Effects.emplace_back(found);
        }
    }
}

void CompositorDelayEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenDelay_);
}

} // namespace Corvella::Effects
