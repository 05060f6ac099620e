#pragma once

// The skeleton of a scene object and the animation state that plays its animations on tracks.
//
// Skeleton: the data, the current skin, the colour (with its alpha) and whether it stands in its setup pose.
// SkeletalAnimationState: per track one current entry (and queued ones); Update advances the track times,
// raising Complete at the end of every loop of a looping entry and once at the end of a one-shot entry, which
// then holds its last pose until it is replaced or cleared. Apply poses a skeleton (here: records the pose).

#include "framework/core/Event.h"
#include "platform/animation/SkeletonData.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Engine {

struct SkeletonColor {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const noexcept { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const noexcept { return data_; }
    // The skin by name; an unknown skin fails with ArgumentException and leaves the skin unchanged.
    void SetSkin(const std::string& skinName);
    const std::string& Skin() const noexcept { return skin_; }
    void SetToSetupPose();
    bool InSetupPose() const noexcept { return setupPose_; }

    SkeletonColor Color() const noexcept { return color_; }
    void SetColor(SkeletonColor color) noexcept { color_ = color; }
    float A() const noexcept { return color_.a; }
    void SetA(float alpha) noexcept { color_.a = alpha; }

    // The animation and time of track 0 when the skeleton was last posed.
    const std::string& PosedAnimation() const noexcept { return posedAnimation_; }
    float PosedTime() const noexcept { return posedTime_; }

private:
    friend class SkeletalAnimationState;
    std::shared_ptr<const SkeletonData> data_;
    std::string skin_;
    SkeletonColor color_;
    bool setupPose_ = true;
    std::string posedAnimation_;
    float posedTime_ = 0;
};

struct TrackEntry {
    std::int32_t trackIndex = 0;
    std::string animation;
    float duration = 0;
    bool loop = false;
    float delay = 0;      // queued entries: seconds after the previous one ends (or from now when first)
    double trackTime = 0; // seconds played
    float timeScale = 1;
    std::int32_t loopsCompleted = 0;
    bool completed = false; // a one-shot entry that has reached its end

    // Time within the current loop.
    float AnimationTime() const;
};

class SkeletalAnimationState {
public:
    explicit SkeletalAnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces what the track plays. An unknown animation fails with ArgumentException.
    TrackEntry& SetAnimation(std::int32_t track, const std::string& animation, bool loop);
    // Queues an animation after the track's current (and queued) ones; `delay` counts from the end of the last.
    TrackEntry& AddAnimation(std::int32_t track, const std::string& animation, bool loop, float delay);
    // The playing entry of a track, or nullptr.
    TrackEntry* GetCurrent(std::int32_t track);
    const TrackEntry* GetCurrent(std::int32_t track) const;
    void ClearTrack(std::int32_t track);
    void ClearTracks();

    float TimeScale() const noexcept { return timeScale_; }
    void SetTimeScale(float timeScale) noexcept { timeScale_ = timeScale; }

    void Update(float deltaSeconds);
    // Poses the skeleton by track 0 (no track: the setup pose).
    void Apply(Skeleton& skeleton) const;

    // Raised with the entry at the end of every loop (and once for a one-shot entry).
    Event<const TrackEntry&> Complete;
    Event<const TrackEntry&> Start;
    Event<const TrackEntry&> End;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
        double waited = 0; // time since a one-shot current ended (for the queue's delay)
    };
    Track& TrackAt(std::int32_t track);
    std::unique_ptr<TrackEntry> MakeEntry(std::int32_t track, const std::string& animation, bool loop) const;
    void StartNext(std::int32_t track);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
};

} // namespace Corvella::Engine
