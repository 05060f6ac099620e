/*
 * Plays pooled slots that hold tweens, sequences and delayed calls. Update walks roots_, uses up
 * delays and hands an absolute elapsed time to Seek, which writes a tweener's value and fires its
 * callbacks, or moves a sequence along its timeline and seeks its children in turn. Callbacks may
 * kill the tween being played, so the helpers pass index and generation instead of pointers and
 * look the slot up again after running one. A helper that returns false means its slot is gone,
 * and the caller must stop touching it. Errors from user code gather in errors_ until the
 * outermost Leave throws them.
 */
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSlot.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Corvella::Engine {

namespace {

// The shape of a punch at progress e: half-swings of falling strength, alternating sides, the far side scaled
// by the elasticity; 0 at both ends.
double PunchShape(double e, std::int32_t vibrato, double elasticity) {
    const double swings = std::max(1, vibrato);
    // An ease that overshoots can take e outside 0..1; there the shape rests at 0 instead of
    // starting another swing.
    if (e <= 0 || e >= 1) {
        return 0;
    }
    // With vibrato 4 and e = 0.375 the phase is 1.5: half-swing k = 1, strength 1 - 1/4 = 0.75, on
    // the far side, at its peak because sin(pi * 0.5) is 1. The result is -0.75 times the
    // elasticity.
    const double phase = e * swings;
    const double k = std::floor(phase);
    const double strength = 1 - k / swings;
    const double side = static_cast<std::int64_t>(k) % 2 == 0 ? 1.0 : -std::clamp(elasticity, 0.0, 1.0);
    return side * strength * std::sin(std::numbers::pi * (phase - k));
}

} // namespace

TweenManager::TweenManager(TweenCapacities capacities, std::shared_ptr<IRandom> random) : random_(std::move(random)) {
    // Negative capacities count as 0; such a pool gets its first slot when Acquire finds its free
    // list empty.
    const auto tweens = std::max(0, capacities.tweens);
    const auto sequences = std::max(0, capacities.sequences);
    freeTweens_.reserve(static_cast<std::size_t>(tweens));
    freeSequences_.reserve(static_cast<std::size_t>(sequences));
    roots_.reserve(static_cast<std::size_t>(tweens + sequences));
    while (tweenPool_ < tweens) {
        Grow(false);
    }
    while (sequencePool_ < sequences) {
        Grow(true);
    }
}

// Defined here, where Slot is a complete type, because destroying the chunks needs its destructor.
TweenManager::~TweenManager() = default;

// Adds one slot to one pool. Tweens and sequences share the chunks and the index range; only the
// free list an index sits in tells the pools apart.
void TweenManager::Grow(bool sequence) {
    // Fills the last chunk first, then opens a new one.
    if (slotCount_ % ChunkSize == 0) {
        // Growing moves the chunk pointers but not the slots, so a Slot reference stays valid
        // while a callback creates more tweens.
        chunks_.push_back(std::make_unique<Slot[]>(ChunkSize));
    }
    const std::uint32_t index = slotCount_++;
    if (sequence) {
        freeSequences_.push_back(index);
        ++sequencePool_;
    } else {
        freeTweens_.push_back(index);
        ++tweenPool_;
    }
}

TweenManager::Slot& TweenManager::At(std::uint32_t index) {
    // Index 300 is slot 44 of chunk 1.
    return chunks_[index / ChunkSize][index % ChunkSize];
}
const TweenManager::Slot& TweenManager::At(std::uint32_t index) const {
    return chunks_[index / ChunkSize][index % ChunkSize];
}

// Turns a handle into its slot, or null when the index is out of range, the slot is free, or it
// has been released since the handle was made.
TweenManager::Slot* TweenManager::Live(std::uint32_t index, std::uint32_t generation) {
    if (index >= slotCount_) {
        return nullptr;
    }
    Slot& s = At(index);
    return s.alive && s.generation == generation ? &s : nullptr;
}
const TweenManager::Slot* TweenManager::Live(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slotCount_) {
        return nullptr;
    }
    const Slot& s = At(index);
    return s.alive && s.generation == generation ? &s : nullptr;
}
// Like Live, but also null for a nested tween. Callers use it to leave nested tweens to their
// sequence.
TweenManager::Slot* TweenManager::LiveRoot(std::uint32_t index, std::uint32_t generation) {
    Slot* s = Live(index, generation);
    return s != nullptr && s->parent == None ? s : nullptr;
}

