/*
 * Finds a clip by name and converts its length to whole frames and back to seconds. For example,
 * 0.51 s at 30 frames per second is 15.3 frames, counted as 15, which gives 0.5 s.
 */
#include "ui/widgets/AnimationTiming.h"

#include "platform/engine/Debug.h"

#include <cmath>
#include <limits>

namespace Corvella::Widgets {

std::optional<Engine::AnimationClip> AnimationTiming::GetClipByName(const ControllerClips* animator,
                                                                    const std::string& clipName) {
    if (animator == nullptr) {
        Engine::Debug::LogError("Animator or its RuntimeAnimatorController is null.");
        return std::nullopt;
    }
    for (const Engine::AnimationClip& clip : *animator) {
        if (clip.name == clipName) {
            // Returned as a copy, so the result does not depend on the list staying alive.
            return clip;
        }
    }
    return std::nullopt;
}

std::int32_t AnimationTiming::CountFrames(const Engine::AnimationClip* clip) {
    if (clip == nullptr) {
        Engine::Debug::LogError("Animation clip is null.");
        return 0;
    }
    // nearbyint rounds halves to even in the default rounding mode.
    const double frames = std::nearbyint(static_cast<double>(clip->frameRate) * static_cast<double>(clip->length));
    // Negated so that NaN, which fails both comparisons, returns 0 as well; casting it or an
    // out-of-range value would be undefined.
    if (!(frames >= std::numeric_limits<std::int32_t>::min() && frames <= std::numeric_limits<std::int32_t>::max())) {
        return 0;
    }
    return static_cast<std::int32_t>(frames);
}

float AnimationTiming::GetClipAnimationTime(const ControllerClips* animator, const std::string& clipName) {
    const std::optional<Engine::AnimationClip> clip = GetClipByName(animator, clipName);
    if (!clip) {
        // Called just for its error message; a null animator therefore logs two errors, an unknown
        // name one.
        CountFrames(nullptr);
        return 0;
    }
    // Keeps GetTimeInSeconds from dividing by zero.
    if (clip->frameRate == 0) {
        return 0;
    }
    return GetTimeInSeconds(CountFrames(&*clip), clip->frameRate);
}

} // namespace Corvella::Widgets
