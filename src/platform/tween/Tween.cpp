/*
 * Implements the Tween and Sequence handles over slots owned by the manager. Setters write slot
 * fields and return the handle, so a chain of calls also works on a tween that is gone. Killing,
 * completing, restarting and adding to a sequence are handed to the manager. Loops, delay,
 * relative mode, start value and intervals are fixed once the slot has started; ease, callbacks,
 * target and time scale can still change. Play, Pause, TogglePause and Kill leave a tween nested
 * in a sequence alone.
 */
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSlot.h"

#include <cmath>
#include <limits>

namespace Corvella::Engine {

// The handle operations live beside the manager's slots; each looks its slot up by index and generation and
// does nothing when the tween is gone.

bool Tween::IsActive() const {
    return manager_ != nullptr && manager_->Live(index_, generation_) != nullptr;
}

bool Tween::IsPlaying() const {
    if (manager_ == nullptr) {
        return false;
    }
    const auto* s = manager_->Live(index_, generation_);
    // Both flags count: a completed tween whose slot is still live is not playing, even with the
    // playing flag set.
    return s != nullptr && s->playing && !s->completed;
}

bool Tween::IsComplete() const {
    if (manager_ == nullptr) {
        return false;
    }
    const auto* s = manager_->Live(index_, generation_);
    // Only a live slot can say it completed, so a tween killed after completing answers false.
    return s != nullptr && s->completed;
}

// Declares s, the live slot, in the function that uses it, or returns the given result for an
// empty handle or a tween that is gone. Code after it may use s unchecked. Void functions pass
// nothing, which leaves a bare return.
#define TILLORA_TWEEN_SLOT_OR_RETURN(result)                                                                           \
    if (manager_ == nullptr) {                                                                                         \
        return result;                                                                                                 \
    }                                                                                                                  \
    auto* s = manager_->Live(index_, generation_);                                                                     \
    if (s == nullptr) {                                                                                                \
        return result;                                                                                                 \
    }

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    s->ease = ease;
    // Drops the curve of an earlier SetEase, so the latest call decides.
    s->curve.reset();
    // NaN means not given and keeps the slot's overshoot, whereas the period below is overwritten
    // on each call.
    if (!std::isnan(overshoot)) {
        s->overshoot = overshoot;
    }
    s->period = period;
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // The slot gets its own constant copy, so later changes to the caller's curve do not reach the
    // tween.
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    s->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetLoops(std::int32_t loops, LoopType loopType) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    if (s->started) {
        return *this;
    }
    // Any negative count becomes -1, the endless mark, and 0 becomes 1: SetLoops(-5) stores -1.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    // An endless child would give its sequence no end, so a nested tween runs once instead.
    if (s->loops < 0 && s->parent != TweenManager::None) {
        s->loops = 1;
    }
    s->loopType = loopType;
    return *this;
}

// Ignored after the start and for NaN or infinity; a negative delay counts as 0. Both the full
// delay and the remaining part are set, so a call before the start begins the wait anew.
Tween& Tween::SetDelay(float seconds) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    if (s->started || !std::isfinite(seconds)) {
        return *this;
    }
    s->delay = std::max(0.0f, seconds);
    s->delayLeft = s->delay;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    s->unscaled = unscaled;
    return *this;
}

// Has no effect once a start value was given, since FromValue has by then settled what the end
// means.
Tween& Tween::SetRelative(bool relative) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    if (!s->started && !s->startGiven) {
        s->relative = relative;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    s->target = target;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    s->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTimeScale(float timeScale) {
    // Negative scales become 0, and NaN or infinity becomes 1.
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    s->timeScale = std::isfinite(timeScale) ? std::max(0.0f, timeScale) : 1.0f;
    return *this;
}

// Swaps the direction of a To tween: the target's present value becomes the end. With the target
// at 10, FromValue(3, false) runs from 3 to 10 and FromValue(3, true) from 13 to 10.
Tween& Tween::FromValue(const TweenValue& value, bool relative) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    if (s->started || s->mode != TweenManager::Mode::To) {
        return *this;
    }
    TweenValue current{};
    // The getter is caller code; what it throws is stored in the manager's errors_ rather than
    // passed to whoever is configuring the tween.
    try {
        current = s->getter ? s->getter() : TweenValue{};
    } catch (...) {
        manager_->errors_.push_back(std::current_exception());
    }
    // Where the target is now (or relative to it) becomes the end; the given value the start.
    s->endInput = current;
    // endInput now holds an absolute value, so it must not be read as an offset.
    s->relative = false;
    s->start = relative ? current + value : value;
    s->startGiven = true;
    // Moves the target to the start value right away instead of waiting for the tween to start.
    manager_->SafeSet(*s, s->start);
    return *this;
}

// Unlike FromValue, this leaves the end and the target's present value alone.
Tween& Tween::StartValue(const TweenValue& value) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    if (!s->started) {
        s->start = value;
        s->startGiven = true;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    s->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    s->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    s->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    s->onKill = std::move(callback);
    return *this;
}

// Adds to the kill callback where OnKill replaces it, so a later OnKill drops the whole chain. An
// empty callback is refused because calling it from the chain would throw.
Tween& Tween::AddOnKill(std::function<void()> callback) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    if (!callback) {
        return *this;
    }
    if (!s->onKill) {
        s->onKill = std::move(callback);
    } else {
        // The old callback is moved into the new one and runs first, so callbacks fire in the
        // order they were added.
        s->onKill = [first = std::move(s->onKill), second = std::move(callback)] {
            first();
            second();
        };
    }
    return *this;
}