// Takes the most recently freed slot and resets its plain fields. Callbacks, curve and items are
// not touched because Release has already emptied them.
std::uint32_t TweenManager::Acquire(bool sequence) {
    auto& free = sequence ? freeSequences_ : freeTweens_;
    if (free.empty()) {
        Grow(sequence);
    }
    const std::uint32_t index = free.back();
    free.pop_back();
    Slot& s = At(index);
    s.alive = true;
    s.isSequence = sequence;
    s.playing = true;
    s.started = s.completed = s.relative = s.startGiven = s.killing = s.unscaled = false;
    s.autoKill = true;
    s.mode = sequence ? Mode::Sequence : Mode::To;
    s.parent = None;
    s.target = nullptr;
    s.delay = 0;
    s.delayLeft = 0;
    s.duration = 0;
    s.timeScale = 1;
    s.loops = 1;
    s.loopType = LoopType::Restart;
    s.elapsed = 0;
    s.currentLoop = s.loopsDone = 0;
    s.ease = sequence ? Ease::Linear : Ease::OutQuad;
    s.overshoot = std::numeric_limits<double>::quiet_NaN();
    s.period = 0;
    s.vibrato = 10;
    s.elasticity = 1;
    // No segment has the number -1, so the first step of a shake draws an offset.
    s.shakeSegment = -1;
    // Before time 0, so that the first forward move crosses callbacks placed at exactly 0.
    s.position = -1;
    s.lastStart = 0;
    (sequence ? liveSequences_ : liveTweens_)++;
    // A new slot starts as a root, even if it is nested later; Update drops the entry once the
    // slot has a parent.
    roots_.emplace_back(index, s.generation);
    return index;
}

void TweenManager::Release(std::uint32_t index) {
    Slot& s = At(index);
    s.alive = false;
    // Makes existing handles and root entries for this slot stale before the index can be handed
    // out again.
    ++s.generation;
    // Dropping the functions also frees what they captured, which would otherwise live until the
    // slot is reused.
    s.getter = nullptr;
    s.setter = nullptr;
    s.onStart = s.onUpdate = s.onStepComplete = s.onComplete = s.onKill = nullptr;
    s.curve.reset();
    // clear() keeps the vector's capacity, so a reused sequence can refill it without allocating.
    s.items.clear();
    if (s.isSequence) {
        --liveSequences_;
        freeSequences_.push_back(index);
    } else {
        --liveTweens_;
        freeTweens_.push_back(index);
    }
}

// Closes an Enter. When a callback inside Update calls KillAll, the inner Leave only lowers the
// depth from 2 to 1, and the errors wait for Update's own Leave.
void TweenManager::Leave() {
    if (--depth_ == 0 && !errors_.empty()) {
        // Moved to a local first, so errors_ is already empty when the exception leaves and the
        // next call does not report the same errors again.
        auto errors = std::move(errors_);
        errors_.clear();
        throw AggregateException(std::move(errors));
    }
}

Tween TweenManager::CreateTweener(Mode mode, const TweenValue& value, float duration, Getter getter, Setter setter) {
    const std::uint32_t index = Acquire(false);
    Slot& s = At(index);
    s.mode = mode;
    // A negative, NaN or infinite duration counts as 0.
    s.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    // The meaning depends on the mode: the end value (or the offset when relative) for To, the
    // reach for Punch, the strength for Shake.
    s.endInput = value;
    s.getter = std::move(getter);
    s.setter = std::move(setter);
    return Tween(this, index, s.generation);
}

void TweenManager::SetOscillation(Tween tween, std::int32_t vibrato, float elasticity) {
    if (Slot* s = Live(tween.index_, tween.generation_)) {
        s->vibrato = std::max(1, vibrato);
        s->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
        // Even time gives half-swings of equal length; the default OutQuad would crowd them
        // towards the start.
        s->ease = Ease::Linear;
    }
}

