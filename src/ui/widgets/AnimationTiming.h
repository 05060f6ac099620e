#pragma once

// The length of a named clip of an animator, snapped to whole frames. The animator stand-in does not list its
// controller's clips, so callers hand in that list (null: no animator or no controller).

#include "platform/animation/Animator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Widgets {

struct AnimationTiming {
    using ControllerClips = std::vector<Engine::AnimationClip>;

    // The first clip named `clipName`; none when absent. Without clips: the error "Animator or its
    // RuntimeAnimatorController is null." and none.
    static std::optional<Engine::AnimationClip> GetClipByName(const ControllerClips* animator,
                                                              const std::string& clipName);
    // Frame rate x length, rounded to the nearest whole number, halves to even. Without a clip: the error
    // "Animation clip is null." and 0.
    static std::int32_t CountFrames(const Engine::AnimationClip* clip);
    static float GetTimeInSeconds(std::int32_t frameCount, float fps) { return static_cast<float>(frameCount) / fps; }
    // CountFrames of the named clip over its frame rate; 0 for a clip that does not exist or has no frame rate.
    static float GetClipAnimationTime(const ControllerClips* animator, const std::string& clipName);
};

} // namespace Corvella::Widgets
