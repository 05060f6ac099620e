/*
 * Plays a skeleton animation when an effect is triggered and handles what follows it. Play waits
 * out the delay and calls DoAnimate, which asks the variant's virtual hooks for the animation and
 * skin, shows them, and starts a timer when a follow-up effect is set. That timer leads through
 * CompletionStep to SwitchOff, while notices from task containers lead to slower mesh rebuilding.
 * The variants further down supply the choices and the configuration checks, which go on after a
 * failed check so that one pass reports them all.
 */
#include "ui/effects/location/LocationSkeletalEffects.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/IDefaultTaskContainer.h"
#include "ui/effects/SkeletonEffectParts.h"
#include "ui/effects/TweenerExtensions.h"
#include "ui/effects/location/ILocationEffectServices.h"

#include <algorithm>

namespace Corvella::Effects {

namespace {

// The checks' leading text (two blanks; the skin check has the usual one).
constexpr const char* CheckError = "<color=red><b>[Effect error]</b></color>  ";

} // namespace

using Support::ActiveBoth;
using Support::Contains;

// LocationSkeletalEffect

void LocationSkeletalEffect::OnCloned(const Engine::CloneMap& map) {
    // A variant that adds object references of its own has to call this version and then remap its
    // own, as SkeletalTestRunDependenceEffect does with taskContainer.
    Support::Remap(map, Effect, onComplete);
}

Engine::SkeletonAnimation* LocationSkeletalEffect::ReadySkeleton() const {
    return Support::ReadySkeleton(Effect.Get());
}

std::vector<std::string> LocationSkeletalEffect::GetAnimationNames() const {
    return Support::AnimationNames(Effect.Get());
}

std::vector<std::string> LocationSkeletalEffect::GetSkinNames() const {
    return Support::SkinNames(Effect.Get());
}

void LocationSkeletalEffect::ResetIntervalCallForLateUpdate() {
    Support::ResetPlayingInterval(Effect.Get());
}

void LocationSkeletalEffect::Awake() {
    if (!ActiveBoth(GetGameObject()) || ReadySkeleton() == nullptr) {
        return;
    }
    // An unset name is only reported; the wake-up still goes on to set the skeleton's active
    // state.
    if (AnimationUnset()) {
        Engine::Debug::LogError(ObjectName() + " animation name is null ", this);
    }
    Engine::GameObject* skeletonObject = Effect->GetGameObject();
    if (playIfOnlyActiveInHierarchy && !skeletonObject->ActiveInHierarchy()) {
        return;
    }
    // The flag's value is used directly as the active state: true, the default, leaves the
    // skeleton's object switched on, and false switches it off.
    skeletonObject->SetActive(dissableonawake);
}

void LocationSkeletalEffect::Play() {
    Engine::SkeletonAnimationComponent* component = Effect.Get();
    if (component == nullptr || component->GetGameObject() == nullptr) {
        Engine::Debug::LogError(
            std::string(EffectLog::Error) + ClassName() + " <b>" + ObjectName() + "</b>: Effect is null", this);
        return;
    }
    Engine::GameObject* skeletonObject = component->GetGameObject();
    if (!playIfOnlyActiveInHierarchy) {
        skeletonObject->SetActive(true);
    } else if (skeletonObject->ActiveInHierarchy()) {
        BaseEffect::Play();
        skeletonObject->SetActive(true);
    }
    // A zero or negative delay animates before Play returns.
    if (Delay() <= 0) {
        DoAnimate();
    } else if (DelayNeedsActiveObject()) {
        Support::AfterGameSeconds(*this, Delay(), [](LocationSkeletalEffect& effect) { effect.DoAnimate(); });
    } else {
        Support::CallLater(
            *this, Delay(), [](LocationSkeletalEffect& effect) { effect.DoAnimate(); }, false);
    }
}

void LocationSkeletalEffect::DoAnimate() {
    Engine::SkeletonAnimation* skeleton = ReadySkeleton();
    // Tested here as well because the objects may have changed during the delay, and because
    // DoAnimate is public and can be called without Play.
    if (!ActiveBoth(GetGameObject()) || skeleton == nullptr) {
        return;
    }
    if (!Effect->GetGameObject()->ActiveSelf()) {
        // A step of zero seconds refreshes the pose without moving the animation on; the mesh is
        // rebuilt after it so that it is made from that pose.
        skeleton->Update(0);
        skeleton->RebuildMesh();
    }
    // Each handler disposes its own subscription when it runs, so every play has to subscribe
    // afresh.
    Support::SubscribeToTaskContainers(*this, stateSet_, taskCompleted_);
    // Asked once and kept, because the choice may read a player variable or a task container, and
    // the timing below should rest on the same answer.
    const std::string animation = AnimationToPlay();
    // Without this, the timer of an earlier play would still fire and start the follow-up in the
    // middle of the new animation.
    TweenerExtensions::KillAndClear(onCompleteTween_);
    if (onComplete) {
        const std::shared_ptr<const Engine::SkeletonData>& data = skeleton->SkeletonDataAsset();
        // The variant names the animation whose length counts, and it need not be the one played:
        // variants with a fixed name return animation_name whatever is passed in.
        const Engine::SkeletonAnimationInfo* info = data ? data->FindAnimation(FollowUpAnimation(animation)) : nullptr;
        const float timeScale = skeleton->TimeScale();
        // An unknown animation or a time scale of zero gives no usable length, so no follow-up is
        // scheduled; the test also guards the division. An animation of 2 seconds at time scale
        // 0.5 gives a timer of 4 seconds.
        if (info != nullptr && timeScale > 0) {
            onCompleteTween_ = Support::CallLater(*this, info->duration / timeScale,
                                                  [](LocationSkeletalEffect& effect) { effect.CompletionStep(); });
        }
    }
    // Has to run before ShowAnimation, since a variant may write the skin field whose address is
    // passed there. A null pointer is passed when the skin is to stay as it is.
    const bool setSkin = ChooseSkin();
    Support::ShowAnimation(*this, *Effect, animation, setSkin ? &skin : nullptr, skinchoices);
}

void LocationSkeletalEffect::CompletionStep() {
    Support::PlayFollowUp(onComplete);
    TweenerExtensions::KillAndClear(completionTween_);
    if (delayDissable > 0) {
        // The play's delay counts again here: with Delay() at 0.5 and delayDissable at 1, the
        // switch-off comes 1.5 seconds after the follow-up starts. A delayDissable of zero or less
        // schedules none.
        completionTween_ = Support::CallLater(*this, Delay() + delayDissable,
                                              [](LocationSkeletalEffect& effect) { effect.SwitchOff(); });
    }
}

void LocationSkeletalEffect::SwitchOff() {
    // Everything is tested again because time has passed since the timer was set. An effect whose
    // Duration() is zero keeps its skeleton on.
    if (ActiveBoth(GetGameObject()) && ReadySkeleton() != nullptr && Effect->GetGameObject() != nullptr &&
        Duration() > 0) {
        Effect->GetGameObject()->SetActive(false);
    }
}

void LocationSkeletalEffect::Freeze() {
    if (Engine::SkeletonAnimationComponent* component = Effect.Get()) {
        component->Skeleton().SetMeshRebuildInterval(INTERVAL_FOR_LATE_UPDATE);
    }
}

void LocationSkeletalEffect::OnStateSetted() {
    // Disposed before the loop test, so even a looping skeleton, which is never frozen here,
    // reacts to just one notice per play.
    stateSet_.Dispose();
    Engine::SkeletonAnimationComponent* component = Effect.Get();
    if (component == nullptr || component->Skeleton().Loop()) {
        return;
    }
    Support::RestAndFreeze(component->Skeleton(), UPDATE_FRAMES_COUNT, INTERVAL_FOR_LATE_UPDATE);
}

void LocationSkeletalEffect::OnTaskCompleted() {
    taskCompleted_.Dispose();
    Engine::SkeletonAnimationComponent* component = Effect.Get();
    if (component == nullptr || component->Skeleton().Loop()) {
        return;
    }
    if (Support::IsDegraded()) {
        Support::CallLater(*this, DegradedFreezeSeconds, [](LocationSkeletalEffect& effect) { effect.Freeze(); });
        return;
    }
    Freeze();
}

std::string LocationSkeletalEffect::Subject(const std::string& sender) const {
    return sender + " " + ObjectName() + " ";
}

// The subject already ends in a blank and another is added, so sender "Barn" and object "Cow" give
// "Barn Cow", two blanks and the class name. Each suffix brings its own leading blank.
void LocationSkeletalEffect::LogCheck(const std::string& subject, const char* suffix, bool skinCheck) {
    Engine::Debug::LogError((skinCheck ? EffectLog::Error : CheckError) + subject + " " + ClassName() + suffix, this);
}

// The skin comes as a parameter because the variants keep it in different fields: skin for the
// fixed one, defaultSkin for the one that follows a saved state.
bool LocationSkeletalEffect::ValidateFixed(const std::string& sender, const std::string& animation,
                                           const std::string& skinName) {
    const std::string s = Subject(sender);
    bool valid = true;
    if (!Effect) {
        LogCheck(s, " Effect is NULL");
        valid = false;
    }
    if (!Contains(GetAnimationNames(), animation)) {
        LogCheck(s, " Missing anim name");
        valid = false;
    }
    if (!Contains(GetSkinNames(), skinName)) {
        LogCheck(s, " Missing anim skin", true);
        valid = false;
    }
    return valid;
}

// Stops the two stored timers and both subscriptions; the timers for a delayed play and a delayed
// freeze are not stored.
void LocationSkeletalEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(completionTween_);
    TweenerExtensions::KillAndClear(onCompleteTween_);
    stateSet_.Dispose();
    taskCompleted_.Dispose();
}