// The wait is stored as the duration and the callback as onComplete. Completing the call early
// therefore runs the callback, while a plain kill drops it.
Tween TweenManager::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    const std::uint32_t index = Acquire(false);
    Slot& s = At(index);
    s.mode = Mode::Call;
    s.ease = Ease::Linear;
    s.duration = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0f;
    s.unscaled = ignoreTimeScale;
    s.onComplete = std::move(callback);
    return Tween(this, index, s.generation);
}

Sequence TweenManager::CreateSequence() {
    const std::uint32_t index = Acquire(true);
    return Sequence(this, index, At(index).generation);
}

// Runs one callback of the slot, if set, and returns whether the slot is still the same live one
// afterwards. An exception is stored and does not count as failure.
bool TweenManager::Fire(std::uint32_t index, std::uint32_t generation, Callback callback) {
    Slot* s = Live(index, generation);
    if (s == nullptr) {
        return false;
    }
    if (!(s->*callback)) {
        return true;
    }
    // Moved out while it runs, so that the callback may kill or reuse its own tween safely.
    auto fn = std::move(s->*callback);
    // Left empty while it runs, so a nested Fire of the same callback does nothing, and the check
    // below can tell whether the callback installed a replacement, which then wins over the old
    // one.
    s->*callback = nullptr;
    try {
        fn();
    } catch (...) {
        errors_.push_back(std::current_exception());
    }
    s = Live(index, generation);
    if (s == nullptr) {
        return false;
    }
    if (!(s->*callback)) {
        s->*callback = std::move(fn);
    }
    return true;
}

// A throwing setter does not stop the seek: the error is stored, and progress and callbacks go on.
void TweenManager::SafeSet(Slot& slot, const TweenValue& value) {
    if (!slot.setter) {
        return;
    }
    try {
        slot.setter(value);
    } catch (...) {
        errors_.push_back(std::current_exception());
    }
}

// Runs once per life of the slot, on its first seek, so the getter sees the value as it is after
// the delay.
void TweenManager::ResolveStart(Slot& s) {
    if (s.mode == Mode::Call || s.mode == Mode::Sequence) {
        return;
    }
    // A given start spares To the read. Punch and Shake read regardless, since they swing around
    // the current value.
    if (!s.startGiven || s.mode != Mode::To) {
        try {
            s.start = s.getter ? s.getter() : TweenValue{};
        } catch (...) {
            errors_.push_back(std::current_exception());
            s.start = {};
        }
    }
    if (s.mode == Mode::To) {
        // With start 3 and input 5, a relative tween ends at 8 (change 5) and an absolute one at 5
        // (change 2).
        s.end = s.relative ? s.start + s.endInput : s.endInput;
        s.change = s.end - s.start;
    }
}

// Writes the value for fraction t of the given pass. The pass number matters to Yoyo, which
// mirrors odd passes, and to Incremental, which stacks them.
void TweenManager::ApplyValue(Slot& s, std::int64_t loop, double t) {
    if (!s.setter) {
        return;
    }
    const bool backward = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    // The time is mirrored, not the eased result, so the way back retraces the way out: t = 0.25
    // in pass 1 evaluates the ease at 0.75.
    const double time = backward ? 1 - t : t;
    const double e = s.curve ? s.curve->Evaluate(static_cast<float>(time))
                             : EaseFunctions::Evaluate(s.ease, time, s.overshoot, s.period);
    TweenValue v;
    switch (s.mode) {
    case Mode::To: {
        // Incremental moves the base by one change per finished pass: start 0, change 10, pass 2
        // at e = 0.5 gives 20 + 5 = 25.
        const TweenValue base =
            s.loopType == LoopType::Incremental ? s.start + s.change * static_cast<double>(loop) : s.start;
        v = base + s.change * e;
        break;
    }
    case Mode::Punch:
        v = s.start + s.endInput * PunchShape(e, s.vibrato, s.elasticity);
        break;
    case Mode::Shake: {
        // Lands exactly on the rest value and draws no further offset.
        if (e >= 1) {
            v = s.start;
            break;
        }
        // Vibrato counts per second here: 10 over 0.5 seconds makes 5 segments, and e = 0.5 falls
        // in segment 2.
        const double segments = std::max(1.0, std::round(s.vibrato * s.duration));
        const auto segment = static_cast<std::int64_t>(std::floor(std::max(0.0, e) * segments));
        // An offset is drawn once per segment and then held, fading by 1 - e. Drawing on each step
        // would tie the shake to the frame rate.
        if (segment != s.shakeSegment) {
            s.shakeSegment = segment;
            for (int i = 0; i < 4; ++i) {
                const double r = random_ ? random_->NextDouble() * 2 - 1 : (segment % 2 == 0 ? 1.0 : -1.0);
                s.shakeOffset.c[static_cast<std::size_t>(i)] = s.endInput.c[static_cast<std::size_t>(i)] * r;
            }
        }
        v = s.start + s.shakeOffset * (1 - e);
        break;
    }
    case Mode::Call:
    case Mode::Sequence:
        return;
    }
    SafeSet(s, v);
}

