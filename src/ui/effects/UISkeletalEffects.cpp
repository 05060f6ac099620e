/*
 * Drives skeletal graphics as effects: playing an animation, choosing a skin, changing playback
 * speed and fading the skeleton's colour. Each Play waits out the effect's delay where one
 * applies, then hands over to a method that tests the graphic again, since it may have changed
 * during the wait. The two animation players listen to the completion notice of the graphic's
 * animation state to start their follow-up effects. That notice belongs to one animation state, so
 * SkeletalPlayEffect subscribes again whenever it initializes the skeleton anew. Changes of
 * animation, skin or speed are normally followed by a pose, which makes them visible at once.
 */
#include "ui/effects/UISkeletalEffects.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectSupport.h"
#include "ui/effects/TweenerExtensions.h"

namespace Corvella::Effects {

namespace {

using Engine::ObjectPtr;
using Engine::SkeletonAnimation;
using Engine::SkeletonAnimationComponent;

// A null object counts as inactive, so callers can pass GetGameObject() unchecked.
bool EffectActiveBoth(const Engine::GameObject* go) {
    return go != nullptr && go->IsAlive() && go->ActiveInHierarchy() && go->ActiveSelf();
}

// Poses the skeleton where its animation stands and rebuilds its mesh.
void Pose(SkeletonAnimation& skeleton) {
    // A step of zero seconds applies the current animation state without moving its clock; the
    // mesh is rebuilt after it because it depends on the new pose.
    skeleton.Update(0);
    skeleton.RebuildMesh();
}

// Starts `animation` on `track` when the skeleton has it (an unknown name would be refused by the state).
bool StartIfKnown(SkeletonAnimation& skeleton, std::int32_t track, const std::string& animation, bool loop) {
    const auto& data = skeleton.SkeletonDataAsset();
    if (!data || data->FindAnimation(animation) == nullptr) {
        Engine::Debug::LogWarning("Skeletal animation \"" + animation + "\" not found");
        return false;
    }
    skeleton.AnimationState()->SetAnimation(track, animation, loop);
    return true;
}

// This object is active, and the graphic, its object, its skeleton and its animation state exist.
bool Correct(const BaseEffect& effect, const ObjectPtr<SkeletonAnimationComponent>& graphic) {
    SkeletonAnimationComponent* component = graphic.Get();
    // The activity test covers the effect's own object only. A graphic that is switched off still
    // passes, which is why DoAnimate looks at the graphic's own active flag separately.
    return EffectActiveBoth(effect.GetGameObject()) && component != nullptr && component->GetGameObject() != nullptr &&
           component->Skeleton().Valid() && component->Skeleton().AnimationState() != nullptr;
}

} // namespace

// --- SkeletalPlayEffect -----------------------------------------------------------------------------------

void SkeletalPlayEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, Effect, onCompleteEffect);
}

// Unlike Correct, this does not ask whether anything is active, so it also passes for a graphic
// that is hidden until it plays. Every failed call logs a warning. Callers rely on a true result
// to dereference `Effect`, its data asset and its animation state without further tests.
bool SkeletalPlayEffect::NullChecks() const {
    SkeletonAnimationComponent* component = Effect.Get();
    const bool passed = GetGameObject() != nullptr && component != nullptr &&
                        component->Skeleton().SkeletonDataAsset() != nullptr && component->Skeleton().Valid() &&
                        component->Skeleton().AnimationState() != nullptr;
    if (!passed) {
        Engine::Debug::LogWarning("<color=red><b>[Nulllcheck]</b></color>  not passed", this);
    }
    return passed;
}

void SkeletalPlayEffect::Subscribe() {
    SkeletonAnimationComponent* component = Effect.Get();
    if (component == nullptr || component->Skeleton().AnimationState() == nullptr) {
        return;
    }
    // The handler holds an object pointer and resolves it when the notice arrives, so a notice
    // that outlives the effect does nothing.
    ObjectPtr<SkeletalPlayEffect> self(this);
    completion_ = component->Skeleton().AnimationState()->Complete.Subscribe([self](const Engine::TrackEntry&) {
        if (SkeletalPlayEffect* effect = self.Get()) {
            effect->AnimationComplete();
        }
    });
}

