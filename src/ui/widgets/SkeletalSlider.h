#pragma once

// Progress bars drawn by a skeletal animation: each frame the fill animation on track 0 is set to
// progress x its length. `SkeletalSlider` takes its progress from code; `SpriteSkeletalSlider` (a skeleton
// in the world) only from the scene. A skeleton that plays nothing on track 0 is left alone.

#include "platform/animation/engine/SkeletonAnimationComponent.h"

#include <string>

namespace Corvella::Widgets {

class SkeletalSliderBase : public Engine::Behaviour {
public:
    std::string fillAnimationName;
    // Kept with the scene; not read by the bar.
    std::string fillAnimationSkin;
    Engine::ObjectPtr<Engine::Component> skeletonRenderer;

    float Progress() const noexcept { return progress_; }
    const Engine::SkeletonAnimationInfo* FillAnimation() const noexcept { return fillAnimation_; }

protected:
    SkeletalSliderBase() = default;
    SkeletalSliderBase(const SkeletalSliderBase& other)
        : Behaviour(other), fillAnimationName(other.fillAnimationName), fillAnimationSkin(other.fillAnimationSkin),
          skeletonRenderer(other.skeletonRenderer), progress_(other.progress_), skeleton_(other.skeleton_) {}

    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

    float progress_ = 0;
    Engine::ObjectPtr<Engine::SkeletonAnimationComponent> skeleton_;

private:
    const Engine::SkeletonAnimationInfo* fillAnimation_ = nullptr;
    // The data the fill animation was found in (kept alive with it).
    std::shared_ptr<const Engine::SkeletonData> resolvedFrom_;
};

class SkeletalSlider : public SkeletalSliderBase {
public:
    SkeletalSlider() = default;
    SkeletalSlider(const SkeletalSlider&) = default;

    // The UI skeleton (the engine stand-in draws UI and world skeletons with one component).
    void SetSkeletonGraphic(Engine::SkeletonAnimationComponent* skeleton) { skeleton_.Reset(skeleton); }
    void SetProgress(float progress) noexcept { progress_ = progress; }
};

class SpriteSkeletalSlider : public SkeletalSliderBase {
public:
    SpriteSkeletalSlider() = default;
    // The progress comes with the scene.
    explicit SpriteSkeletalSlider(float progress) { progress_ = progress; }
    SpriteSkeletalSlider(const SpriteSkeletalSlider&) = default;

    void SetSkeletonAnimation(Engine::SkeletonAnimationComponent* skeleton) { skeleton_.Reset(skeleton); }
};

} // namespace Corvella::Widgets
