#include "ui/effects/SkeletalFadeEffects.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

#include <algorithm>

namespace Corvella::Effects {

namespace {

using Engine::ObjectPtr;
using Engine::SkeletonAnimationComponent;

// A tween of the skeleton's alpha (nothing is written once the skeleton is gone).
Engine::Tween AlphaTo(const ObjectPtr<SkeletonAnimationComponent>& target, float alpha, float seconds) {
    return BaseEffect::Tweens()
        .To<float>(
            [target] {
                const Engine::Skeleton* skeleton = target ? target->Skeleton().GetSkeleton() : nullptr;
                return skeleton != nullptr ? skeleton->A() : 0.0f;
            },
            [target](float value) {
                if (Engine::Skeleton* skeleton = target ? target->Skeleton().GetSkeleton() : nullptr) {
                    skeleton->SetA(value);
                }
            },
            alpha, seconds)
        .SetTarget(target.Get());
}

} // namespace

// --- SkeletalPlayFadeEffect -------------------------------------------------------------------------------

void SkeletalPlayFadeEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, animationScript, onCompleteAction);
}

void SkeletalPlayFadeEffect::Play() {
    SkeletonAnimationComponent* component = animationScript.Get();
    if (component == nullptr) {
        return;
    }
    if (!component->Skeleton().Valid()) {
        component->Skeleton().Initialize();
    }
    Engine::Skeleton* skeleton = component->Skeleton().GetSkeleton();
    if (skeleton == nullptr) {
        return;
    }
    skeleton->SetA(0);
    const float hold = std::clamp(Duration() - fadeInTime - fadeOutTime, 0.0f, std::max(Duration(), 0.0f));
    ObjectPtr<SkeletalPlayFadeEffect> self(this);
    Engine::Sequence sequence = Tweens().CreateSequence();
    sequence.Append(AlphaTo(animationScript, 1, fadeOutTime));
    sequence.AppendInterval(hold);
    sequence.Append(AlphaTo(animationScript, 0, fadeInTime));
    sequence.SetDelay(Delay());
    sequence.OnStart([self] {
        if (SkeletalPlayFadeEffect* effect = self.Get(); effect && effect->animationScript) {
            effect->animationScript->GetGameObject()->SetActive(true);
        }
    });
    sequence.OnComplete([self] {
        SkeletalPlayFadeEffect* effect = self.Get();
        if (effect == nullptr) {
            return;
        }
        if (SkeletonAnimationComponent* target = effect->animationScript.Get()) {
            target->GetGameObject()->SetActive(!effect->deactivateOnComplete);
        }
        Support::PlayFollowUp(effect->onCompleteAction);
    });
    seq_ = sequence;
}

void SkeletalPlayFadeEffect::SetIntervalCallForLateUpdate(bool looped) {
    SkeletonAnimationComponent* component = animationScript.Get();
    if (looped || component == nullptr) {
        return;
    }
    component->Skeleton().Update(0);
    component->Skeleton().RebuildMesh();
    component->Skeleton().SetMeshRebuildInterval(INTERVAL_FOR_LATE_UPDATE);
}

void SkeletalPlayFadeEffect::ResetIntervalCallForLateUpdate() {
    SkeletonAnimationComponent* component = animationScript.Get();
    const auto frames = Support::PlayingRebuildInterval();
    if (component != nullptr && frames) {
        component->Skeleton().SetMeshRebuildInterval(*frames);
    }
}

void SkeletalPlayFadeEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(seq_);
}

// --- SkeletalColorEffect ----------------------------------------------------------------------------------

void SkeletalColorEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, animationScript, onCompleteAction);
}

void SkeletalColorEffect::Play() {
    if (Engine::Skeleton* skeleton = animationScript ? animationScript->Skeleton().GetSkeleton() : nullptr) {
        skeleton->SetA(fromAlpha);
    }
    if (duration > 0) {
        ObjectPtr<SkeletalColorEffect> self(this);
        tweenColor_ = AlphaTo(animationScript, toAlpha, Duration());
        tweenColor_.SetDelay(Delay()).OnComplete([self] {
            if (SkeletalColorEffect* effect = self.Get()) {
                Support::PlayFollowUp(effect->onCompleteAction);
            }
        });
        return;
    }
    if (Engine::Skeleton* skeleton = animationScript ? animationScript->Skeleton().GetSkeleton() : nullptr) {
        skeleton->SetA(toAlpha);
    }
    Support::PlayFollowUp(onCompleteAction);
}

bool SkeletalColorEffect::IsValid(const std::string& sender) {
    (void)sender;
    if (!animationScript) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + ClassName() + " animationScript is NULL", this);
        return false;
    }
    return true;
}

void SkeletalColorEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenColor_);
}

} // namespace Corvella::Effects