// Puts the slot at an absolute time counted from the end of its delay, forwards or backwards.
// itemCallbacks governs only callbacks placed on a timeline; onUpdate, onComplete and the like
// fire either way.
bool TweenManager::Seek(std::uint32_t index, std::uint32_t generation, double elapsed, bool itemCallbacks) {
    const Slot* s = Live(index, generation);
    if (s == nullptr) {
        return false;
    }
    return s->isSequence ? SeekSequence(index, generation, elapsed, itemCallbacks)
                         : SeekTweener(index, generation, elapsed);
}

// The order is onStart, the new value, onUpdate, one onStepComplete per finished pass, then
// onComplete, so callbacks after the start see the value already written.
bool TweenManager::SeekTweener(std::uint32_t index, std::uint32_t generation, double elapsed) {
    Slot* s = Live(index, generation);
    if (s == nullptr) {
        return false;
    }
    if (!s->started) {
        s->started = true;
        ResolveStart(*s);
        if (!Fire(index, generation, &Slot::onStart)) {
            return false;
        }
        s = &At(index);
    }
    const auto loops = s->LoopCount();
    const double total = s->Total();
    elapsed = std::clamp(std::isnan(elapsed) ? 0.0 : elapsed, 0.0, total);
    // An endless tween has a negative loop count and never reaches its end here.
    const bool end = loops >= 0 && elapsed >= total;
    std::int64_t loop = 0;
    double t = 0;
    // The end belongs to the last pass at t = 1. With duration 2 and 3 loops, dividing elapsed 6
    // would give pass 3 at t = 0, which shows a start value.
    if (end) {
        loop = loops - 1;
        // An endless tween of zero length stays in pass 0 at its end value, which avoids the
        // division by zero below.
        t = 1;
    } else if (s->duration <= 0) {
        t = 1;
    } else {
        // With duration 2, elapsed 5 is pass 2 at t = 0.5.
        loop = static_cast<std::int64_t>(std::floor(elapsed / s->duration));
        t = (elapsed - static_cast<double>(loop) * s->duration) / s->duration;
    }
    s->elapsed = elapsed;
    s->currentLoop = loop;
    // Seeking back from the end clears the flag, so onComplete can fire again on the next arrival.
    if (!end) {
        s->completed = false;
    }
    ApplyValue(*s, loop, t);
    if (!Fire(index, generation, &Slot::onUpdate)) {
        return false;
    }
    s = &At(index);
    const std::int64_t done = end ? loops : loop;
    // Going back lowers the count silently; passes crossed again afterwards report again.
    if (done < s->loopsDone) {
        s->loopsDone = done;
    }
    // A long step can finish several passes: going from 1 done to 4 fires onStepComplete three
    // times, with the count raised before each call.
    while (s->loopsDone < done) {
        ++s->loopsDone;
        if (!Fire(index, generation, &Slot::onStepComplete)) {
            return false;
        }
        s = &At(index);
    }
    if (end && !s->completed) {
        // Set before the callback runs, so a Complete call made from inside it returns at once.
        s->completed = true;
        if (!Fire(index, generation, &Slot::onComplete)) {
            return false;
        }
    }
    return true;
}

