#pragma once

// TweenManager: owns every tween, sequence and delayed call and advances them once per frame through
// Update(deltaSeconds, unscaledDeltaSeconds). Tweens are created paused-free (playing) and start on the next
// Update, never inside the call that created them. Slots come from pools sized for the expected load
// (2500 tweens and 2500 sequences) and are reused without allocation; a pool that runs out grows.
//
// Callback errors do not stop the frame: every tween is still advanced, and the errors are thrown together
// as one AggregateException when the public call (Update, Kill, Complete, ...) ends.
//
// Main thread only.

#include "framework/core/Random.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Corvella::Engine {

struct TweenCapacities {
    std::int32_t tweens = 2500;
    std::int32_t sequences = 2500;
};

class TweenManager {
public:
    // `random` drives shakes; without one a shake alternates its sides.
    explicit TweenManager(TweenCapacities capacities = {}, std::shared_ptr<IRandom> random = nullptr);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Tweens a value read by `getter` and written by `setter` to `endValue` over `duration` seconds. The
    // start value is read when the tween starts (after its delay).
    template <Tweenable T, typename Getter, typename Setter>
    Tween To(Getter getter, Setter setter, const T& endValue, float duration) {
        return CreateTweener(
            Mode::To, TweenTraits<T>::ToValue(endValue), duration,
            [g = std::move(getter)]() { return TweenTraits<T>::ToValue(static_cast<T>(g())); },
            [s = std::move(setter)](const TweenValue& v) { s(TweenTraits<T>::FromValue(v)); });
    }
    // Tweens a variable; the variable's address is the tween's target.
    template <Tweenable T> Tween To(T& field, const T& endValue, float duration) {
        T* p = &field;
        return To<T>([p] { return *p; }, [p](const T& v) { *p = v; }, endValue, duration).SetTarget(p);
    }
    // Moves the value out by `punch` and lets it spring back to where it was, swinging `vibrato` times;
    // `elasticity` (0..1) is how far it swings past its rest point on the way back.
    template <Tweenable T, typename Getter, typename Setter>
    Tween Punch(Getter getter, Setter setter, const T& punch, float duration, std::int32_t vibrato = 10,
                float elasticity = 1) {
        Tween t = CreateTweener(
            Mode::Punch, TweenTraits<T>::ToValue(punch), duration,
            [g = std::move(getter)]() { return TweenTraits<T>::ToValue(static_cast<T>(g())); },
            [s = std::move(setter)](const TweenValue& v) { s(TweenTraits<T>::FromValue(v)); });
        SetOscillation(t, vibrato, elasticity);
        return t;
    }
    // Shakes the value around where it was by up to `strength`, `vibrato` times per second, fading out.
    template <Tweenable T, typename Getter, typename Setter>
    Tween Shake(Getter getter, Setter setter, const T& strength, float duration, std::int32_t vibrato = 10) {
        Tween t = CreateTweener(
            Mode::Shake, TweenTraits<T>::ToValue(strength), duration,
            [g = std::move(getter)]() { return TweenTraits<T>::ToValue(static_cast<T>(g())); },
            [s = std::move(setter)](const TweenValue& v) { s(TweenTraits<T>::FromValue(v)); });
        SetOscillation(t, vibrato, 1);
        return t;
    }
    // Runs `callback` after `delay` seconds, on unscaled time unless `ignoreTimeScale` is false. A delay of 0
    // runs on the next Update.
    Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
    Sequence CreateSequence();

    // Advances every playing tween: scaled tweens by deltaSeconds, unscaled ones by unscaledDeltaSeconds, both
    // times the manager's time scale and the tween's own. Tweens created during the update start next frame.
    void Update(float deltaSeconds, float unscaledDeltaSeconds);

    // Operations on every top-level tween with the target; each returns how many it touched.
    std::int32_t KillByTarget(const void* target, bool complete = false);
    std::int32_t CompleteByTarget(const void* target);
    std::int32_t PauseByTarget(const void* target);
    std::int32_t PlayByTarget(const void* target);
    std::int32_t RestartByTarget(const void* target, bool includeDelay = true);
    bool IsTweening(const void* target) const;
    void KillAll(bool complete = false);

