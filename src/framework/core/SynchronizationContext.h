#pragma once

// A place where callbacks can be posted to run later on one particular thread. The engine installs one on
// its main thread and runs what was posted once per frame; awaiting code resumes on the context that was
// current when it started waiting.

#include <functional>

namespace Corvella {

class SynchronizationContext {
public:
    virtual ~SynchronizationContext() = default;

    // Queues the callback to run later on the context's thread. Never runs it inline.
    virtual void Post(std::function<void()> callback) = 0;

    // The context of the calling thread, or nullptr when the thread has none (thread-pool threads, plain
    // threads).
    static SynchronizationContext* Current() noexcept;
    static void SetCurrent(SynchronizationContext* context) noexcept;
};

// Installs a context for the lifetime of the scope and restores the previous one afterwards.
class SynchronizationContextScope {
public:
    explicit SynchronizationContextScope(SynchronizationContext* context) noexcept
        : previous_(SynchronizationContext::Current()) {
        SynchronizationContext::SetCurrent(context);
    }
    ~SynchronizationContextScope() { SynchronizationContext::SetCurrent(previous_); }
    SynchronizationContextScope(const SynchronizationContextScope&) = delete;
    SynchronizationContextScope& operator=(const SynchronizationContextScope&) = delete;

private:
    SynchronizationContext* previous_;
};

} // namespace Corvella
