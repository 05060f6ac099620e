/*
 * Looks farms up by id and brings them in at three depths: a full load that builds scene objects,
 * a content load that only downloads, and a preload handed to a background queue. Full loads and
 * completions share one coroutine that drives a FarmLoadOperation, with loadOp_ admitting one at a
 * time and events marking its start and end. The content load runs as a routine on the host object
 * and reports through a task source, without touching loadOp_. Finished or still running download
 * handles go to ReleaseWhenDone, whose subscriptions the loader keeps.
 */
#include "farm/loading/FarmLoader.h"

#include "backend/data/IDataProvider.h"
#include "farm/loading/FarmLoadAction.h"
#include "features/config/schema/RewardsSchema.h"

#include "framework/app/AsyncActionQueue.h"
#include "framework/app/AsyncActionQueueExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include "platform/engine/Time.h"

#include <chrono>

namespace Corvella::Tillora {

// The checks read the members, because the arguments have already been moved from. ConfigAccess is
// mandatory here, although FarmLoadServices allows none, since Initialize dereferences it. Without
// a clock the shared system clock is used.
FarmLoader::FarmLoader(std::shared_ptr<const FarmLoadServices> services, std::function<bool()> degradedApi,
                       std::shared_ptr<IFarmDataSet> farms, Engine::Behaviour* routineHost,
                       std::shared_ptr<const IClock> clock)
    : services_(std::move(services)), degradedModeApi_(std::move(degradedApi)), farms_(std::move(farms)),
      routineHost_(routineHost), clock_(clock ? std::move(clock) : SystemClock::Shared()) {
    if (!services_ || !services_->CurrentTaskLocation || !services_->IsFarmCompleted) {
        throw ArgumentNullException("player");
    }
    if (!services_->ConfigAccess) {
        throw ArgumentNullException("configLoader");
    }
    if (!services_->FarmParentTransform) {
        throw ArgumentNullException("farmContext");
    }
    if (!degradedModeApi_) {
        throw ArgumentNullException("degradedApi");
    }
    if (!farms_) {
        throw ArgumentNullException("farms");
    }
    if (!routineHost) {
        throw ArgumentNullException("routineHost");
    }
    if (!services_->Assets) {
        throw ArgumentNullException("assets");
    }
}

// An exception thrown while starting the fetch is logged and goes no further, so the loader stays
// usable without the costs. A failure that arrives later stays in costsTask_ and is not seen here.
void FarmLoader::Initialize() {
    try {
        costsTask_ = Data::IDataProviderExtensions::GetDataAsync<TasksCostConfig>(*services_->ConfigAccess);
    } catch (const std::exception& error) {
        if (services_->Logger) {
            services_->Logger->LogError("[{Tag}] {Error}", std::string(Tag), std::string(error.what()));
        }
    }
}

// Measured on the monotonic clock, so a change of the wall-clock time does not distort the load
// times reported.
float FarmLoader::SecondsSince(MonotonicTime start) const {
    return std::chrono::duration<float>(clock_->Monotonic() - start).count();
}

// Null entries are skipped, and the first match wins if two farms carry the same id. An unknown id
// gives null, which each caller turns into its own exception.
FarmDataPtr FarmLoader::FindFarm(const std::string& farmId) const {
    for (const auto& farm : farms_->CombinedData()) {
        if (farm && farm->FarmStringType() == farmId) {
            return farm;
        }
    }
    return nullptr;
}

Task<std::shared_ptr<IFarmLoadResult>> FarmLoader::LoadAndInstantiateFarmAsync(const std::string& farmId,
                                                                               std::shared_ptr<FloatProgress> progress,
                                                                               CancellationToken cancellationToken) {
    return LoadAndInstantiateFarmAsync(farmId, std::move(progress), nullptr, std::move(cancellationToken));
}

// Not a coroutine itself: a bad id throws straight from the call instead of through the returned
// task.
Task<std::shared_ptr<IFarmLoadResult>> FarmLoader::LoadAndInstantiateFarmAsync(const std::string& farmId,
                                                                               std::shared_ptr<FloatProgress> progress,
                                                                               Engine::GameObject* parent,
                                                                               CancellationToken cancellationToken) {
    FarmDataPtr farm = farmId.empty() ? nullptr : FindFarm(farmId);
    if (!farm) {
        throw ArgumentException("Invalid farm identifier.", "farmId");
    }
    return LoadFarmInternal(shared_from_this(), nullptr, std::move(farm), std::move(progress),
                            std::move(cancellationToken), parent);
}

Task<std::shared_ptr<IFarmLoadResult>>
FarmLoader::LoadAndInstantiateMissingContentAsync(std::shared_ptr<IFarmLoadResult> loadResult,
                                                  std::shared_ptr<FloatProgress> progress,
                                                  CancellationToken cancellationToken) {
    if (!loadResult) {
        throw ArgumentNullException("loadResult");
    }
    // Copied before the call below moves loadResult away.
    FarmDataPtr farm = loadResult->FarmData();
    return LoadFarmInternal(shared_from_this(), std::move(loadResult), std::move(farm), std::move(progress),
                            std::move(cancellationToken), nullptr);
}

// Runs one load from the first event to the last. The parameters are taken by value because the
// coroutine outlives the call, and self keeps the loader alive until it ends. A null loadResult
// means a first load, otherwise the farm of that result is completed.
Task<std::shared_ptr<IFarmLoadResult>>
FarmLoader::LoadFarmInternal(Self self, std::shared_ptr<IFarmLoadResult> loadResult, FarmDataPtr farmData,
                             std::shared_ptr<FloatProgress> progress, CancellationToken cancellationToken,
                             Engine::GameObject* parent) {
    // Stands outside the try block, so a refused load raises no events and leaves the running
    // load's loadOp_ alone.
    if (self->loadOp_) {
        throw InvalidOperationException("");
    }
    const MonotonicTime start = self->clock_->Monotonic();
    const std::int64_t startFrame = Engine::Time::FrameCount();
    // The same id goes into the initiated and the completed event, so that listeners can pair
    // them.
    const std::int32_t id = ++self->opIdCounter_;
    const std::string farmId = farmData->FarmStringType();
    Logging::ILogger* logger = self->services_->Logger.get();
    std::shared_ptr<IFarmLoadResult> result;
    // The handlers below only record what went wrong; the event, the clearing of loadOp_ and the
    // throw follow in one place after them.
    std::exception_ptr failure;
    bool farmFailure = false;
    try {
        if (logger) {
            logger->LogInformation("[{Tag}] Loading {Farm} ({Loaded}/{Locations} locations, {Tutorials} tutorials)",
                                   std::string(Tag), farmId,
                                   static_cast<std::int64_t>(loadResult ? loadResult->Locations().size() : 0),
                                   static_cast<std::int64_t>(farmData->LocationsDataList().size()),
                                   static_cast<std::int64_t>(farmData->TutorialsDataList().size()));
        }
        self->LoadFarmInitiated.Raise(LoadFarmInitiatedEventArgs(id, farmId));
        auto op = std::make_shared<FarmLoadOperation>(self->services_.get(), self->routineHost_.Get(),
                                                      self->degradedModeApi_(), farmData, progress, parent,
                                                      cancellationToken);
        // Set before Start, so the loader already counts as busy while the operation's first steps
        // run.
        self->loadOp_ = op;
        op->Start(loadResult);
        self->lastResult_ = op;
        Task<std::shared_ptr<IFarmLoadResult>> completion = op->Completion();
        result = co_await completion;
        const float loadTime = self->SecondsSince(start);
        if (logger) {
            logger->LogInformation("[{Tag}] Loading of {Farm} completed in {Time}s ({Frames} frames), {Loaded} of "
                                   "{Locations} locations instantiated",
                                   std::string(Tag), farmId, loadTime, Engine::Time::FrameCount() - startFrame,
                                   static_cast<std::int64_t>(result->Locations().size()),
                                   static_cast<std::int64_t>(farmData->LocationsDataList().size()));
        }
        self->LoadFarmCompleted.Raise(LoadFarmCompletedEventArgs(id, result, loadTime));
    } catch (const LoadFarmException&) {
        failure = std::current_exception();
        farmFailure = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A listener may throw. loadOp_ has to be cleared on that path too, or each later load
        // would be refused as if this one were still running.
        try {
            self->LoadFarmCompleted.Raise(LoadFarmCompletedEventArgs(id, farmId, failure, self->SecondsSince(start)));
        } catch (...) {
            self->loadOp_.reset();
            throw;
        }
        // Cleared only after the event, so a load started from inside a LoadFarmCompleted listener
        // is still refused.
        self->loadOp_.reset();
        if (farmFailure) {
            std::rethrow_exception(failure);
        }
        // Whatever is not a LoadFarmException yet, a cancellation included, is wrapped in one with
        // the original as its inner exception, so callers of a failed load have one type to catch.
        throw LoadFarmException(farmId, failure);
    }
    self->loadOp_.reset();
    co_return result;
}

Task<> FarmLoader::LoadContentAsync(const std::string& farmId, std::shared_ptr<FloatProgress> progress,
                                    CancellationToken cancellationToken) {
    FarmDataPtr farm = FindFarm(farmId);
    if (!farm) {
        throw InvalidOperationException("Sequence contains no matching element");
    }
    // Copies of the source share one outcome: the routine sets it through its copy, and the task
    // returned here sees it.
    TaskCompletionSource<> source;
    Engine::Behaviour* host = routineHost_.Get();
    if (!host) {
        source.TrySetException(std::make_exception_ptr(ObjectDisposedException("routineHost")));
        return source.Task();
    }
    const Engine::Coroutine started = host->StartCoroutine(
        ContentRoutine(shared_from_this(), std::move(farm), std::move(progress), std::move(cancellationToken), source));
    // A routine that ended within its first step is not running either, but its outcome is already
    // set and TrySetException leaves that in place.
    if (!started.IsRunning()) {
        // The host could not run it (switched off): the load ends at once, as one that was given no host.
        source.TrySetException(std::make_exception_ptr(ObjectDisposedException("routineHost")));
    }
    return source.Task();
}

// Works in two phases: it asks for the download sizes one after another and starts what is needed,
// then polls the downloads once per frame until all have ended or the token is cancelled. The
// downloads themselves run side by side.
Engine::Routine FarmLoader::ContentRoutine(Self self, FarmDataPtr farmData, std::shared_ptr<FloatProgress> progress,
                                           CancellationToken token, TaskCompletionSource<> source) {
    // A routine stopped with its host (switched off or gone) ends the load as cancelled, so that what waits on
    // it does not wait for good.
    struct EndsTheLoad {
        TaskCompletionSource<> source;
        // After a normal end the outcome is already set and this does nothing; it takes effect
        // when the routine is destroyed while suspended.
        ~EndsTheLoad() { source.TrySetCanceled(); }
    } guard{source};
    if (token.IsCancellationRequested()) {
        source.TrySetCanceled(token);
        co_return;
    }
    Logging::ILogger* logger = self->services_->Logger.get();
    const auto& assets = self->services_->Assets;
    if (logger) {
        logger->LogInformation("[FarmLoader] Loading dependencies for {Farm}", farmData->FarmStringType());
    }
    std::vector<DownloadHandle> handles;
    handles.reserve(farmData->LocationsDataList().size() + 1);
    // Whether the asset still has something to download; a failed size answer counts as "yes", so that the
    // download itself reports the failure.
    auto needsDownload = [&assets](const SizeHandle& size) {
        const bool needed =
            !size.IsValid() || size.Status() != Engine::AsyncOperationStatus::Succeeded || size.Result() >= 1;
        assets->Release(size.State());
        return needed;
    };
    if (farmData->FarmAsset().RuntimeKeyIsValid()) {
        SizeHandle size = assets->GetDownloadSizeAsync(farmData->FarmAsset());
        // An invalid handle ends the wait at once and then counts as needing the download.
        while (size.IsValid() && !size.IsDone()) {
            Engine::NextFrame frame;
            co_await frame;
        }
        if (!needsDownload(size)) {
            if (logger) {
                logger->LogInformation("[FarmLoader] Dependencies for {Farm} already loaded",
                                       farmData->FarmStringType());
            }
        } else {
            handles.push_back(assets->DownloadDependenciesAsync(farmData->FarmAsset()));
        }
    }
    std::int32_t counter = 0;
    for (const auto& location : farmData->LocationsDataList()) {
        // The counter rises only for downloads started, so at most two locations are fetched and
        // those already present use up no place. With five valid locations of which the first is
        // present, the second and third are downloaded and the last two are not even asked for
        // their size.
        if (!location || !location->LocationAsset().RuntimeKeyIsValid() || counter > 1) {
            continue;
        }
        SizeHandle size = assets->GetDownloadSizeAsync(location->LocationAsset());
        while (size.IsValid() && !size.IsDone()) {
            Engine::NextFrame frame;
            co_await frame;
        }
        if (!needsDownload(size)) {
            if (logger) {
                logger->LogInformation("[FarmLoader] Dependencies for {Location} already loaded",
                                       location->LocationId());
            }
            continue;
        }
        handles.push_back(assets->DownloadDependenciesAsync(location->LocationAsset()));
        ++counter;
    }
    for (;;) {
        // Cancelling ends the task, not the downloads: those still running go on and are released
        // when they finish. A cancellation during the size queries is noticed here as well.
        if (token.IsCancellationRequested()) {
            source.TrySetCanceled(token);
            break;
        }
        bool allDone = true;
        float sum = 0.0f;
        for (const auto& handle : handles) {
            if (!handle.IsValid()) {
                continue;
            }
            // A success counts 1, a running download its percentage, and a failed or invalid one
            // 0. One done, one at 0.5 and one failed give 1.5 / 3 = 0.5. A failure does not clear
            // allDone, so the others are still waited for.
            if (handle.Status() == Engine::AsyncOperationStatus::Succeeded) {
                sum += 1.0f;
            } else if (!handle.IsDone()) {
                sum += handle.PercentComplete();
                allDone = false;
            }
        }
        if (progress) {
            // Nothing to download: everything is here.
            progress->Report(handles.empty() ? 1.0f : sum / static_cast<float>(handles.size()));
        }
        // Errors are gathered only once nothing is running, so the exception covers all failed
        // downloads together. With no handles the first pass already lands here and succeeds.
        if (allDone) {
            std::vector<std::exception_ptr> errors;
            for (const auto& handle : handles) {
                if (handle.IsValid() && handle.Status() != Engine::AsyncOperationStatus::Succeeded) {
                    errors.push_back(handle.OperationException()
                                         ? handle.OperationException()
                                         : std::make_exception_ptr(Exception(handle.DebugName())));
                }
            }
            if (errors.empty()) {
                source.TrySetResult();
            } else {
                source.TrySetException(std::make_exception_ptr(AggregateException(std::move(errors))));
            }
            break;
        }
        Engine::NextFrame frame;
        co_await frame;
    }
    // Reached after completion and after cancellation alike. It follows the error check because
    // that still reads the handles. Finished ones are released on the spot, running ones through
    // the subscription kept in the loader.
    for (const auto& handle : handles) {
        self->pendingReleases_.push_back(ReleaseWhenDone(assets, handle.State()));
    }
}

// Returns without waiting, and only an unknown farm is reported to the caller, by an exception.
void FarmLoader::PreloadFarm(const std::string& farmId, CancellationToken cancellationToken) {
    FarmDataPtr farm = FindFarm(farmId);
    if (!farm) {
        throw InvalidOperationException("Sequence contains no matching element");
    }
    auto action = std::make_shared<FarmLoadAction>(*farm, 2, services_->Logger);
    const auto queue = AsyncActionQueue::Get(AsyncActionPriority::BackgroundLf);
    // Without a background queue the action starts directly, and its task is let go unobserved by
    // this method.
    if (!queue) {
        Forget(action->InvokeAsync(std::move(cancellationToken)));
        return;
    }
    // The queue can hold other kinds of action, hence the cast. If a load of this farm is already
    // queued, the new action is dropped together with its token, and the queued one keeps the
    // token it was added with.
    const bool queued = AsyncActionQueueExtensions::Contains(*queue, [&farmId](const IAsyncActionBase& waiting) {
        const auto* load = dynamic_cast<const FarmLoadAction*>(&waiting);
        return load && load->FarmId() == farmId;
    });
    if (!queued) {
        AsyncActionQueueExtensions::Add(*queue, std::move(action), std::move(cancellationToken));
    }
}

} // namespace Corvella::Tillora
