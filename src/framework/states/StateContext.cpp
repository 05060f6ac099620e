/*
 * Manages the life of a state's context across two process-wide pools, one for contexts and one
 * for their resource collections. Create fills a pooled context and ties it to Release, which
 * disposes it when the last reference goes and pools it again unless disposal failed. Resources
 * and Logger create what they return on first use and refuse to do so once the context is
 * disposed.
 */
#include "framework/states/StateContext.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ObjectPool.h"
#include "framework/core/UnobservedErrors.h"
#include "framework/logging/ILoggerFactory.h"
#include "framework/states/TypeNames.h"

#include <atomic>
#include <typeindex>

namespace Corvella::States {

class StateContextPoolPolicy final : public IPooledObjectPolicy<StateContext> {
public:
    std::unique_ptr<StateContext> Create() override { return std::unique_ptr<StateContext>(new StateContext()); }
    bool Return(StateContext& context) override {
        context.Reset();
        return true;
    }
};

namespace {

// Both pools live for the whole process, so that contexts released during static destruction find them.
ObjectPool<StateContext>& SharedPool() {
    static auto* pool = new ObjectPool<StateContext>(std::make_shared<StateContextPoolPolicy>());
    return *pool;
}

ObjectPool<DisposableCollection>& DisposablesPool() {
    static auto* pool = new ObjectPool<DisposableCollection>();
    return *pool;
}

std::atomic<std::int64_t> taken{0};
std::atomic<std::int64_t> returned{0};

} // namespace

std::shared_ptr<StateContext> StateContext::Create(const std::type_info& state,
                                                   std::shared_ptr<IServiceProvider> serviceProvider) {
    auto pooled = SharedPool().Get();
    pooled->Reset();
    // Reset leaves this flag alone, so it is set here separately.
    pooled->reusable_ = true;
    pooled->type_ = &state;
    pooled->serviceProvider_ = std::move(serviceProvider);
    pooled->name_ = TypeNames::StateName(std::type_index(state));
    // Taken minus returned covers contexts still in use and those dropped after a failed disposal.
    taken.fetch_add(1, std::memory_order_relaxed);
    return std::shared_ptr<StateContext>(pooled.release(), &StateContext::Release);
}

StateContext::PoolCounters StateContext::Counters() {
    return {taken.load(std::memory_order_relaxed), returned.load(std::memory_order_relaxed)};
}

// Serves as the shared pointer's deleter, so no exception may leave it; a disposal failure is
// reported instead. A context that is not reusable is deleted when owned goes out of scope.
void StateContext::Release(StateContext* context) noexcept {
    std::unique_ptr<StateContext> owned(context);
    try {
        owned->Dispose();
    } catch (...) {
        UnobservedErrors::Report(std::current_exception());
    }
    if (owned->reusable_) {
        returned.fetch_add(1, std::memory_order_relaxed);
        SharedPool().Return(std::move(owned));
    }
}

StateContext::~StateContext() = default;

IDisposableRegistry& StateContext::Resources() {
    std::lock_guard lock(resourcesMutex_);
    if (disposed_) {
        throw ObjectDisposedException("StateContext");
    }
    if (!resources_) {
        resources_ = DisposablesPool().Get();
    }
    return *resources_;
}

std::shared_ptr<Logging::ILogger> StateContext::Logger() {
    // Checked before disposed_, so cleanup callbacks can still use a logger made earlier, while a
    // first request at that point throws.
    if (loggerCache_) {
        return loggerCache_;
    }
    if (disposed_ || !serviceProvider_) {
        throw ObjectDisposedException("StateContext");
    }
    auto factory = ServiceProviderExtensions::GetRequiredService<Logging::ILoggerFactory>(*serviceProvider_);
    loggerCache_ = factory->CreateLogger(name_);
    return loggerCache_;
}

ServiceObject StateContext::GetServiceObject(std::type_index type) {
    return serviceProvider_ ? serviceProvider_->GetServiceObject(type) : ServiceObject{};
}

void StateContext::AddStopAwaitable(Task<> task) {
    if (!task.IsValid() || task.IsCompleted()) {
        return;
    }
    if (stopAwaitable_.IsValid() && !stopAwaitable_.IsCompleted()) {
        // With A still running, adding B leaves a task that waits for both; had A already
        // completed, B would simply replace it.
        stopAwaitable_ = WhenAll(stopAwaitable_, task);
    } else {
        stopAwaitable_ = std::move(task);
    }
}

void StateContext::Dispose() {
    std::unique_ptr<DisposableCollection> resources;
    {
        std::lock_guard lock(resourcesMutex_);
        // Detaching the collection and setting disposed_ under one lock means a later Resources
        // call throws rather than creating a collection nobody disposes. The callbacks then run
        // unlocked, with the service provider still available to them.
        resources = std::move(resources_);
        disposed_ = true;
    }
    if (resources) {
        try {
            resources->Dispose();
        } catch (...) {
            // Clears the context as on success, but bars it from the pool. The failed collection
            // is not pooled either: the local pointer destroys it as the exception leaves.
            Reset();
            disposed_ = true;
            reusable_ = false;
            throw;
        }
        DisposablesPool().Return(std::move(resources));
    }
    Reset();
    // Has to follow Reset, which sets the flag to false.
    disposed_ = true;
}

void StateContext::Reset() noexcept {
    serviceProvider_ = nullptr;
    loggerCache_ = nullptr;
    stopAwaitable_ = Task<>();
    name_.clear();
    type_ = nullptr;
    disposed_ = false;
}

} // namespace Corvella::States