// Brings the timeline to an absolute time by playing the passes in between one after another, so
// their children and callbacks are not skipped.
bool TweenManager::SeekSequence(std::uint32_t index, std::uint32_t generation, double elapsed, bool itemCallbacks) {
    Slot* s = Live(index, generation);
    if (s == nullptr) {
        return false;
    }
    if (!s->started) {
        s->started = true;
        // Timeline order by start time; insertion order among equal times. No allocation.
        auto& items = s->items;
        // Stopping at an equal time is what keeps insertion order. Sorting once is enough, because
        // items cannot be added after the start.
        for (std::size_t i = 1; i < items.size(); ++i) {
            for (std::size_t j = i; j > 0 && items[j - 1].at > items[j].at; --j) {
                std::swap(items[j - 1], items[j]);
            }
        }
        s->position = -1;
        s->currentLoop = 0;
        if (!Fire(index, generation, &Slot::onStart)) {
            return false;
        }
        s = &At(index);
    }
    const auto loops = s->LoopCount();
    const double total = s->Total();
    const double d = s->duration;
    elapsed = std::clamp(std::isnan(elapsed) ? 0.0 : elapsed, 0.0, total);
    const bool end = loops >= 0 && elapsed >= total;
    std::int64_t loop = 0;
    double pos = 0;
    if (end) {
        loop = loops - 1;
        pos = d;
    } else if (d > 0) {
        loop = static_cast<std::int64_t>(std::floor(elapsed / d));
        pos = elapsed - static_cast<double>(loop) * d;
    }
    const bool yoyo = s->loopType == LoopType::Yoyo;
    if (loop < s->currentLoop) {
        // Seeking back across passes: rewind everything and play the target pass from its start.
        if (!RewindChildren(index, generation)) {
            return false;
        }
        s = &At(index);
        s->currentLoop = loop;
        s->loopsDone = loop;
        // An odd yoyo pass runs downwards from d; other passes begin before 0 so that callbacks at
        // 0 are crossed.
        s->position = yoyo && loop % 2 == 1 ? d : -1;
    }
    while (s->currentLoop < loop) {
        const bool backwardPass = yoyo && s->currentLoop % 2 == 1;
        if (!MoveTimeline(index, generation, s->position, backwardPass ? 0 : d, itemCallbacks)) {
            return false;
        }
        s = &At(index);
        ++s->currentLoop;
        ++s->loopsDone;
        if (!Fire(index, generation, &Slot::onStepComplete)) {
            return false;
        }
        s = &At(index);
        // Yoyo turns round where it stands. Starting the next pass exactly on the turning point
        // keeps a callback there from firing twice, since arriving has already run it. Other loop
        // types put the children back and start before 0 again.
        if (yoyo) {
            s->position = s->currentLoop % 2 == 1 ? d : 0;
        } else {
            if (!RewindChildren(index, generation)) {
                return false;
            }
            s = &At(index);
            s->position = -1;
        }
    }
    // In an odd yoyo pass of length 4, one second played means timeline position 3.
    const double target = yoyo && loop % 2 == 1 ? d - pos : pos;
    if (!MoveTimeline(index, generation, s->position, target, itemCallbacks)) {
        return false;
    }
    s = &At(index);
    s->elapsed = elapsed;
    if (!end) {
        s->completed = false;
    }
    if (!Fire(index, generation, &Slot::onUpdate)) {
        return false;
    }
    s = &At(index);
    if (end && !s->completed) {
        s->completed = true;
        // The loop above stops at the last pass, so that pass is counted here: with 3 loops the
        // count goes from 2 to 3.
        if (s->loopsDone < loops) {
            s->loopsDone = loops;
            if (!Fire(index, generation, &Slot::onStepComplete)) {
                return false;
            }
        }
        if (!Fire(index, generation, &Slot::onComplete)) {
            return false;
        }
    }
    return true;
}

