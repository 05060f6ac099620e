#pragma once

// The pooled context of one state. Create takes a context from the shared pool and resets every field, so
// nothing of an earlier state carries over. Its resource registry is taken from a pool of its own only when
// Resources is first read, and its logger (category: the context's Name) is made only when first used.
//
// Dispose releases the resources (last registered first) and clears the context; a second Dispose does
// nothing more. The object goes back to the pool once the last reference to it is dropped: a state that
// still holds the context afterwards finds it disposed (ObjectDisposedException from Resources and Logger,
// no services), never the context of another state. When a resource fails on disposal, the gathered
// AggregateException passes out of Dispose and the context is not reused.

#include "framework/core/IDisposable.h"
#include "framework/core/Task.h"
#include "framework/states/IStateContext.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

namespace Corvella::States {

class StateContext final : public IStateContext, public IDisposable {
public:
    // A context for a state of type `state` whose service lookups go to `serviceProvider`.
    static std::shared_ptr<StateContext> Create(const std::type_info& state,
                                                std::shared_ptr<IServiceProvider> serviceProvider);

    // Contexts handed out by Create and given back to the pool so far, over the whole process (diagnostics).
    struct PoolCounters {
        std::int64_t Taken = 0;
        std::int64_t Returned = 0;
    };
    static PoolCounters Counters();

    StateContext(const StateContext&) = delete;
    StateContext& operator=(const StateContext&) = delete;
    ~StateContext() override;

    IDisposableRegistry& Resources() override;
    std::shared_ptr<Logging::ILogger> Logger() override;
    ServiceObject GetServiceObject(std::type_index type) override;
    std::shared_ptr<void> GetService(std::type_index type) override { return GetServiceObject(type).Pointer(); }
    void AddStopAwaitable(Task<> task) override;
    void Dispose() override;

    // Null once disposed.
    const std::type_info* Type() const noexcept { return type_; }
    // The stop work registered so far; an empty handle when none.
    Task<> StopAwaitable() const { return stopAwaitable_; }
    // "LobbyRoot" for LobbyRootState; empty once disposed.
    const std::string& Name() const noexcept { return name_; }
    bool IsDisposed() const noexcept { return disposed_; }

private:
    friend class StateContextPoolPolicy;
    StateContext() = default;
    void Reset() noexcept;
    static void Release(StateContext* context) noexcept;

    const std::type_info* type_ = nullptr;
    std::shared_ptr<IServiceProvider> serviceProvider_;
    std::shared_ptr<Logging::ILogger> loggerCache_;
    std::mutex resourcesMutex_;
    std::unique_ptr<DisposableCollection> resources_;
    Task<> stopAwaitable_;
    std::string name_;
    bool disposed_ = false;
    bool reusable_ = true;
};

} // namespace Corvella::States
