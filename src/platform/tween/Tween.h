#pragma once

// Handles to the tweens and sequences of a TweenManager. A handle is a slot index with the slot's generation:
// once its tween is killed (or completed and auto-killed) the handle is inactive, also after the slot has been
// reused, and every operation on it is ignored. Setters return the handle so that settings chain. A tween
// nested in a sequence is played by its sequence: Pause, Play, Kill, Complete and Restart on it are ignored.

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace Corvella::Engine {

class TweenManager;

enum class LoopType : std::int32_t { Restart = 0, Yoyo = 1, Incremental = 2 };

class Tween {
public:
    Tween() = default;

    // True while the tween exists: created and neither killed nor auto-killed after completion.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // False for a default handle.
    explicit operator bool() const { return IsActive(); }

    // `overshoot` is Back's overshoot and Elastic's amplitude; NaN keeps the default.
    Tween& SetEase(Ease ease, float overshoot = std::numeric_limits<float>::quiet_NaN(), float period = 0);
    // Shapes the tween by a curve of time 0..1 to progress.
    Tween& SetEase(const AnimationCurve& curve);
    // loops -1 repeats without end; 0 counts as 1.
    Tween& SetLoops(std::int32_t loops, LoopType loopType = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // true: advance on unscaled time, ignoring the game's time scale.
    Tween& SetUpdate(bool unscaled);
    // The end value counts from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetTarget(const void* target);
    // false: the tween stays (complete, but active) after it has finished, until killed.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTimeScale(float timeScale);
    // Starts from `value` (or current + value when relative): the target jumps there now and tweens back to
    // where it was.
    template <Tweenable T> Tween& From(const T& value, bool relative = false) {
        return FromValue(TweenTraits<T>::ToValue(value), relative);
    }
    // Starts from `value` instead of reading the target when the tween starts.
    template <Tweenable T> Tween& SetStartValue(const T& value) { return StartValue(TweenTraits<T>::ToValue(value)); }

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    // Runs `callback` after the kill callback already set.
    Tween& AddOnKill(std::function<void()> callback);

    void Play();
    void Pause();
    void TogglePause();
    // Kills the tween; with `complete` it first jumps to its end (running its completion).
    void Kill(bool complete = false);
    // Jumps to the end (an endless loop ends with its current pass). A sequence's own callbacks that are
    // skipped over run only with `withCallbacks`.
    void Complete(bool withCallbacks = false);
    // Back to the start, waiting its delay again when `includeDelay`, and playing.
    void Restart(bool includeDelay = true);
    // Back to the start, paused.
    void Rewind(bool includeDelay = true);

    // Length of one pass, or of all passes with `includeLoops` (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    // Time played since the delay ended, over all passes.
    float Elapsed() const;
    std::int32_t CompletedLoops() const;
    std::int32_t Loops() const;
    const void* Target() const;

    std::uint32_t SlotIndex() const noexcept { return index_; }
    std::uint32_t Generation() const noexcept { return generation_; }
    friend bool operator==(const Tween& a, const Tween& b) noexcept {
        return a.manager_ == b.manager_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    Tween& FromValue(const TweenValue& value, bool relative);
    Tween& StartValue(const TweenValue& value);

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks. It is built before it first plays (building a started
// sequence is refused), and the tweens added to it are then driven by it alone.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Adds `tween` at the end of the timeline.
    Sequence& Append(Tween tween);
    // Adds `tween` at the start time of the last added tween (or at 0).
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : Tween(manager, index, generation) {}
};

} // namespace Corvella::Engine