// Moves the timeline in one direction, running the callbacks it crosses and seeking the children
// to their local time. Items must be in time order; going back visits them in reverse.
bool TweenManager::MoveTimeline(std::uint32_t index, std::uint32_t generation, double from, double to,
                                bool itemCallbacks) {
    Slot* s = Live(index, generation);
    if (s == nullptr) {
        return false;
    }
    if (from == to) {
        return true;
    }
    const bool forward = to > from;
    const std::size_t n = s->items.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = forward ? k : n - 1 - k;
        SequenceItem& item = s->items[i];
        if (item.index == None) {
            const double c = item.at;
            // The start is excluded and the target included, so a callback at 2 fires in the move
            // from 1 to 2 and not again from 2 to 3.
            const bool crossed = forward ? (from < c && c <= to) : (to <= c && c < from);
            if (!crossed || !itemCallbacks || !item.callback) {
                continue;
            }
            // Moved out because the callback may kill this sequence, which clears the items it is
            // stored in.
            auto fn = std::move(item.callback);
            item.callback = nullptr;
            try {
                fn();
            } catch (...) {
                errors_.push_back(std::current_exception());
            }
            s = Live(index, generation);
            if (s == nullptr) {
                return false;
            }
            if (!s->items[i].callback) {
                s->items[i].callback = std::move(fn);
            }
            continue;
        }
        // Copied, since seeking the child can run a callback that clears the items and leaves the
        // reference dangling.
        const std::uint32_t childIndex = item.index;
        const std::uint32_t childGeneration = item.generation;
        const Slot* child = Live(childIndex, childGeneration);
        if (child == nullptr) {
            continue;
        }
        // At position 5, a child placed at 2 with a delay of 1 has played 2 seconds.
        const double local = to - item.at - child->delay;
        if (local < 0) {
            // Only a child that has already moved is put back to its start. Seeking an unstarted
            // one would read its start value too early.
            if (child->started && child->elapsed > 0) {
                Seek(childIndex, childGeneration, 0, itemCallbacks);
            }
        } else {
            const double target = std::min(local, child->Total());
            // A child that already stands at its target is left alone, so a finished tween does
            // not keep overwriting a value that a later one now drives.
            if (!child->started || target != child->elapsed) {
                Seek(childIndex, childGeneration, target, itemCallbacks);
            }
        }
        s = Live(index, generation);
        if (s == nullptr) {
            return false;
        }
    }
    s->position = to;
    return true;
}

// Puts started children back to 0, last to first, so where several write the same value the
// earliest one's start value is what remains.
bool TweenManager::RewindChildren(std::uint32_t index, std::uint32_t generation) {
    Slot* s = Live(index, generation);
    if (s == nullptr) {
        return false;
    }
    for (std::size_t k = s->items.size(); k-- > 0;) {
        const SequenceItem& item = s->items[k];
        if (item.index == None) {
            continue;
        }
        const std::uint32_t ci = item.index;
        const std::uint32_t cg = item.generation;
        if (Slot* child = Live(ci, cg); child != nullptr && child->started) {
            Seek(ci, cg, 0, false);
            if (Slot* again = Live(ci, cg)) {
                // Fresh counters let the child report its passes in the next round, and position
                // -1 puts a nested sequence ahead of its callbacks at 0 again.
                again->completed = false;
                again->loopsDone = 0;
                again->currentLoop = 0;
                if (again->isSequence) {
                    again->position = -1;
                }
            }
        }
        s = Live(index, generation);
        if (s == nullptr) {
            return false;
        }
    }
    return true;
}

// Kills the children first, then fires the slot's own onKill, then frees it. The handle is still
// active inside onKill.
void TweenManager::KillSlot(std::uint32_t index, std::uint32_t generation) {
    Slot* s = Live(index, generation);
    if (s == nullptr || s->killing) {
        return;
    }
    // Guards against re-entry: a kill requested from onKill returns early, so the slot is released
    // once.
    s->killing = true;
    if (s->isSequence) {
        for (std::size_t k = 0; k < s->items.size(); ++k) {
            const SequenceItem& item = s->items[k];
            if (item.index != None) {
                KillSlot(item.index, item.generation);
            }
            s = &At(index);
        }
    }
    Fire(index, generation, &Slot::onKill);
    Release(index);
}

void TweenManager::CompleteSlot(std::uint32_t index, std::uint32_t generation, bool itemCallbacks) {
    Slot* s = LiveRoot(index, generation);
    if (s == nullptr || s->completed) {
        return;
    }
    if (s->loops < 0) {
        // An endless loop completes with the pass it is in.
        s->loops = static_cast<std::int32_t>(std::min<std::int64_t>(s->currentLoop + 1, 0x7FFFFFFF));
    }
    s->delayLeft = 0;
    if (!Seek(index, generation, s->Total(), itemCallbacks)) {
        return;
    }
    s = Live(index, generation);
    // Has to happen here, because Update passes over completed slots and would not kill it later.
    if (s != nullptr && s->completed && s->autoKill) {
        KillSlot(index, generation);
    }
}

