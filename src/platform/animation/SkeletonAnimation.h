#pragma once

// A scene skeleton: skeleton data, its Skeleton and SkeletalAnimationState, the start animation and loop flag,
// and the renderer's mesh-rebuild rules. Each frame the owner calls Update(delta) (advance and pose) and
// LateUpdate(frameNumber), which rebuilds the mesh while the late-update switch is on, only on frames whose
// number is a multiple of MeshRebuildInterval (0: every frame). Rebuilds are counted, not drawn.

#include "platform/animation/SkeletalAnimationState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine {

class SkeletonAnimation {
public:
    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data, std::string startAnimation = {},
                               bool loop = false);
    // A copy (a copied scene object's) takes the settings (data, start animation and skin, loop, time scale, the
    // renderer's rules) and builds its own skeleton and state when it is initialized.
    SkeletonAnimation(const SkeletonAnimation& other);
    SkeletonAnimation& operator=(const SkeletonAnimation&) = delete;

    // Builds the skeleton and animation state from the data (again when `overwrite`), applies the start skin and
    // starts the start animation on track 0. Without data nothing is built.
    void Initialize(bool overwrite = false);
    bool Valid() const noexcept { return skeleton_.has_value(); }
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
    const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const noexcept { return data_; }

    // Null until initialized.
    Skeleton* GetSkeleton() { return skeleton_ ? &*skeleton_ : nullptr; }
    const Skeleton* GetSkeleton() const { return skeleton_ ? &*skeleton_ : nullptr; }
    SkeletalAnimationState* AnimationState() { return state_ ? &*state_ : nullptr; }
    const SkeletalAnimationState* AnimationState() const { return state_ ? &*state_ : nullptr; }

    const std::string& AnimationName() const noexcept { return startAnimation_; }
    void SetAnimationName(std::string name) { startAnimation_ = std::move(name); }
    bool Loop() const noexcept { return loop_; }
    void SetLoop(bool loop) noexcept { loop_ = loop; }
    const std::string& InitialSkinName() const noexcept { return initialSkin_; }
    void SetInitialSkinName(std::string skin) { initialSkin_ = std::move(skin); }
    float TimeScale() const noexcept { return timeScale_; }
    void SetTimeScale(float timeScale) noexcept { timeScale_ = timeScale; }

    std::vector<std::string> AnimationNames() const;
    std::vector<std::string> SkinNames() const;

    // Advances the state and poses the skeleton. A zero step only re-poses.
    void Update(float deltaSeconds);
    void LateUpdate(std::int64_t frameNumber);
    void RebuildMesh() { ++meshRebuilds_; }

    bool LateUpdateEnabled() const noexcept { return lateUpdate_; }
    void SetLateUpdateEnabled(bool enabled) noexcept { lateUpdate_ = enabled; }
    std::int32_t MeshRebuildInterval() const noexcept { return rebuildInterval_; }
    void SetMeshRebuildInterval(std::int32_t frames) noexcept { rebuildInterval_ = frames < 0 ? 0 : frames; }
    std::int64_t MeshRebuildCount() const noexcept { return meshRebuilds_; }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::optional<Skeleton> skeleton_;
    std::optional<SkeletalAnimationState> state_;
    std::string startAnimation_;
    std::string initialSkin_;
    bool loop_ = false;
    float timeScale_ = 1;
    bool lateUpdate_ = true;
    std::int32_t rebuildInterval_ = 0;
    std::int64_t meshRebuilds_ = 0;
};

} // namespace Corvella::Engine
