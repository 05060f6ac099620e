/*
 * Ties skeleton data to a skeleton and an animation state that Initialize builds and drops
 * together. Until that has succeeded, Update and LateUpdate do nothing.
 */
#include "platform/animation/SkeletonAnimation.h"

namespace Corvella::Engine {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, std::string startAnimation, bool loop)
    : data_(std::move(data)), startAnimation_(std::move(startAnimation)), loop_(loop) {}

// The skeleton, the state and the rebuild count are left out, so a copy is not Valid until
// Initialize runs on it.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : data_(other.data_), startAnimation_(other.startAnimation_), initialSkin_(other.initialSkin_), loop_(other.loop_),
      timeScale_(other.timeScale_), lateUpdate_(other.lateUpdate_), rebuildInterval_(other.rebuildInterval_) {}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (Valid() && !overwrite) {
        return;
    }
    // Both are dropped before the data is checked, so overwriting without data leaves the object
    // not Valid. Handlers subscribed to the old state's events are not carried over to the new
    // one.
    skeleton_.reset();
    state_.reset();
    if (!data_) {
        return;
    }
    skeleton_.emplace(data_);
    state_.emplace(data_);
    // Unknown names are skipped here because SetSkin and SetAnimation would throw on them.
    if (!initialSkin_.empty() && data_->HasSkin(initialSkin_)) {
        skeleton_->SetSkin(initialSkin_);
    }
    if (!startAnimation_.empty() && data_->FindAnimation(startAnimation_) != nullptr) {
        state_->SetAnimation(0, startAnimation_, loop_);
    }
    state_->Apply(*skeleton_);
}

std::vector<std::string> SkeletonAnimation::AnimationNames() const {
    std::vector<std::string> names;
    if (data_) {
        for (const auto& a : data_->Animations()) {
            names.push_back(a.name);
        }
    }
    return names;
}

std::vector<std::string> SkeletonAnimation::SkinNames() const {
    return data_ ? data_->Skins() : std::vector<std::string>{};
}

void SkeletonAnimation::Update(float deltaSeconds) {
    if (!Valid()) {
        return;
    }
    state_->Update(deltaSeconds * timeScale_);
    state_->Apply(*skeleton_);
}

void SkeletonAnimation::LateUpdate(std::int64_t frameNumber) {
    if (!Valid() || !lateUpdate_) {
        return;
    }
    // Zero is tested first because the modulo would divide by it. An interval of 3 rebuilds on
    // frames 0, 3 and 6.
    if (rebuildInterval_ == 0 || frameNumber % rebuildInterval_ == 0) {
        RebuildMesh();
    }
}

} // namespace Corvella::Engine
