#include "ui/effects/SkeletalSpritePlayEffect.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/SkeletonEffectParts.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

using Support::ActiveBoth;
using Support::Contains;

void SkeletalSpritePlayEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, Effect, onComplete);
}

Engine::SkeletonAnimation* SkeletalSpritePlayEffect::ReadySkeleton() const {
    return Support::ReadySkeleton(Effect.Get());
}

void SkeletalSpritePlayEffect::SubscribeToCompletion(Engine::SkeletonAnimation& skeleton) {
    Engine::ObjectPtr<SkeletalSpritePlayEffect> self(this);
    completion_ = skeleton.AnimationState()->Complete.Subscribe([self](const Engine::TrackEntry&) {
        if (SkeletalSpritePlayEffect* effect = self.Get()) {
            effect->AnimationComplete();
        }
    });
    isInitialised_ = true;
}

void SkeletalSpritePlayEffect::Awake() {
    if (Engine::SkeletonAnimation* skeleton = ReadySkeleton(); skeleton != nullptr && ActiveBoth(GetGameObject())) {
        SubscribeToCompletion(*skeleton);
        if (animation_name == NoName) {
            Engine::Debug::LogError(ObjectName() + " animation name is null ", this);
        }
    }
    Engine::SkeletonAnimationComponent* component = Effect.Get();
    if (component == nullptr) {
        return;
    }
    Engine::GameObject* skeletonObject = component->GetGameObject();
    if (playIfOnlyActiveInHierarchy && !skeletonObject->ActiveInHierarchy()) {
        return;
    }
    skeletonObject->SetActive(dissableonawake);
}

std::vector<std::string> SkeletalSpritePlayEffect::GetAnimationNames() const {
    return Support::AnimationNames(Effect.Get());
}

std::vector<std::string> SkeletalSpritePlayEffect::GetSkinNames() const {
    return Support::SkinNames(Effect.Get());
}

void SkeletalSpritePlayEffect::ResetIntervalCallForLateUpdate() {
    Support::ResetPlayingInterval(Effect.Get());
}

void SkeletalSpritePlayEffect::Play() {
    Engine::SkeletonAnimationComponent* component = Effect.Get();
    if (component != nullptr) {
        Engine::GameObject* skeletonObject = component->GetGameObject();
        if (!playIfOnlyActiveInHierarchy) {
            skeletonObject->SetActive(true);
        } else if (skeletonObject->ActiveInHierarchy()) {
            BaseEffect::Play();
            skeletonObject->SetActive(true);
        }
    }
    if (Delay() <= 0) {
        DoAnimate();
        return;
    }
    Support::AfterGameSeconds(*this, Delay(), [](SkeletalSpritePlayEffect& effect) { effect.DoAnimate(); });
}

void SkeletalSpritePlayEffect::DoAnimate() {
    Engine::SkeletonAnimation* skeleton = ReadySkeleton();
    if (!ActiveBoth(GetGameObject()) || skeleton == nullptr) {
        return;
    }
    if (!isInitialised_) {
        SubscribeToCompletion(*skeleton);
    }
    if (!Effect->GetGameObject()->ActiveSelf()) {
        // The first frame after the object is switched on shows the right pose.
        skeleton->Update(0);
        skeleton->RebuildMesh();
    }
    Support::SubscribeToTaskContainers(*this, stateSet_, taskCompleted_);
    Support::ShowAnimation(*this, *Effect, animation_name, useCurrentSkin ? nullptr : &skin, skinchoices);
}

void SkeletalSpritePlayEffect::AnimationComplete() {
    Support::PlayFollowUp(onComplete);
    TweenerExtensions::KillAndClear(completionTween_);
    if (delayDissable > 0) {
        completionTween_ = Support::CallLater(*this, Delay() + delayDissable,
                                              [](SkeletalSpritePlayEffect& effect) { effect.Disable(); });
    }
}

void SkeletalSpritePlayEffect::Disable() {
    if (ActiveBoth(GetGameObject()) && ReadySkeleton() != nullptr && Duration() > 0) {
        Effect->GetGameObject()->SetActive(false);
    }
}

void SkeletalSpritePlayEffect::Freeze() {
    if (Engine::SkeletonAnimationComponent* component = Effect.Get()) {
        component->Skeleton().SetMeshRebuildInterval(INTERVAL_FOR_LATE_UPDATE);
    }
}

void SkeletalSpritePlayEffect::OnTaskCompleted() {
    taskCompleted_.Dispose();
    Engine::SkeletonAnimationComponent* component = Effect.Get();
    if (component == nullptr || component->Skeleton().Loop()) {
        return;
    }
    if (Support::IsDegraded()) {
        Support::CallLater(*this, DegradedFreezeSeconds, [](SkeletalSpritePlayEffect& effect) { effect.Freeze(); });
        return;
    }
    Freeze();
}

void SkeletalSpritePlayEffect::OnStateSetted() {
    stateSet_.Dispose();
    Engine::SkeletonAnimationComponent* component = Effect.Get();
    if (component == nullptr || component->Skeleton().Loop()) {
        return;
    }
    // To the last pose: steps of 0, 1, ... 9 seconds.
    Support::RestAndFreeze(component->Skeleton(), UPDATE_FRAMES_COUNT, INTERVAL_FOR_LATE_UPDATE);
}

bool SkeletalSpritePlayEffect::IsValid(const std::string& sender) {
    const std::string head = std::string(EffectLog::Error) + sender + " <color=magenta>" + ObjectName();
    bool valid = true;
    if (!Effect) {
        Engine::Debug::LogWarning(head + "</color> <b><color=red>Effect is NULL</color></b>", this);
        valid = false;
    }
    if (!Contains(GetAnimationNames(), animation_name)) {
        Engine::Debug::LogWarning(head + "</color> <b><color=red>Missing anim name</color></b>", this);
        valid = false;
    }
    if (!Contains(GetSkinNames(), skin)) {
        Engine::Debug::LogWarning(head + "</color> <b><color=red>Missing anim skin</color></b>", this);
        valid = false;
    }
    return valid;
}

void SkeletalSpritePlayEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(completionTween_);
    stateSet_.Dispose();
    taskCompleted_.Dispose();
    completion_.Dispose();
}

} // namespace Corvella::Effects