    float TimeScale() const noexcept { return timeScale_; }
    void SetTimeScale(float timeScale) noexcept { timeScale_ = timeScale; }

    // Live tweens and delayed calls (top-level or nested), and live sequences.
    std::int32_t ActiveTweenCount() const noexcept { return liveTweens_; }
    std::int32_t ActiveSequenceCount() const noexcept { return liveSequences_; }
    // Slots the pools hold (used and free).
    std::int32_t TweenPoolSize() const noexcept { return tweenPool_; }
    std::int32_t SequencePoolSize() const noexcept { return sequencePool_; }

private:
    friend class Tween;
    friend class Sequence;

    enum class Mode : std::uint8_t { To, Punch, Shake, Call, Sequence };
    struct Slot;
    struct SequenceItem;
    using Getter = std::function<TweenValue()>;
    using Setter = std::function<void(const TweenValue&)>;
    using Callback = std::function<void()> Slot::*;

    Tween CreateTweener(Mode mode, const TweenValue& value, float duration, Getter getter, Setter setter);
    void SetOscillation(Tween tween, std::int32_t vibrato, float elasticity);

    Slot& At(std::uint32_t index);
    const Slot& At(std::uint32_t index) const;
    Slot* Live(std::uint32_t index, std::uint32_t generation);
    const Slot* Live(std::uint32_t index, std::uint32_t generation) const;
    Slot* LiveRoot(std::uint32_t index, std::uint32_t generation);
    std::uint32_t Acquire(bool sequence);
    void Release(std::uint32_t index);
    void Grow(bool sequence);

    bool Fire(std::uint32_t index, std::uint32_t generation, Callback callback);
    void SafeSet(Slot& slot, const TweenValue& value);
    void ResolveStart(Slot& slot);
    void ApplyValue(Slot& slot, std::int64_t loop, double t);
    bool Seek(std::uint32_t index, std::uint32_t generation, double elapsed, bool itemCallbacks);
    bool SeekTweener(std::uint32_t index, std::uint32_t generation, double elapsed);
    bool SeekSequence(std::uint32_t index, std::uint32_t generation, double elapsed, bool itemCallbacks);
    bool MoveTimeline(std::uint32_t index, std::uint32_t generation, double from, double to, bool itemCallbacks);
    bool RewindChildren(std::uint32_t index, std::uint32_t generation);
    void KillSlot(std::uint32_t index, std::uint32_t generation);
    void CompleteSlot(std::uint32_t index, std::uint32_t generation, bool itemCallbacks);
    void RestartSlot(std::uint32_t index, std::uint32_t generation, bool includeDelay);
    void AddToSequence(std::uint32_t sequence, std::uint32_t generation, Tween tween, double at, bool join);
    void AddCallback(std::uint32_t sequence, std::uint32_t generation, std::function<void()> callback, double at);
    template <typename Op> std::int32_t ForTarget(const void* target, Op op);

    // Public entry points bracket their work so that collected callback errors are thrown once at the end.
    void Enter() noexcept { ++depth_; }
    void Leave();

    static constexpr std::uint32_t ChunkSize = 256;
    static constexpr std::uint32_t None = 0xFFFFFFFFu;

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::uint32_t slotCount_ = 0;
    std::vector<std::uint32_t> freeTweens_;
    std::vector<std::uint32_t> freeSequences_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> roots_;
    std::vector<std::exception_ptr> errors_;
    std::shared_ptr<IRandom> random_;
    float timeScale_ = 1;
    std::int32_t liveTweens_ = 0;
    std::int32_t liveSequences_ = 0;
    std::int32_t tweenPool_ = 0;
    std::int32_t sequencePool_ = 0;
    std::int32_t depth_ = 0;
    bool updating_ = false;
};

} // namespace Corvella::Engine
