#include "framework/platform/SyncContextUtility.h"

#include "framework/core/Exceptions.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/TaskState.h"
#include "platform/engine/Debug.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace Corvella {

namespace {

// Written once by Initialize before other game code runs; atomics keep the reads from other threads defined.
// A main-thread queue is remembered by its id, never by its address, since the runtime that owns it may be
// gone by the time somebody asks; another kind of context is kept as given and must outlive its callers.
std::atomic<std::thread::id> engineThreadId{};
std::atomic<std::uint64_t> engineQueueId{0};
std::atomic<SynchronizationContext*> otherEngineContext{nullptr};

constexpr const char* NoContextMessage = "EngineSynchronizationContext is NULL";

// Posts to the recorded context; false when there is none (any more).
bool PostToEngineContext(std::function<void()> callback) {
    if (const auto id = engineQueueId.load(std::memory_order_acquire); id != 0) {
        return MainThreadQueue::PostIfAlive(id, callback);
    }
    if (auto* context = otherEngineContext.load(std::memory_order_acquire)) {
        context->Post(std::move(callback));
        return true;
    }
    return false;
}

} // namespace

void SyncContextUtility::Initialize() {
    auto* current = SynchronizationContext::Current();
    if (auto* queue = dynamic_cast<MainThreadQueue*>(current)) {
        otherEngineContext.store(nullptr, std::memory_order_release);
        engineQueueId.store(queue->Id(), std::memory_order_release);
    } else {
        engineQueueId.store(0, std::memory_order_release);
        otherEngineContext.store(current, std::memory_order_release);
    }
    engineThreadId.store(std::this_thread::get_id(), std::memory_order_release);
}

bool SyncContextUtility::IsEngineThread() noexcept {
    const auto id = engineThreadId.load(std::memory_order_acquire);
    return id != std::thread::id{} && id == std::this_thread::get_id();
}

SynchronizationContext* SyncContextUtility::EngineSynchronizationContext() noexcept {
    if (const auto id = engineQueueId.load(std::memory_order_acquire); id != 0) {
        try {
            return MainThreadQueue::FindAlive(id);
        } catch (...) {
            return nullptr; // the registry's lock failed
        }
    }
    return otherEngineContext.load(std::memory_order_acquire);
}

void SyncContextUtility::InvokeOnEngineThread(const PostCallback& action, std::any state) {
    if (!action) {
        throw ArgumentNullException("action");
    }
    if (IsEngineThread()) {
        action(state);
        return;
    }
    if (!PostToEngineContext([action, state = std::move(state)] { action(state); })) {
        Engine::Debug::LogError(NoContextMessage);
    }
}

void SyncContextUtility::InvokeOnEngineThread(const std::function<void()>& action) {
    if (!action) {
        throw ArgumentNullException("action");
    }
    if (IsEngineThread()) {
        action();
        return;
    }
    if (!PostToEngineContext(action)) {
        Engine::Debug::LogError(NoContextMessage);
    }
}

bool SwitchToEngineThreadAwaitable::await_ready() const noexcept {
    return SyncContextUtility::IsEngineThread() || SyncContextUtility::EngineSynchronizationContext() == nullptr;
}

void SwitchToEngineThreadAwaitable::await_suspend(std::coroutine_handle<> handle) const {
    // The posted resumption owns the frame until it runs: a main thread that drops it unrun (the engine went
    // with it still queued) destroys the frame, which ends its task cancelled, rather than leaking it.
    detail::ResumeCallback resume(handle);
    if (SynchronizationContext* context = SyncContextUtility::EngineSynchronizationContext()) {
        context->Post(resume);
        return;
    }
    resume(); // the main thread's record went since the check: go on here, as without one
}

void SyncContextUtility::ThrowIfNotEngineThread() {
    if (!IsEngineThread()) {
        throw InvalidOperationException("The method can only be called from Engine thread");
    }
}

} // namespace Corvella