// Needs a non-null `Effect`. The forced initialization has to come before Subscribe, otherwise the
// handler would sit on the replaced animation state and AnimationComplete would not run for later
// animations.
void SkeletalPlayEffect::Reinitialize() {
    Effect->Skeleton().Initialize(true);
    // The new animation state has its own completion notice.
    Subscribe();
}

void SkeletalPlayEffect::Start() {
    // Replaces the base start hook: `autostart` does not apply.
    if (!Effect) {
        // With no graphic assigned, one on the effect's own object is used.
        Effect.Reset(GetGameObject()->GetComponent<SkeletonAnimationComponent>());
        if (Effect) {
            Effect->Skeleton().Initialize();
        }
    }
    if (!Effect) {
        Engine::Debug::LogError("Skeletal effect is null!", this);
        return;
    }
    // With `startCheck`, the graphic is put in its setup pose and hidden until StartAnimation or
    // PlayClip activates it. While it is hidden, Duration returns the stored value.
    if (startCheck) {
        Effect->Skeleton().Initialize(true);
        if (NullChecks()) {
            Effect->Skeleton().GetSkeleton()->SetToSetupPose();
            Effect->GetGameObject()->SetActive(false);
        }
    }
    // Comes after the forced initialization above so that the handler lands on the animation state
    // that stays in use.
    if (NullChecks()) {
        Subscribe();
    }
}

// Derives the playing time from the animation and stores it: an animation of 3 seconds at time
// scale 1.5 gives 2. An inactive graphic or an unknown animation leaves the stored duration as it
// is.
float SkeletalPlayEffect::Duration() {
    SkeletonAnimationComponent* component = Effect.Get();
    if (component == nullptr || !component->IsActiveAndEnabled()) {
        return duration;
    }
    const auto& data = component->Skeleton().SkeletonDataAsset();
    const Engine::SkeletonAnimationInfo* animation = data ? data->FindAnimation(animation_name) : nullptr;
    const float scale = component->Skeleton().TimeScale();
    // A graphic that does not advance (time scale 0 or less) keeps the stored duration.
    if (animation == nullptr || !(scale > 0)) {
        return duration;
    }
    duration = animation->duration / scale;
    return duration;
}

// Does the same calculation as Duration but also for an inactive graphic, and only updates the
// stored value.
void SkeletalPlayEffect::GerDuration() {
    if (!NullChecks()) {
        return;
    }
    const auto& data = Effect->Skeleton().SkeletonDataAsset();
    const Engine::SkeletonAnimationInfo* animation = data->FindAnimation(animation_name);
    const float scale = Effect->Skeleton().TimeScale();
    if (animation != nullptr && scale > 0) {
        duration = animation->duration / scale;
    }
}

void SkeletalPlayEffect::Play() {
    BaseEffect::Play();
    SkeletonAnimationComponent* component = Effect.Get();
    // A skeleton that is not valid yet is initialized here, before NullChecks, which would
    // otherwise reject it; the new animation state then needs the completion handler.
    if (component != nullptr && !component->Skeleton().Valid()) {
        component->Skeleton().Initialize();
        Subscribe();
    }
    if (!NullChecks() || !EffectActiveBoth(GetGameObject())) {
        return;
    }
    Support::AfterGameSeconds(*this, Delay(), [](SkeletalPlayEffect& effect) { effect.StartAnimation(); });
}

void SkeletalPlayEffect::StartAnimation() {
    if (!NullChecks()) {
        return;
    }
    // A hidden graphic is activated first and, with `startCheck`, rebuilt so that it starts from a
    // fresh state. One that is already active keeps its skeleton and only gets the new animation
    // on track 0.
    if (!Effect->IsActiveAndEnabled()) {
        Effect->GetGameObject()->SetActive(true);
        if (startCheck) {
            Reinitialize();
        }
    }
    SkeletonAnimation& skeleton = Effect->Skeleton();
    StartIfKnown(skeleton, 0, animation_name, isLooped);
    Pose(skeleton);
}

void SkeletalPlayEffect::PlayClip(const std::string& animation, std::int32_t track, bool isFirstClip) {
    (void)isFirstClip;
    Engine::Debug::LogError(animation, this);
    if (!Effect) {
        return;
    }
    if (startCheck) {
        Reinitialize();
    }
    Effect->GetGameObject()->SetActive(true);
    SkeletonAnimation& skeleton = Effect->Skeleton();
    if (skeleton.AnimationState() == nullptr) {
        return;
    }
    // Clips run once whatever `isLooped` says, and on the caller's track, whereas StartAnimation
    // uses track 0.
    StartIfKnown(skeleton, track, animation, false);
    Pose(skeleton);
}