// SkeletalSpritePlayEffectLocation

bool SkeletalSpritePlayEffectLocation::IsValid(const std::string& sender) {
    return ValidateFixed(sender, animation_name, skin);
}

// SkeletalSpritePlayEffectFromGlobalDataLocation

std::string SkeletalSpritePlayEffectFromGlobalDataLocation::ChosenAnimation() {
    // The default is used when there are no services, no player variables, no key or no such
    // variable. A variable that exists is returned as it is, even when its text is empty.
    if (const ILocationEffectServices* farm = CurrentLocationServices();
        farm != nullptr && farm->HasPlayerVariables() && !animationKey.empty()) {
        std::string value;
        if (farm->TryGetPlayerVariable(animationKey, value)) {
            return value;
        }
    }
    // The wake-up check also calls this method, so an unset default can log this error there and
    // then the missing animation name as well.
    if (defaultAnimationValue.empty()) {
        Engine::Debug::LogError(std::string(CheckError) + ClassName() + " defaultAnimation is not setup", this);
    }
    return defaultAnimationValue;
}

bool SkeletalSpritePlayEffectFromGlobalDataLocation::IsValid(const std::string& sender) {
    const std::string s = Subject(sender);
    bool valid = true;
    if (!Effect) {
        LogCheck(s, " Effect is NULL");
        valid = false;
    }
    // Only presence is checked here, not whether the skeleton has such an animation; the
    // variable's text is known only at play time.
    if (defaultAnimationValue.empty()) {
        LogCheck(s, " _defaultAnimationValue must be not empty");
        valid = false;
    }
    if (animationKey.empty()) {
        LogCheck(s, " _animationKey must be not empty");
        valid = false;
    }
    if (!Contains(GetSkinNames(), skin)) {
        LogCheck(s, " Missing anim skin", true);
        valid = false;
    }
    return valid;
}

