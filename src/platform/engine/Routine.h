#pragma once

// Frame-driven routines written as C++20 coroutines:
//
//     Routine Blink(Image& image) {
//         for (;;) {
//             image.Toggle();
//             WaitForSeconds wait{0.5f};
//             co_await wait;
//         }
//     }
//     behaviour.StartCoroutine(Blink(image));
//
// Name the wait object before awaiting it, as above: g++ 12 mishandles a temporary inside a co_await
// expression when the routine is destroyed while suspended on it (a routine stopped mid-wait).
//
// A routine runs at once up to its first co_await and is then resumed by the engine once per frame, after
// Update, when its wait is over. Every wait lasts at least until the next frame. A routine belongs to the
// behaviour that started it: it stops, without running further, when that behaviour's object is
// deactivated or destroyed, or through StopCoroutine / StopAllCoroutines. An error escaping a routine is
// written to the console and ends that routine only.
//
// A coroutine lambda's captures live in the lambda object, so pass the lambda itself (not its result) to
// StartCoroutine, which keeps it alive for as long as the routine runs.

#include "platform/engine/RoutineMemory.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Corvella::Engine {

class AsyncOperation;
class Behaviour;
class Coroutine;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind : std::int32_t { NextFrame, ScaledTime, RealTime, Predicate, Operation, Routine };
    Kind kind = Kind::NextFrame;
    double until = 0.0;              // ScaledTime: game time; RealTime: real time since start-up
    std::int64_t frame = 0;          // the frame in which the routine suspended
    std::function<bool()> predicate; // Predicate: resume once true
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<void> routine; // Routine: the state of the routine waited for
};

namespace detail {
struct RoutineState;
void SuspendFor(RoutineWait& slot, RoutineWait wait);
RoutineWait MakeScaledWait(float seconds);
RoutineWait MakeRealTimeWait(float seconds);
RoutineWait MakeFrameWait();
} // namespace detail

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        // Frames come from the routines' block lists (RoutineMemory.h).
        static void* operator new(std::size_t size) { return detail::AllocateRoutineBlock(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineBlock(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const noexcept { return static_cast<bool>(handle_); }
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() noexcept {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Awaitable base: records the wait in the routine's promise.
struct RoutineAwaitable {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { detail::SuspendFor(handle.promise().wait, std::move(wait)); }
    void await_resume() const noexcept {}
};

// Waits one frame.
struct NextFrame : RoutineAwaitable {
    NextFrame() : RoutineAwaitable{detail::MakeFrameWait()} {}
};

// Waits `seconds` of game time (scaled by the time scale; never ends while the time scale is 0).
struct WaitForSeconds : RoutineAwaitable {
    explicit WaitForSeconds(float seconds) : RoutineAwaitable{detail::MakeScaledWait(seconds)} {}
};

// Waits `seconds` of real time.
struct WaitForSecondsRealtime : RoutineAwaitable {
    explicit WaitForSecondsRealtime(float seconds) : RoutineAwaitable{detail::MakeRealTimeWait(seconds)} {}
};

// Waits until the predicate is true; it is tested once per frame, from the next frame on.
struct WaitUntil : RoutineAwaitable {
    explicit WaitUntil(std::function<bool()> predicate);
};

// Waits while the predicate is true.
struct WaitWhile : RoutineAwaitable {
    explicit WaitWhile(std::function<bool()> predicate);
};

// Waits until the operation is done (at least one frame).
struct WaitForOperation : RoutineAwaitable {
    explicit WaitForOperation(std::shared_ptr<AsyncOperation> operation);
};

// Waits until another routine has ended (finished or stopped).
struct WaitForRoutine : RoutineAwaitable {
    explicit WaitForRoutine(const Coroutine& routine);
};

// The handle of a started routine.
class Coroutine {
public:
    Coroutine() = default;
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const noexcept;
    explicit operator bool() const noexcept { return static_cast<bool>(state_); }
    const std::shared_ptr<detail::RoutineState>& State() const noexcept { return state_; }

private:
    friend class RoutineScheduler;
    explicit Coroutine(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::RoutineState> state_;
};

} // namespace Corvella::Engine
