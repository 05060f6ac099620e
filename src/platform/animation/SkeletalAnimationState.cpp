/*
 * Runs animation entries on numbered tracks and writes the pose of track 0 into a Skeleton. An
 * entry starts through SetAnimation, or through AddAnimation and its queue, and Update moves it
 * forward and raises Complete at its loop ends. A finished one-shot stays current while its track
 * counts up the delay of the next queued entry, which StartNext then puts in its place. Handlers
 * run in the middle of these steps and may change the tracks, so entries are passed to them as
 * copies and tracks are looked up again afterwards.
 */
#include "platform/animation/SkeletalAnimationState.h"

#include "framework/core/Exceptions.h"

#include <cmath>

namespace Corvella::Engine {
namespace {
constexpr double SkeletalEndTolerance = 1e-6;
} // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) {
        throw ArgumentNullException("data");
    }
    // "default" is chosen when the data has it or lists no skins at all; otherwise the first
    // listed skin is used.
    skin_ = data_->HasSkin("default") || data_->Skins().empty() ? "default" : data_->Skins().front();
}

void Skeleton::SetSkin(const std::string& skinName) {
    if (!data_->HasSkin(skinName)) {
        throw ArgumentException("Skin not found: " + skinName, "skinName");
    }
    skin_ = skinName;
}

void Skeleton::SetToSetupPose() {
    setupPose_ = true;
    posedAnimation_.clear();
    posedTime_ = 0;
}

// At a trackTime of 5 with a duration of 2, a looping entry is at 1 and a one-shot is held at 2. A
// zero duration returns early because fmod by zero gives NaN.
float TrackEntry::AnimationTime() const {
    if (duration <= 0) {
        return 0;
    }
    if (!loop) {
        return static_cast<float>(std::min<double>(trackTime, duration));
    }
    return static_cast<float>(std::fmod(trackTime, static_cast<double>(duration)));
}

SkeletalAnimationState::SkeletalAnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) {
        throw ArgumentNullException("data");
    }
}

// Accepts tracks 0 to 64 and creates the missing ones up to the index. Growing the vector can move
// every Track, so a Track reference must not be kept across an event or another TrackAt call. The
// entries are held by pointer and stay where they are.
SkeletalAnimationState::Track& SkeletalAnimationState::TrackAt(std::int32_t track) {
    if (track < 0 || track > 64) {
        throw ArgumentOutOfRangeException("track");
    }
    if (static_cast<std::size_t>(track) >= tracks_.size()) {
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    }
    return tracks_[static_cast<std::size_t>(track)];
}

std::unique_ptr<TrackEntry> SkeletalAnimationState::MakeEntry(std::int32_t track, const std::string& animation,
                                                              bool loop) const {
    const SkeletonAnimationInfo* info = data_->FindAnimation(animation);
    if (info == nullptr) {
        throw ArgumentException("Animation not found: " + animation, "animation");
    }
    auto entry = std::make_unique<TrackEntry>();
    entry->trackIndex = track;
    entry->animation = info->name;
    entry->duration = info->duration;
    entry->loop = loop;
    return entry;
}

TrackEntry& SkeletalAnimationState::SetAnimation(std::int32_t track, const std::string& animation, bool loop) {
    // Built before the track is touched, so an unknown animation throws and leaves the current
    // entry and the queue as they were.
    auto entry = MakeEntry(track, animation, loop);
    Track& t = TrackAt(track);
    t.queue.clear();
    t.waited = 0;
    if (t.current) {
        // The entry is copied and removed before End is raised, so handlers already find the track
        // without a current entry and still get its last values.
        const TrackEntry ended = *t.current;
        t.current.reset();
        End.Raise(ended);
    }
    // An End handler may have used a higher track and so moved the vector's elements, which would
    // leave t dangling.
    Track& again = TrackAt(track);
    again.current = std::move(entry);
    TrackEntry& current = *again.current;
    Start.Raise(TrackEntry(current));
    return *TrackAt(track).current;
}

TrackEntry& SkeletalAnimationState::AddAnimation(std::int32_t track, const std::string& animation, bool loop,
                                                 float delay) {
    auto entry = MakeEntry(track, animation, loop);
    entry->delay = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0f;
    Track& t = TrackAt(track);
    // Only an idle track with no delay starts at once. In all other cases the entry is queued,
    // even behind a one-shot that has already ended, and Update starts it.
    if (!t.current && t.queue.empty() && entry->delay <= 0) {
        t.current = std::move(entry);
        Start.Raise(TrackEntry(*TrackAt(track).current));
        return *TrackAt(track).current;
    }
    t.queue.push_back(std::move(entry));
    return *t.queue.back();
}

