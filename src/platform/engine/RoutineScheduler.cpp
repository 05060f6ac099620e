/*
 * Drives coroutine frames, each through one shared RoutineState. Start lists the state, links it
 * to its owner and runs the first step; Tick then checks the wait in each promise and resumes
 * those that are over. Error, completion and stopping all lead to Finish, which marks, unlinks and
 * releases the state, while its entry stays listed until Tick or Clear drops it. Code in a routine
 * may call back into the scheduler, so the order of steps matters.
 */
#include "platform/engine/RoutineScheduler.h"

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"

#include <algorithm>

namespace Corvella::Engine {

namespace detail {

RoutineState::~RoutineState() {
    Release();
}

void RoutineState::Release() noexcept {
    if (handle) {
        // The handle is emptied before destroy, so a destructor in the frame that leads back here
        // finds nothing to destroy a second time.
        auto h = std::exchange(handle, {});
        h.destroy();
    }
    // The frame may refer to the callable's captures: release the callable after the frame.
    keepAlive.reset();
}

namespace {
EngineRuntime& RuntimeForWait() {
    return EngineRuntime::Require();
}
} // namespace

void SuspendFor(RoutineWait& slot, RoutineWait wait) {
    // Stamps the frame of suspension, which IsReady requires to have passed: a wait made in frame
    // 10 ends in frame 11 at the earliest, even one of zero seconds.
    wait.frame = RuntimeForWait().FrameCount();
    slot = std::move(wait);
}

RoutineWait MakeFrameWait() {
    return RoutineWait{};
}

RoutineWait MakeScaledWait(float seconds) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::ScaledTime;
    wait.until = RuntimeForWait().ScaledTime() + static_cast<double>(seconds);
    return wait;
}

RoutineWait MakeRealTimeWait(float seconds) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::RealTime;
    wait.until = RuntimeForWait().RealtimeSinceStartup() + static_cast<double>(seconds);
    return wait;
}

} // namespace detail

WaitUntil::WaitUntil(std::function<bool()> predicate) {
    wait.kind = RoutineWait::Kind::Predicate;
    wait.predicate = std::move(predicate);
}

WaitWhile::WaitWhile(std::function<bool()> predicate) {
    wait.kind = RoutineWait::Kind::Predicate;
    // An empty predicate ends the wait, as IsReady also has it for WaitUntil; calling an empty
    // std::function would throw.
    wait.predicate = [p = std::move(predicate)] { return !p || !p(); };
}

WaitForOperation::WaitForOperation(std::shared_ptr<AsyncOperation> operation) {
    wait.kind = RoutineWait::Kind::Operation;
    wait.operation = std::move(operation);
}

WaitForRoutine::WaitForRoutine(const Coroutine& routine) {
    wait.kind = RoutineWait::Kind::Routine;
    wait.routine = routine.State();
}

