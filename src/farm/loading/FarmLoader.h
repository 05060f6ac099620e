#pragma once

// The one way farms come into the scene: the first farm at start-up, the next farm, a seasonal room and the
// missing locations of a loaded farm. One load at a time; loads are numbered and logged with the tag
// "FarmLoader", raise a start and a completion event with their time, and every failure reaches the caller as
// a LoadFarmException. Each load is a FarmLoadOperation, which is also the result. Besides, the farm's content
// can be downloaded into the cache without loading anything (LoadContentAsync, PreloadFarm).
//
// Main thread only; the routines run on the routine host. Held by a shared pointer.

#include "farm/loading/FarmLoadOperation.h"

#include "farm/data/IFarmDataSet.h"

#include "features/config/LoadContentEventArgs.h"

#include "framework/core/Clock.h"
#include "framework/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct LoadFarmInitiatedEventArgs : LoadContentInitiatedEventArgs {
    LoadFarmInitiatedEventArgs(std::int32_t operationId, std::string farmId)
        : LoadContentInitiatedEventArgs{operationId, std::move(farmId)} {}
};

class LoadFarmCompletedEventArgs : public LoadContentCompletedEventArgs {
public:
    LoadFarmCompletedEventArgs(std::int32_t operationId, std::shared_ptr<IFarmLoadResult> result, float loadTime)
        : LoadContentCompletedEventArgs(operationId, result ? result->FarmId() : std::string(), loadTime),
          Result(std::move(result)) {}
    LoadFarmCompletedEventArgs(std::int32_t operationId, std::string farmId, std::exception_ptr error, float loadTime)
        : LoadContentCompletedEventArgs(operationId, std::move(farmId), std::move(error), loadTime) {}

    const std::shared_ptr<IFarmLoadResult> Result;
};

class IFarmLoader {
public:
    virtual ~IFarmLoader() = default;
    Event<const LoadFarmCompletedEventArgs&> LoadFarmCompleted;
    virtual bool IsBusy() const = 0;
    virtual std::shared_ptr<IFarmLoadResult> LastLoadResult() const = 0;
    virtual Task<std::shared_ptr<IFarmLoadResult>> LoadAndInstantiateFarmAsync(const std::string& farmId,
                                                                               std::shared_ptr<FloatProgress> progress,
                                                                               CancellationToken cancellationToken) = 0;
    virtual Task<std::shared_ptr<IFarmLoadResult>> LoadAndInstantiateFarmAsync(const std::string& farmId,
                                                                               std::shared_ptr<FloatProgress> progress,
                                                                               Engine::GameObject* parent,
                                                                               CancellationToken cancellationToken) = 0;
    virtual Task<std::shared_ptr<IFarmLoadResult>>
    LoadAndInstantiateMissingContentAsync(std::shared_ptr<IFarmLoadResult> loadResult,
                                          std::shared_ptr<FloatProgress> progress,
                                          CancellationToken cancellationToken) = 0;
    virtual Task<> LoadContentAsync(const std::string& farmId, std::shared_ptr<FloatProgress> progress,
                                    CancellationToken cancellationToken) = 0;
    virtual void PreloadFarm(const std::string& farmId, CancellationToken cancellationToken) = 0;
};

class FarmLoader final : public IFarmLoader, public std::enable_shared_from_this<FarmLoader> {
public:
    static constexpr const char* Tag = "FarmLoader";

    // `services` lives as long as the loader. ArgumentNullException naming the first missing one of player
    // (the current task location and completed farms), configLoader, farmContext, degradedApi, farms and
    // routineHost. A null `clock` is the machine's.
    FarmLoader(std::shared_ptr<const FarmLoadServices> services, std::function<bool()> degradedApi,
               std::shared_ptr<IFarmDataSet> farms, Engine::Behaviour* routineHost,
               std::shared_ptr<const IClock> clock = nullptr);

    // Starts fetching the task-cost table without waiting for it.
    void Initialize();

    bool IsBusy() const override { return loadOp_ != nullptr; }
    std::shared_ptr<IFarmLoadResult> LastLoadResult() const override { return lastResult_; }

    // ArgumentException "Invalid farm identifier." ("farmId") at once for an empty or unknown id.
    Task<std::shared_ptr<IFarmLoadResult>> LoadAndInstantiateFarmAsync(const std::string& farmId,
                                                                       std::shared_ptr<FloatProgress> progress,
                                                                       CancellationToken cancellationToken) override;
    Task<std::shared_ptr<IFarmLoadResult>> LoadAndInstantiateFarmAsync(const std::string& farmId,
                                                                       std::shared_ptr<FloatProgress> progress,
                                                                       Engine::GameObject* parent,
                                                                       CancellationToken cancellationToken) override;
    Task<std::shared_ptr<IFarmLoadResult>>
    LoadAndInstantiateMissingContentAsync(std::shared_ptr<IFarmLoadResult> loadResult,
                                          std::shared_ptr<FloatProgress> progress,
                                          CancellationToken cancellationToken) override;
    // Downloads the farm asset and the first two locations not yet cached; progress 1 when nothing is to be
    // downloaded. InvalidOperationException at once for an unknown id.
    Task<> LoadContentAsync(const std::string& farmId, std::shared_ptr<FloatProgress> progress,
                            CancellationToken cancellationToken) override;
    // Queues a FarmLoadAction of the farm (at most two locations) on the large-content queue, unless one of the
    // farm waits there already; without that queue the action runs at once.
    void PreloadFarm(const std::string& farmId, CancellationToken cancellationToken) override;

    Event<const LoadFarmInitiatedEventArgs&> LoadFarmInitiated;

private:
    using Self = std::shared_ptr<FarmLoader>;
    FarmDataPtr FindFarm(const std::string& farmId) const;
    static Task<std::shared_ptr<IFarmLoadResult>>
    LoadFarmInternal(Self self, std::shared_ptr<IFarmLoadResult> loadResult, FarmDataPtr farmData,
                     std::shared_ptr<FloatProgress> progress, CancellationToken cancellationToken,
                     Engine::GameObject* parent);
    static Engine::Routine ContentRoutine(Self self, FarmDataPtr farmData, std::shared_ptr<FloatProgress> progress,
                                          CancellationToken token, TaskCompletionSource<> source);
    float SecondsSince(MonotonicTime start) const;

    std::shared_ptr<const FarmLoadServices> services_;
    std::function<bool()> degradedModeApi_;
    std::shared_ptr<IFarmDataSet> farms_;
    Engine::ObjectPtr<Engine::Behaviour> routineHost_;
    std::shared_ptr<const IClock> clock_;
    std::int32_t opIdCounter_ = 0;
    std::shared_ptr<FarmLoadOperation> loadOp_;
    std::shared_ptr<IFarmLoadResult> lastResult_;
    std::optional<Task<std::shared_ptr<TasksCostConfig>>> costsTask_;
    std::vector<EventSubscription> pendingReleases_;
};

} // namespace Corvella::Tillora
