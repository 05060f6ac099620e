#pragma once

// Knows the engine's main thread and its synchronization context: runs callbacks there (at once when the
// caller is already on it, posted otherwise) and refuses calls that must come from it. The engine calls
// Initialize once on the main thread before the first scene is built; until then no thread counts as the
// main thread and posting from other threads is refused with a console error. The main thread's queue is
// remembered by its identity, not its address: once the runtime that owns it is gone, nothing is posted
// there and EngineSynchronizationContext answers null.

#include "framework/core/SynchronizationContext.h"

#include <any>
#include <coroutine>
#include <functional>

namespace Corvella {

// co_await SyncContextUtility::SwitchToEngineThread(): the rest of the coroutine runs on the main thread. It
// goes on at once on the main thread, and also (where it is) while no main thread is recorded.
struct SwitchToEngineThreadAwaitable {
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

class SyncContextUtility {
public:
    using PostCallback = std::function<void(const std::any& state)>;

    SyncContextUtility() = delete;

    // Records the calling thread as the main thread and its current synchronization context.
    static void Initialize();
    static bool IsEngineThread() noexcept;
    // The recorded context while it exists (ask on the main thread: the answer is good while its runtime is).
    static SynchronizationContext* EngineSynchronizationContext() noexcept;

    // Runs action(state) now on the main thread, or posts it there from any other thread. Without a recorded
    // context the action is dropped and "EngineSynchronizationContext is NULL" goes to the console.
    static void InvokeOnEngineThread(const PostCallback& action, std::any state);
    static void InvokeOnEngineThread(const std::function<void()>& action);

    static SwitchToEngineThreadAwaitable SwitchToEngineThread() noexcept { return {}; }

    // InvalidOperationException "The method can only be called from Engine thread" off the main thread.
    static void ThrowIfNotEngineThread();
};

} // namespace Corvella
