#include "framework/platform/SyncContextUtility.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/Debug.h"

#include <atomic>
#include <thread>

namespace Corvella {

namespace {

// Written once by Initialize before other game code runs; atomics keep the reads from other threads defined.
std::atomic<std::thread::id> engineThreadId{};
std::atomic<SynchronizationContext*> engineSynchronizationContext{nullptr};

constexpr const char* NoContextMessage = "EngineSynchronizationContext is NULL";

} // namespace

void SyncContextUtility::Initialize() {
    engineSynchronizationContext.store(SynchronizationContext::Current(), std::memory_order_release);
    engineThreadId.store(std::this_thread::get_id(), std::memory_order_release);
}

bool SyncContextUtility::IsEngineThread() noexcept {
    const auto id = engineThreadId.load(std::memory_order_acquire);
    return id != std::thread::id{} && id == std::this_thread::get_id();
}

SynchronizationContext* SyncContextUtility::EngineSynchronizationContext() noexcept {
    return engineSynchronizationContext.load(std::memory_order_acquire);
}

void SyncContextUtility::InvokeOnEngineThread(const PostCallback& action, std::any state) {
    if (!action) {
        throw ArgumentNullException("action");
    }
    if (IsEngineThread()) {
        action(state);
        return;
    }
    if (auto* context = EngineSynchronizationContext()) {
        context->Post([action, state = std::move(state)] { action(state); });
        return;
    }
    Engine::Debug::LogError(NoContextMessage);
}

void SyncContextUtility::InvokeOnEngineThread(const std::function<void()>& action) {
    if (!action) {
        throw ArgumentNullException("action");
    }
    if (IsEngineThread()) {
        action();
        return;
    }
    if (auto* context = EngineSynchronizationContext()) {
        context->Post(action);
        return;
    }
    Engine::Debug::LogError(NoContextMessage);
}

bool SwitchToEngineThreadAwaitable::await_ready() const noexcept {
    return SyncContextUtility::IsEngineThread() || SyncContextUtility::EngineSynchronizationContext() == nullptr;
}

void SwitchToEngineThreadAwaitable::await_suspend(std::coroutine_handle<> handle) const {
    SyncContextUtility::EngineSynchronizationContext()->Post([handle] { handle.resume(); });
}

void SyncContextUtility::ThrowIfNotEngineThread() {
    if (!IsEngineThread()) {
        throw InvalidOperationException("The method can only be called from Engine thread");
    }
}

} // namespace Corvella