TrackEntry* SkeletalAnimationState::GetCurrent(std::int32_t track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
        return nullptr;
    }
    return tracks_[static_cast<std::size_t>(track)].current.get();
}

const TrackEntry* SkeletalAnimationState::GetCurrent(std::int32_t track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
        return nullptr;
    }
    return tracks_[static_cast<std::size_t>(track)].current.get();
}

void SkeletalAnimationState::ClearTrack(std::int32_t track) {
    // Unlike TrackAt, an unknown track is ignored here and none is created.
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
        return;
    }
    Track& t = tracks_[static_cast<std::size_t>(track)];
    t.queue.clear();
    if (t.current) {
        const TrackEntry ended = *t.current;
        t.current.reset();
        End.Raise(ended);
    }
}

void SkeletalAnimationState::ClearTracks() {
    // Goes by index because an End handler may grow tracks_, which would invalidate iterators.
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        ClearTrack(static_cast<std::int32_t>(i));
    }
}

// Does the same exchange as SetAnimation but keeps the rest of the queue. The wait is reset so
// that the following entry counts its own delay from zero.
void SkeletalAnimationState::StartNext(std::int32_t track) {
    Track& t = TrackAt(track);
    if (t.queue.empty()) {
        return;
    }
    auto next = std::move(t.queue.front());
    t.queue.pop_front();
    t.waited = 0;
    if (t.current) {
        const TrackEntry ended = *t.current;
        t.current.reset();
        End.Raise(ended);
    }
    Track& again = TrackAt(track);
    again.current = std::move(next);
    Start.Raise(TrackEntry(*again.current));
}

void SkeletalAnimationState::Update(float deltaSeconds) {
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) {
        return;
    }
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const auto track = static_cast<std::int32_t>(i);
        TrackEntry* e = tracks_[i].current.get();
        // The entry's own timeScale is applied further down to its play time only, so queue delays
        // follow just the state's scale.
        const double scaled = static_cast<double>(deltaSeconds) * timeScale_;
        if (e == nullptr || e->completed) {
            Track& t = tracks_[i];
            if (!t.queue.empty()) {
                t.waited += scaled;
                // With a delay of 0.5 and steps of 0.2, waited reaches 0.6 on the third update and
                // the entry starts. It starts at trackTime 0, so the extra 0.1 is not carried
                // over.
                if (t.waited + SkeletalEndTolerance >= t.queue.front()->delay) {
                    StartNext(track);
                }
            }
            continue;
        }
        e->trackTime += scaled * e->timeScale;
        // An entry without length raises Complete once, looping or not, since dividing by its
        // duration would be meaningless.
        if (e->duration <= 0) {
            if (!e->loop || e->loopsCompleted == 0) {
                e->completed = !e->loop;
                e->loopsCompleted = 1;
                Complete.Raise(TrackEntry(*e));
            }
            continue;
        }
        // A trackTime of 3.2 over a duration of 1.5 gives 2 finished loops; a large step can
        // therefore raise Complete several times.
        const auto loops = static_cast<std::int32_t>(std::floor(e->trackTime / e->duration + SkeletalEndTolerance));
        if (e->loop) {
            while (e->loopsCompleted < loops) {
                ++e->loopsCompleted;
                Complete.Raise(TrackEntry(*e));
                // Only the address in e is compared and nothing is read through it, because the
                // handler may have destroyed the entry.
                if (tracks_.size() <= i || tracks_[i].current.get() != e) {
                    break; // a handler replaced or cleared the entry
                }
            }
        } else if (loops >= 1) {
            // All fields are set before Complete is raised, since a handler may replace the entry.
            // Time is cut back to the duration to hold the last pose, and waited starts again for
            // the queue.
            e->trackTime = e->duration;
            e->completed = true;
            e->loopsCompleted = 1;
            tracks_[i].waited = 0;
            Complete.Raise(TrackEntry(*e));
        }
    }
}

// The other tracks advance and raise events but have no effect on the pose.
void SkeletalAnimationState::Apply(Skeleton& skeleton) const {
    const TrackEntry* e = GetCurrent(0);
    if (e == nullptr) {
        skeleton.SetToSetupPose();
        return;
    }
    skeleton.setupPose_ = false;
    skeleton.posedAnimation_ = e->animation;
    skeleton.posedTime_ = e->AnimationTime();
}

} // namespace Corvella::Engine