// Starts the follow-up at once, then hides the graphic after `delayDissable` seconds; at 0 or
// below it stays visible. A further completion replaces the pending timer: with a delay of 0.5,
// completions at 1.0 and 1.3 seconds hide the graphic at 1.8.
void SkeletalPlayEffect::AnimationComplete() {
    Support::PlayFollowUp(onCompleteEffect);
    if (delayDissable > 0) {
        TweenerExtensions::KillAndClear(completionTween_);
        completionTween_ = Support::CallLater(*this, delayDissable, [](SkeletalPlayEffect& effect) {
            // Tested again because the graphic may have gone during the wait.
            if (effect.Effect && effect.NullChecks()) {
                effect.Effect->GetGameObject()->SetActive(false);
            }
        });
    }
}

void SkeletalPlayEffect::Interrupting() {
    BaseEffect::Interrupting();
    if (SkeletonAnimationComponent* component = Effect.Get()) {
        component->GetGameObject()->SetActive(false);
    }
}

bool SkeletalPlayEffect::IsValid(const std::string& sender) {
    (void)sender;
    if (!Effect) {
        Engine::Debug::LogWarning(std::string(EffectLog::Error) + ClassName() + " skeletal is NULL", this);
        return false;
    }
    return true;
}

void SkeletalPlayEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(completionTween_);
    completion_.Dispose();
}

// --- SkeletalUIPlayEffect ---------------------------------------------------------------------------------

void SkeletalUIPlayEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, Effect, onComplete);
}

void SkeletalUIPlayEffect::Awake() {
    // Play and DoAnimate do not subscribe, so the graphic must already pass this test in Awake for
    // `onComplete` to follow a finished animation.
    if (!Correct(*this, Effect)) {
        return;
    }
    ObjectPtr<SkeletalUIPlayEffect> self(this);
    completion_ = Effect->Skeleton().AnimationState()->Complete.Subscribe([self](const Engine::TrackEntry&) {
        if (SkeletalUIPlayEffect* effect = self.Get()) {
            Support::PlayFollowUp(effect->onComplete);
        }
    });
    if (animation_name == SkeletalPlayEffect::NoName) {
        Engine::Debug::LogError(ObjectName() + " animation name is null ", this);
    }
}

void SkeletalUIPlayEffect::Play() {
    // When the test fails, the delay is skipped and DoAnimate returns on the same test.
    if (Delay() > 0 && Correct(*this, Effect)) {
        Support::AfterGameSeconds(*this, Delay(), [](SkeletalUIPlayEffect& effect) { effect.DoAnimate(); });
        return;
    }
    DoAnimate();
}

void SkeletalUIPlayEffect::DoAnimate() {
    if (!Correct(*this, Effect)) {
        return;
    }
    SkeletonAnimation& skeleton = Effect->Skeleton();
    if (!Effect->GetGameObject()->ActiveSelf()) {
        Pose(skeleton);
    }
    StartIfKnown(skeleton, 0, animation_name, isLooped);
    // The skin is applied even when the animation was not found, and before the final pose so that
    // the rebuilt mesh shows it.
    if (useSkin) {
        if (skeleton.SkeletonDataAsset()->HasSkin(skin_name)) {
            skeleton.GetSkeleton()->SetSkin(skin_name);
        } else {
            Engine::Debug::LogWarning("Skeletal skin \"" + skin_name + "\" not found", this);
        }
    }
    Pose(skeleton);
}

void SkeletalUIPlayEffect::Interrupting() {
    BaseEffect::Interrupting();
    // An interruption starts the follow-up as well, so whatever is chained to this effect still
    // runs.
    Support::PlayFollowUp(onComplete);
}

void SkeletalUIPlayEffect::OnDestroy() {
    completion_.Dispose();
}

// --- SkeletalUISpeedEffect --------------------------------------------------------------------------------

void SkeletalUISpeedEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, Effect);
}

