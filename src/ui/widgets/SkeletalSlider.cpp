/*
 * Turns a progress value into a time on the skeleton's current track entry, then updates the
 * skeleton. The animation is looked up by name and cached with the data it came from; other data
 * or cloning drops the cache, and a later update looks it up again.
 */
#include "ui/widgets/SkeletalSlider.h"

#include "platform/engine/Time.h"

namespace Corvella::Widgets {

void SkeletalSliderBase::OnCloned(const Engine::CloneMap& map) {
    skeleton_.Reset(map.Remap(skeleton_.Get()));
    skeletonRenderer.Reset(map.Remap(skeletonRenderer.Get()));
    fillAnimation_ = nullptr;
    resolvedFrom_.reset();
}

void SkeletalSliderBase::Update() {
    Engine::SkeletonAnimationComponent* component = skeleton_.Get();
    if (component == nullptr) {
        return;
    }
    Engine::SkeletonAnimation& skeleton = component->Skeleton();
    if (fillAnimation_ != nullptr && resolvedFrom_ != skeleton.SkeletonDataAsset()) {
        fillAnimation_ = nullptr; // the skeleton got other data
    }
    if (fillAnimation_ == nullptr && !fillAnimationName.empty() && skeleton.SkeletonDataAsset()) {
        resolvedFrom_ = skeleton.SkeletonDataAsset();
        fillAnimation_ = resolvedFrom_->FindAnimation(fillAnimationName);
    }
    if (fillAnimation_ == nullptr || skeleton.AnimationState() == nullptr) {
        return;
    }
    Engine::TrackEntry* entry = skeleton.AnimationState()->GetCurrent(0);
    if (entry == nullptr) {
        return;
    }
    // Progress 0.25 of an animation lasting 2 gives track time 0.5; progress is not clamped here.
    entry->trackTime = static_cast<double>(progress_ * fillAnimation_->duration);
    skeleton.Update(Engine::Time::DeltaTime());
}

} // namespace Corvella::Widgets