// A nested tween is driven by its sequence, so its own playing flag is left untouched here and in
// Pause and TogglePause.
void Tween::Play() {
    TILLORA_TWEEN_SLOT_OR_RETURN()
    if (s->parent == TweenManager::None) {
        s->playing = true;
    }
}

void Tween::Pause() {
    TILLORA_TWEEN_SLOT_OR_RETURN()
    if (s->parent == TweenManager::None) {
        s->playing = false;
    }
}

void Tween::TogglePause() {
    TILLORA_TWEEN_SLOT_OR_RETURN()
    if (s->parent == TweenManager::None) {
        s->playing = !s->playing;
    }
}

// Ignored for a nested tween. With complete set, the tween is first completed, with the callbacks
// argument false, and then killed.
void Tween::Kill(bool complete) {
    TILLORA_TWEEN_SLOT_OR_RETURN()
    if (s->parent != TweenManager::None) {
        return;
    }
    manager_->Enter();
    if (complete) {
        manager_->CompleteSlot(index_, generation_, false);
    }
    // Goes by index and generation again rather than through s, which may no longer be this
    // tween's slot after completing.
    manager_->KillSlot(index_, generation_);
    manager_->Leave();
}

void Tween::Complete(bool withCallbacks) {
    TILLORA_TWEEN_SLOT_OR_RETURN()
    manager_->Enter();
    manager_->CompleteSlot(index_, generation_, withCallbacks);
    manager_->Leave();
}

void Tween::Restart(bool includeDelay) {
    TILLORA_TWEEN_SLOT_OR_RETURN()
    manager_->Enter();
    manager_->RestartSlot(index_, generation_, includeDelay);
    manager_->Leave();
}

// Pause comes last so that a tween outside a sequence ends up paused whatever the restart did;
// each call looks the slot up afresh.
void Tween::Rewind(bool includeDelay) {
    Restart(includeDelay);
    Pause();
}

// One cycle without includeLoops, otherwise the slot's Total(). A tween that is gone answers 0, so
// 0 alone does not prove a zero length.
float Tween::Duration(bool includeLoops) const {
    TILLORA_TWEEN_SLOT_OR_RETURN(0.0f)
    return static_cast<float>(includeLoops ? s->Total() : s->duration);
}

float Tween::Delay() const {
    TILLORA_TWEEN_SLOT_OR_RETURN(0.0f)
    return s->delay;
}

float Tween::Elapsed() const {
    TILLORA_TWEEN_SLOT_OR_RETURN(0.0f)
    return static_cast<float>(s->elapsed);
}

std::int32_t Tween::CompletedLoops() const {
    TILLORA_TWEEN_SLOT_OR_RETURN(0)
    return static_cast<std::int32_t>(s->loopsDone);
}

std::int32_t Tween::Loops() const {
    TILLORA_TWEEN_SLOT_OR_RETURN(0)
    return s->loops;
}

const void* Tween::Target() const {
    TILLORA_TWEEN_SLOT_OR_RETURN(nullptr)
    return s->target;
}

// Passes -1 where Insert passes a time; Insert never goes below 0, so the two cannot be confused.
// An empty sequence handle does nothing.
Sequence& Sequence::Append(Tween tween) {
    if (manager_ != nullptr) {
        manager_->AddToSequence(index_, generation_, tween, -1, false);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (manager_ != nullptr) {
        manager_->AddToSequence(index_, generation_, tween, 0, true);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (manager_ != nullptr) {
        // The clamp keeps a negative time from reading as the -1 of Append. NaN also becomes 0,
        // because max keeps its first argument when the comparison fails.
        manager_->AddToSequence(index_, generation_, tween, std::max(0.0f, atSeconds), false);
    }
    return *this;
}

// Only lengthens the sequence, without adding an item: a duration of 2 becomes 2.5 after an
// interval of 0.5. Zero, negative and non-finite intervals are ignored.
Sequence& Sequence::AppendInterval(float seconds) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    if (!s->started && std::isfinite(seconds) && seconds > 0) {
        s->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TILLORA_TWEEN_SLOT_OR_RETURN(*this)
    if (!s->started && std::isfinite(seconds) && seconds > 0) {
        // Items, lastStart and duration must move together, or later additions would be placed
        // against the old timeline. Items at 0 and 1 with lastStart 1 and duration 2 become 0.5
        // and 1.5 with 1.5 and 2.5 after an interval of 0.5.
        for (auto& item : s->items) {
            item.at += seconds;
        }
        s->lastStart += seconds;
        s->duration += seconds;
    }
    return *this;
}

// Uses the same -1 mark as Append, and InsertCallback clamps its time for the same reason as
// Insert.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (manager_ != nullptr) {
        manager_->AddCallback(index_, generation_, std::move(callback), -1);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (manager_ != nullptr) {
        manager_->AddCallback(index_, generation_, std::move(callback), std::max(0.0f, atSeconds));
    }
    return *this;
}

#undef TILLORA_TWEEN_SLOT_OR_RETURN

} // namespace Corvella::Engine