void SkeletalUISpeedEffect::Play() {
    if (Delay() > 0 && Correct(*this, Effect)) {
        Support::AfterGameSeconds(*this, Delay(), [](SkeletalUISpeedEffect& effect) { effect.Apply(); });
        return;
    }
    Apply();
}

void SkeletalUISpeedEffect::Apply() {
    if (!Correct(*this, Effect)) {
        return;
    }
    SkeletonAnimation& skeleton = Effect->Skeleton();
    skeleton.AnimationState()->SetTimeScale(animation_speed);
    Pose(skeleton);
}

// Applies the given speed at once, ignoring both the delay and `animation_speed`.
void SkeletalUISpeedEffect::Play(float value) {
    BaseEffect::Play(value);
    if (Correct(*this, Effect)) {
        Effect->Skeleton().AnimationState()->SetTimeScale(value);
    }
}

void SkeletalUISpeedEffect::Interrupting() {
    BaseEffect::Interrupting();
}

// --- UISkeletalColorEffect --------------------------------------------------------------------------------

void UISkeletalColorEffect::OnCloned(const Engine::CloneMap& map) {
    Support::Remap(map, skeletonGraphics, onCompleteAction);
}

// Builds a tween from the skeleton's current colour to `color`. Both callbacks look the skeleton
// up on each call, so one that disappears midway makes the writes do nothing instead of touching a
// dead object.
Engine::Tween UISkeletalColorEffect::ColorTo(Engine::Color color, float seconds) {
    ObjectPtr<SkeletonAnimationComponent> target = skeletonGraphics;
    return Tweens()
        .To<Engine::Color>(
            [target] {
                const Engine::Skeleton* skeleton = target ? target->Skeleton().GetSkeleton() : nullptr;
                const Engine::SkeletonColor c = skeleton != nullptr ? skeleton->Color() : Engine::SkeletonColor{};
                return Engine::Color{c.r, c.g, c.b, c.a};
            },
            [target](const Engine::Color& value) {
                if (Engine::Skeleton* skeleton = target ? target->Skeleton().GetSkeleton() : nullptr) {
                    skeleton->SetColor({value.r, value.g, value.b, value.a});
                }
            },
            color, seconds)
        .SetTarget(target.Get());
}

void UISkeletalColorEffect::Play() {
    if (Delay() > 0) {
        // The handle is kept so that Interrupting and OnDestroy can cancel the effect while it is
        // still waiting.
        tweenDelay_ = Support::CallLater(*this, Delay(), [](UISkeletalColorEffect& effect) { effect.Do(); });
        return;
    }
    Do();
}

void UISkeletalColorEffect::Do() {
    if (!skeletonGraphics) {
        return;
    }
    ObjectPtr<UISkeletalColorEffect> self(this);
    // Runs in two stages: a tween of zero seconds sets `FromColor`, and its completion starts the
    // fade to `ToColor` over Duration(). `tweenColor_` holds whichever stage is current, so
    // killing that one handle stops either. The follow-up hangs on the second stage only.
    tweenColor_ = ColorTo(FromColor, 0);
    tweenColor_.OnComplete([self] {
        UISkeletalColorEffect* effect = self.Get();
        if (effect == nullptr) {
            return;
        }
        effect->tweenColor_ = effect->ColorTo(effect->ToColor, effect->Duration());
        effect->tweenColor_.OnComplete([self] {
            if (UISkeletalColorEffect* live = self.Get()) {
                Support::PlayFollowUp(live->onCompleteAction);
            }
        });
    });
}

void UISkeletalColorEffect::Interrupting() {
    BaseEffect::Interrupting();
    // Both tweens are killed before the colour is set, since a running fade would overwrite it on
    // its next step. The skeleton then jumps to the end colour, even when the delay had not yet
    // run out.
    TweenerExtensions::KillAndClear(tweenDelay_);
    TweenerExtensions::KillAndClear(tweenColor_);
    if (Engine::Skeleton* skeleton = skeletonGraphics ? skeletonGraphics->Skeleton().GetSkeleton() : nullptr) {
        skeleton->SetColor({ToColor.r, ToColor.g, ToColor.b, ToColor.a});
    }
}

void UISkeletalColorEffect::OnDestroy() {
    TweenerExtensions::KillAndClear(tweenDelay_);
    TweenerExtensions::KillAndClear(tweenColor_);
}

} // namespace Corvella::Effects