// SkeletalSpritePlayEffectFromExistentTaskLocation

std::string SkeletalSpritePlayEffectFromExistentTaskLocation::ChosenSkin() const {
    const ILocationEffectServices* farm = CurrentLocationServices();
    if (taskID.empty() || farm == nullptr) {
        return defaultSkin;
    }
    const auto state = farm->SavedState(taskID);
    // A saved state with stateId 3 selects the skin "_3".
    return state ? "_" + std::to_string(state->stateId) : defaultSkin;
}

// Covers the default skin only; the skins built from saved states are not looked up.
bool SkeletalSpritePlayEffectFromExistentTaskLocation::IsValid(const std::string& sender) {
    return ValidateFixed(sender, animation_name, defaultSkin);
}

// SkeletalTestRunDependenceEffect

void SkeletalTestRunDependenceEffect::OnCloned(const Engine::CloneMap& map) {
    SkeletalSpritePlayEffectLocation::OnCloned(map);
    Support::Remap(map, taskContainer);
}

void SkeletalTestRunDependenceEffect::FillNames() {
    // Names that were configured are kept, since the numbers in stateChoises depend on their
    // order. If the skeleton yields no names yet, the list stays empty and the next call tries
    // again.
    if (animNames.empty()) {
        animNames = GetAnimationNames();
    }
}

std::string SkeletalTestRunDependenceEffect::CurAnim() {
    FillNames();
    // A missing container and a component without the interface both give null here, and both fall
    // back to animation_name.
    const auto* container = dynamic_cast<const IDefaultTaskContainer*>(taskContainer.Get());
    if (container == nullptr) {
        return animation_name;
    }
    const std::int32_t index = container->CurStateIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= stateChoises.size()) {
        return animation_name;
    }
    // Two lookups in a row: with stateChoises {0, 4, 1}, state index 2 gives choice 1 and so
    // animNames[1]. An index out of range at either step plays animation_name.
    const std::int32_t choice = stateChoises[static_cast<std::size_t>(index)];
    if (choice < 0 || static_cast<std::size_t>(choice) >= animNames.size()) {
        return animation_name;
    }
    return animNames[static_cast<std::size_t>(choice)];
}

bool SkeletalTestRunDependenceEffect::IsValid(const std::string& sender) {
    const std::string s = Subject(sender);
    bool valid = true;
    if (!Effect) {
        LogCheck(s, " Effect is NULL");
        valid = false;
    }
    // Checking therefore has a side effect: it can fill animNames on the effect itself.
    FillNames();
    const std::vector<std::string> animations = GetAnimationNames();
    for (const std::int32_t choice : stateChoises) {
        // A configured name list may differ from the skeleton's, so the entry must be in range and
        // its name must exist on the skeleton. Each bad entry logs its own message.
        const bool known = choice >= 0 && static_cast<std::size_t>(choice) < animNames.size() &&
                           Contains(animations, animNames[static_cast<std::size_t>(choice)]);
        if (!known) {
            LogCheck(s, " Missing anim names");
            valid = false;
        }
    }
    if (!Contains(GetSkinNames(), skin)) {
        LogCheck(s, " Missing anim skin", true);
        valid = false;
    }
    return valid;
}

} // namespace Corvella::Effects