// started stays set, so the start value is not read again and onStart does not fire a second time.
void TweenManager::RestartSlot(std::uint32_t index, std::uint32_t generation, bool includeDelay) {
    Slot* s = LiveRoot(index, generation);
    if (s == nullptr) {
        return;
    }
    s->playing = true;
    s->delayLeft = includeDelay ? s->delay : 0;
    // Nothing has been written yet, so resetting the delay is enough.
    if (!s->started) {
        return;
    }
    // A sequence rewinds its children directly, since seeking would run its timeline; a tweener
    // seeks to 0 to write its start value.
    if (s->isSequence) {
        if (!RewindChildren(index, generation)) {
            return;
        }
        s = &At(index);
        s->position = -1;
        s->currentLoop = 0;
    } else {
        Seek(index, generation, 0, false);
        s = Live(index, generation);
        if (s == nullptr) {
            return;
        }
    }
    s->elapsed = 0;
    s->loopsDone = 0;
    // Cleared after the seek, which marks a tween with a total of 0 as complete even at time 0.
    s->completed = false;
}

// A dead sequence handle is ignored, while misuse of a live one throws. A join takes the start of
// the last added tween, and a negative time means the end of the timeline.
void TweenManager::AddToSequence(std::uint32_t sequence, std::uint32_t generation, Tween tween, double at, bool join) {
    Slot* seq = Live(sequence, generation);
    if (seq == nullptr) {
        return;
    }
    if (seq->started) {
        throw InvalidOperationException("A sequence cannot be changed once it has started.");
    }
    if (tween.manager_ != this) {
        throw ArgumentException("The tween belongs to another tween manager.", "tween");
    }
    Slot* child = Live(tween.index_, tween.generation_);
    if (child == nullptr) {
        throw ArgumentException("The tween is not active.", "tween");
    }
    if (tween.index_ == sequence) {
        throw ArgumentException("A sequence cannot contain itself.", "tween");
    }
    if (child->parent != None || child->started) {
        throw ArgumentException("The tween already plays on its own or in another sequence.", "tween");
    }
    if (child->loops < 0) {
        child->loops = 1; // a nested tween cannot loop without end
    }
    // From here on LiveRoot rejects the child, so Update and the operations by target no longer
    // reach it.
    child->parent = sequence;
    if (join) {
        at = seq->lastStart;
    } else if (at < 0) {
        at = seq->duration; // append
    }
    at = std::max(0.0, at);
    seq->lastStart = at;
    // The child's delay is part of its span: placed at 2 with delay 1 and total 4, it stretches a
    // sequence of length 3 to 7.
    seq->duration = std::max(seq->duration, at + child->delay + child->Total());
    seq->items.push_back({at, tween.index_, tween.generation_, nullptr});
}

// A negative time appends. lastStart is not changed, so a later Join still lines up with the last
// tween, not with the callback.
void TweenManager::AddCallback(std::uint32_t sequence, std::uint32_t generation, std::function<void()> callback,
                               double at) {
    Slot* seq = Live(sequence, generation);
    if (seq == nullptr) {
        return;
    }
    if (seq->started) {
        throw InvalidOperationException("A sequence cannot be changed once it has started.");
    }
    if (at < 0) {
        at = seq->duration;
    }
    // A callback past the end lengthens the sequence, as the timeline would otherwise never reach
    // it.
    seq->duration = std::max(seq->duration, at);
    seq->items.push_back({at, None, 0, std::move(callback)});
}

