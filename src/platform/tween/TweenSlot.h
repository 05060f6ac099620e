#pragma once

// The inside of a TweenManager's pool slots, shared by the manager and the handle operations. Not for callers.

#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <limits>

namespace Corvella::Engine {

struct TweenManager::SequenceItem {
    double at = 0;
    std::uint32_t index = None; // None: a callback item
    std::uint32_t generation = 0;
    std::function<void()> callback;
};

struct TweenManager::Slot {
    std::uint32_t generation = 1;
    bool alive = false;
    bool isSequence = false;
    bool playing = true;
    bool started = false;
    bool completed = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool startGiven = false;
    bool killing = false;
    Mode mode = Mode::To;
    std::uint32_t parent = None;
    const void* target = nullptr;
    float delay = 0;
    double delayLeft = 0;
    double duration = 0;
    float timeScale = 1;
    std::int32_t loops = 1;
    LoopType loopType = LoopType::Restart;
    double elapsed = 0;
    std::int64_t currentLoop = 0;
    std::int64_t loopsDone = 0;
    Ease ease = Ease::OutQuad;
    double overshoot = std::numeric_limits<double>::quiet_NaN();
    double period = 0;
    std::shared_ptr<const AnimationCurve> curve;
    TweenValue endInput;
    TweenValue start;
    TweenValue end;
    TweenValue change;
    std::int32_t vibrato = 10;
    float elasticity = 1;
    std::int64_t shakeSegment = -1;
    TweenValue shakeOffset;
    Getter getter;
    Setter setter;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    // Sequences: the timeline, its current position (-1 before the first item of a pass) and where Join adds.
    std::vector<SequenceItem> items;
    double position = -1;
    double lastStart = 0;

    std::int64_t LoopCount() const { return loops < 0 ? -1 : std::max<std::int32_t>(1, loops); }
    double Total() const {
        const auto n = LoopCount();
        return n < 0 ? std::numeric_limits<double>::infinity() : duration * static_cast<double>(n);
    }
};

} // namespace Corvella::Engine
