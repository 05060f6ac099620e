/*
 * Restarts a list of skeleton animations together and changes their mesh rebuild interval as the
 * task container reports progress. Play pairs allSyncs with allSyncsAnims by index, restarts each
 * usable entry and subscribes to two notices. The first moves the non-looped skeletons on and
 * rebuilds their meshes; the second sets the interval again. Each handler drops its subscription
 * before it works.
 */
#include "ui/effects/RunAllSyncAnimationsEffect.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/EffectSupport.h"

namespace Corvella::Effects {

void RunAllSyncAnimationsEffect::OnCloned(const Engine::CloneMap& map) {
    for (auto& skeleton : allSyncs) {
        skeleton.Reset(map.Remap(skeleton.Get()));
    }
}

void RunAllSyncAnimationsEffect::Play() {
    BaseEffect::Play();
    for (std::size_t i = 0; i < allSyncs.size(); ++i) {
        Engine::GameObject* own = GetGameObject();
        Engine::SkeletonAnimationComponent* component = allSyncs[i].Get();
        // The effect's own object is tested along with the entry: while it is off, no entry is
        // restarted.
        if (own == nullptr || !own->IsAlive() || component == nullptr || !component->Skeleton().Valid() ||
            !own->ActiveInHierarchy() || !own->ActiveSelf() || component->Skeleton().AnimationState() == nullptr) {
            continue;
        }
        // An entry without its animation name cannot be restarted.
        if (i >= allSyncsAnims.size()) {
            continue;
        }
        // Without services the animations still restart, but no notice follows.
        if (const EffectServices* services = EffectEnvironment::Current();
            services != nullptr && services->taskContainerEvents) {
            Engine::ObjectPtr<RunAllSyncAnimationsEffect> self(this);
            stateSet_ = services->taskContainerEvents->SetStateEvent().Subscribe([self] {
                if (auto* e = self.Get()) {
                    e->OnStateSet();
                }
            });
            taskCompleted_ = services->taskContainerEvents->TaskCompletedEvent().Subscribe([self] {
                if (auto* e = self.Get()) {
                    e->OnTaskCompleted();
                }
            });
        }
        Engine::SkeletonAnimation& skeleton = component->Skeleton();
        skeleton.AnimationState()->SetAnimation(0, allSyncsAnims[i], false);
        // An earlier play's notices may have left the late interval on the skeletons, so the
        // playing one is put back before the updates below.
        ResetIntervalCallForLateUpdate();
        // A zero step applies the new animation without moving its time on, and the late update
        // follows here rather than waiting for the engine's.
        skeleton.Update(0);
        skeleton.LateUpdate(Engine::Time::FrameCount());
    }
}

void RunAllSyncAnimationsEffect::SetAllIntervals(std::int32_t frames) {
    for (const auto& entry : allSyncs) {
        if (auto* component = entry.Get()) {
            component->Skeleton().SetMeshRebuildInterval(frames);
        }
    }
}

void RunAllSyncAnimationsEffect::ResetIntervalCallForLateUpdate() {
    if (const auto frames = Support::PlayingRebuildInterval()) {
        SetAllIntervals(*frames);
    }
}

void RunAllSyncAnimationsEffect::OnStateSet() {
    stateSet_.Dispose();
    Engine::Debug::Log(ObjectName(), this);
    for (const auto& entry : allSyncs) {
        auto* component = entry.Get();
        if (component == nullptr || component->Skeleton().Loop()) {
            continue;
        }
        Engine::SkeletonAnimation& skeleton = component->Skeleton();
        // The step index is the time passed, so the steps add up: a count of 4 would advance by 0
        // + 1 + 2 + 3 = 6.
        for (std::int32_t step = 0; step < UPDATE_FRAMES_COUNT; ++step) {
            skeleton.Update(static_cast<float>(step));
        }
        // Rebuilt explicitly, so that the mesh shows the pose just reached whatever interval is
        // set next.
        skeleton.RebuildMesh();
        skeleton.SetMeshRebuildInterval(INTERVAL_FOR_LATE_UPDATE);
    }
}

void RunAllSyncAnimationsEffect::OnTaskCompleted() {
    taskCompleted_.Dispose();
    const bool degraded = Support::IsDegraded();
    Engine::ObjectPtr<RunAllSyncAnimationsEffect> self(this);
    for (const auto& entry : allSyncs) {
        auto* component = entry.Get();
        if (component == nullptr || component->Skeleton().Loop()) {
            continue;
        }
        // When degraded, the change waits 3 seconds and goes through SetAllIntervals, which
        // reaches looped skeletons too; otherwise only this non-looped one changes, at once.
        if (degraded) {
            Tweens().DelayedCall(
                3.0f,
                [self] {
                    if (auto* e = self.Get()) {
                        e->SetAllIntervals(INTERVAL_FOR_LATE_UPDATE);
                    }
                },
                true);
        } else {
            component->Skeleton().SetMeshRebuildInterval(INTERVAL_FOR_LATE_UPDATE);
        }
    }
}

void RunAllSyncAnimationsEffect::Clear() {
    // Both lists are emptied together to keep their indices paired; lists filled by hand stay.
    if (setUpListAutomatically) {
        allSyncs.clear();
        allSyncsAnims.clear();
    }
}

void RunAllSyncAnimationsEffect::OnDestroy() {
    stateSet_.Dispose();
    // The other notice would reach a destroyed effect; it goes with the effect.
    taskCompleted_.Dispose();
}

} // namespace Corvella::Effects