void TweenManager::Update(float deltaSeconds, float unscaledDeltaSeconds) {
    // A call from inside a callback is ignored; advancing again would also compact roots_ under
    // the running loop.
    if (updating_) {
        return;
    }
    updating_ = true;
    Enter();
    // Negative, NaN and infinite steps count as no time passed.
    const double scaled = std::isfinite(deltaSeconds) ? std::max(0.0f, deltaSeconds) : 0.0;
    const double unscaled = std::isfinite(unscaledDeltaSeconds) ? std::max(0.0f, unscaledDeltaSeconds) : 0.0;
    // Entries added by callbacks lie beyond this count and wait for the next call.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because a tween created by a callback can make roots_ reallocate.
        const auto [index, generation] = roots_[i];
        Slot* s = LiveRoot(index, generation);
        if (s == nullptr || !s->playing || s->completed) {
            continue;
        }
        double dt = (s->unscaled ? unscaled : scaled) * timeScale_ * s->timeScale;
        if (s->delayLeft > 0) {
            s->delayLeft -= dt;
            if (s->delayLeft > 0) {
                continue;
            }
            // The part of the step left over after the delay is played at once: 0.1 left and a
            // step of 0.25 start the tween at 0.15.
            dt = -s->delayLeft;
            s->delayLeft = 0;
        }
        if (!Seek(index, generation, s->elapsed + dt, true)) {
            continue;
        }
        s = Live(index, generation);
        if (s != nullptr && s->completed && s->autoKill) {
            KillSlot(index, generation);
        }
    }
    // Drop killed and nested entries; entries added during the update stay.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (LiveRoot(roots_[i].first, roots_[i].second) != nullptr) {
            // Compacting in place keeps the order, so remaining tweens advance in the order they
            // were created.
            roots_[kept++] = roots_[i];
        }
    }
    roots_.resize(kept);
    // Must come before Leave, which may throw; a flag left set would make later updates return at
    // once.
    updating_ = false;
    Leave();
}

// Applies op to the live roots with this target and returns their number, also counting those on
// which op changes nothing. A null target matches slots that were given none.
template <typename Op> std::int32_t TweenManager::ForTarget(const void* target, Op op) {
    std::int32_t touched = 0;
    Enter();
    const std::size_t count = roots_.size();
    // The size is checked again because a callback may call Update, which shortens roots_.
    for (std::size_t i = 0; i < count && i < roots_.size(); ++i) {
        const auto [index, generation] = roots_[i];
        const Slot* s = LiveRoot(index, generation);
        if (s != nullptr && s->target == target && !s->killing) {
            op(index, generation);
            ++touched;
        }
    }
    Leave();
    return touched;
}

std::int32_t TweenManager::KillByTarget(const void* target, bool complete) {
    return ForTarget(target, [&](std::uint32_t i, std::uint32_t g) {
        if (complete) {
            CompleteSlot(i, g, false);
        }
        // Does nothing if completing has already auto-killed the tween, as its generation no
        // longer matches; one without auto-kill is killed here.
        KillSlot(i, g);
    });
}

std::int32_t TweenManager::CompleteByTarget(const void* target) {
    return ForTarget(target, [&](std::uint32_t i, std::uint32_t g) { CompleteSlot(i, g, false); });
}

std::int32_t TweenManager::PauseByTarget(const void* target) {
    return ForTarget(target, [&](std::uint32_t i, std::uint32_t) { At(i).playing = false; });
}

std::int32_t TweenManager::PlayByTarget(const void* target) {
    return ForTarget(target, [&](std::uint32_t i, std::uint32_t) { At(i).playing = true; });
}

std::int32_t TweenManager::RestartByTarget(const void* target, bool includeDelay) {
    return ForTarget(target, [&](std::uint32_t i, std::uint32_t g) { RestartSlot(i, g, includeDelay); });
}

// A tween still waiting out its delay counts as tweening; a paused or nested one does not.
bool TweenManager::IsTweening(const void* target) const {
    for (const auto& [index, generation] : roots_) {
        const Slot* s = Live(index, generation);
        if (s != nullptr && s->parent == None && s->target == target && s->playing && !s->completed) {
            return true;
        }
    }
    return false;
}

void TweenManager::KillAll(bool complete) {
    Enter();
    // Tweens that kill or completion callbacks create are beyond this count and survive.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count && i < roots_.size(); ++i) {
        const auto [index, generation] = roots_[i];
        if (LiveRoot(index, generation) != nullptr) {
            if (complete) {
                CompleteSlot(index, generation, false);
            }
            KillSlot(index, generation);
        }
    }
    Leave();
}

} // namespace Corvella::Engine