bool Coroutine::IsRunning() const noexcept {
    return state_ && !state_->finished;
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

Coroutine RoutineScheduler::Start(const Behaviour& owner, Routine routine, std::shared_ptr<void> keepAlive) {
    auto state = std::allocate_shared<detail::RoutineState>(detail::RoutineBlockAllocator<detail::RoutineState>());
    state->handle = routine.Release();
    state->keepAlive = std::move(keepAlive);
    // A Routine without a frame gives a Coroutine that has already finished; it gets no serial and
    // is not listed.
    if (!state->handle) {
        state->finished = true;
        state->keepAlive.reset();
        return Coroutine(state);
    }
    state->serial = nextSerial_++;
    // Listed and linked before the first step, so that StopAll called from inside that step finds
    // the routine.
    routines_.push_back(state);
    LinkToOwner(owner, *state);
    Step(state);
    return Coroutine(state);
}

void RoutineScheduler::Stop(const Coroutine& routine) {
    const auto& state = routine.State();
    if (!state || state->finished) {
        return;
    }
    // A frame can't be destroyed while it executes, so the request is left for Step to honour when
    // resume returns.
    if (state->running) {
        state->stopRequested = true;
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    // Ending a routine releases its frame, whose destructors may start or stop routines of this owner: walk
    // from the first again after each one ended. Routines started from here on are not this call's, and one
    // that is running stays listed (it ends when its step returns); those running are few, so passing them
    // again costs little.
    const std::uint64_t startedBefore = nextSerial_;
    for (;;) {
        detail::RoutineState* state = owner.firstRoutine_;
        while (state && state->serial < startedBefore && state->running) {
            state->stopRequested = true;
            state = state->nextOfOwner;
        }
        // The owner's list is in serial order, so the first routine at or past startedBefore ends
        // the walk. With startedBefore 7 and serials 3 (running), 5 and 7, the call marks 3,
        // finishes 5, walks again from 3 and returns at 7.
        if (!state || state->serial >= startedBefore) {
            return;
        }
        Finish(*state);
    }
}

// Appends at the tail, which keeps the serial order StopAll relies on. The links are raw pointers,
// so a state must be unlinked, as Finish does, before routines_ lets go of it.
void RoutineScheduler::LinkToOwner(const Behaviour& owner, detail::RoutineState& state) {
    state.owner = &owner;
    state.previousOfOwner = owner.lastRoutine_;
    state.nextOfOwner = nullptr;
    if (owner.lastRoutine_) {
        owner.lastRoutine_->nextOfOwner = &state;
    } else {
        owner.firstRoutine_ = &state;
    }
    owner.lastRoutine_ = &state;
}

void RoutineScheduler::UnlinkFromOwner(detail::RoutineState& state) noexcept {
    const Behaviour* owner = state.owner;
    if (!owner) {
        return;
    }
    if (state.previousOfOwner) {
        state.previousOfOwner->nextOfOwner = state.nextOfOwner;
    } else {
        owner->firstRoutine_ = state.nextOfOwner;
    }
    if (state.nextOfOwner) {
        state.nextOfOwner->previousOfOwner = state.previousOfOwner;
    } else {
        owner->lastRoutine_ = state.previousOfOwner;
    }
    state.owner = nullptr;
    state.previousOfOwner = nullptr;
    state.nextOfOwner = nullptr;
}

// Only unlinks: the routines are not stopped, and Tick goes on resuming them without an owner.
void RoutineScheduler::ForgetOwner(const Behaviour& owner) noexcept {
    while (owner.firstRoutine_) {
        UnlinkFromOwner(*owner.firstRoutine_);
    }
}

bool RoutineScheduler::IsReady(const RoutineWait& wait, const Clocks& clocks) {
    if (clocks.frame <= wait.frame) {
        return false;
    }
    switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::ScaledTime:
        return clocks.scaledTime >= wait.until;
    case RoutineWait::Kind::RealTime:
        return clocks.realTime >= wait.until;
    // In this and the following kinds a missing predicate, operation or routine counts as over, so
    // such a wait can't hang. A stopped routine is finished too and lets its waiters go on.
    case RoutineWait::Kind::Predicate:
        return !wait.predicate || wait.predicate();
    case RoutineWait::Kind::Operation:
        return !wait.operation || wait.operation->IsDone();
    case RoutineWait::Kind::Routine: {
        const auto* other = static_cast<const detail::RoutineState*>(wait.routine.get());
        return !other || other->finished;
    }
    }
    return true;
}

void RoutineScheduler::Tick(const Clocks& clocks) {
    // The count is taken first: routines started during this pass have had their first step in
    // Start and wait for a later Tick.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a step may start routines and reallocate the vector while Step still
        // uses the state.
        auto state = routines_[i];
        if (state->finished || state->running) {
            continue;
        }
        bool ready = false;
        try {
            ready = IsReady(state->handle.promise().wait, clocks);
        } catch (...) {
            Debug::LogException(std::current_exception());
            Finish(*state);
            continue;
        }
        if (ready) {
            Step(state);
        }
    }
    std::erase_if(routines_, [](const auto& s) { return s->finished; });
}

void RoutineScheduler::Step(const std::shared_ptr<detail::RoutineState>& state) {
    state->running = true;
    state->handle.resume();
    state->running = false;
    auto& promise = state->handle.promise();
    if (promise.error) {
        // The promise lives in the frame, so the error is taken out before Finish destroys it.
        auto error = std::exchange(promise.error, nullptr);
        Finish(*state);
        Debug::LogException(error);
        return;
    }
    if (state->handle.done() || state->stopRequested) {
        Finish(*state);
    }
}

void RoutineScheduler::Finish(detail::RoutineState& state) {
    // Marked and unlinked before the frame goes, so destructors that call Stop or StopAll find
    // this routine finished and out of its owner's list.
    state.finished = true;
    UnlinkFromOwner(state);
    state.Release();
}

void RoutineScheduler::Clear() {
    // Releasing a frame may stop other routines through destructors; work on a moved-out list.
    auto routines = std::move(routines_);
    routines_.clear();
    for (const auto& state : routines) {
        if (!state->finished) {
            Finish(*state);
        }
    }
}

std::size_t RoutineScheduler::RunningCount() const noexcept {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->finished; }));
}

} // namespace Corvella::Engine
