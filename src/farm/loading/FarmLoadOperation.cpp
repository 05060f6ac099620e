/*
 * Loads a farm over many frames on engine coroutines: the farm scene, its tasks and the locations
 * up to just past the current one. Start picks a full or a top-up pass; both launch a routine per
 * asset and hand them to LoadTail, which waits for them and calls Finish to build the task model
 * and settle the completion. The routines meet in shared fields: `farmGo_` shows that the farm
 * object exists, `incomplete_` that a location was lost. They run on leases, and when the last
 * lease goes, a load still undecided is cancelled.
 */
#include "farm/loading/FarmLoadOperation.h"

#include "analytics/product/TilloraAnalyticsExtensions.h"
#include "backend/data/IDataProvider.h"
#include "farm/data/FarmDataReader.h"
#include "features/config/schema/RewardsSchema.h"
#include "tasks/model/TasksUtility.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include "framework/core/ExceptionChain.h"

#include <algorithm>

namespace Corvella::Tillora {
namespace {

// Follows the inner exceptions down to the root cause and returns its message without those of the
// wrappers; a null error gives an empty string.
std::string InnermostMessage(std::exception_ptr error) {
    if (!error) {
        return {};
    }
    while (auto inner = InnerExceptionOf(error)) {
        error = inner;
    }
    return ExceptionMessage(error);
}

// Text for the logs; a status other than the two outcomes reads "None".
const char* StatusName(Engine::AsyncOperationStatus status) {
    switch (status) {
    case Engine::AsyncOperationStatus::Succeeded:
        return "Succeeded";
    case Engine::AsyncOperationStatus::Failed:
        return "Failed";
    default:
        return "None";
    }
}

} // namespace

// The initializers run before the null check in the body, hence the processor count of 1 for null
// services. The task costs are requested here, ahead of Start, so that they overlap the asset
// loads; LoadTail waits for them at the end. The location lists are fixed here too: a current
// location that changes later does not alter this load.
FarmLoadOperation::FarmLoadOperation(const FarmLoadServices* services, Engine::Behaviour* routineHost,
                                     bool isDegradedMode, FarmDataPtr farmData, std::shared_ptr<FloatProgress> progress,
                                     Engine::GameObject* farmParent, CancellationToken cancellationToken)
    : services_(services), routineHost_(routineHost), farmData_(std::move(farmData)), progress_(std::move(progress)),
      cancellationToken_(std::move(cancellationToken)), batchSize_(BatchSize(services ? services->ProcessorCount : 1)),
      farmParent_(farmParent), hasFarmParent_(farmParent != nullptr) {
    if (!services_) {
        throw ArgumentNullException("services");
    }
    if (!farmData_) {
        throw ArgumentNullException("farmData");
    }
    farmId_ = farmData_->FarmStringType();
    locations_.reserve(32);
    ops_.reserve(32);
    if (services_->ConfigAccess) {
        taskCostsTask_ =
            Data::IDataProviderExtensions::GetDataAsync<TasksCostConfig>(*services_->ConfigAccess, cancellationToken_);
    }
    currentLocation_ = services_->CurrentTaskLocation ? services_->CurrentTaskLocation(farmId_) : std::string();
    const bool completed = services_->IsFarmCompleted && services_->IsFarmCompleted(farmId_);
    lists_ = SelectLocationLists(*farmData_, isDegradedMode, completed, currentLocation_);
}

FarmLoadOperation::~FarmLoadOperation() = default;

// Limit on location downloads under way at a time: three less than the processors, but at least
// four. Eight processors give 5, seven or fewer give 4.
std::int32_t FarmLoadOperation::BatchSize(std::int32_t processorCount) {
    return std::max(processorCount - 3, 4);
}

// Picks, index by index, the variant of each location to load and the one to fall back on.
// LocationRoutine gets the two entries of the same index, so both lists must keep the farm's
// order.
FarmLoadOperation::LocationLists FarmLoadOperation::SelectLocationLists(const FarmData_SO& farm, bool isDegradedMode,
                                                                        bool farmCompleted,
                                                                        const std::string& currentLocation) {
    const auto& normal = farm.LocationsDataList();
    const auto& degraded = farm.DegradedLocationsDataList();
    LocationLists lists;
    // The degraded list must be at least as long as the normal one to replace it whole; otherwise
    // the mixed list below is used, even in degraded mode. A completed farm falls back on the
    // normal entries. In degraded mode the fallback is the same entry, which LocationRoutine
    // notices and does not request twice.
    if ((isDegradedMode || farmCompleted) && degraded.size() >= normal.size()) {
        lists.load = degraded;
        lists.fallback = isDegradedMode ? degraded : normal;
        return lists;
    }
    // Stays -1 when the current location is empty or not in the list; no index is below it, so the
    // list then keeps its normal entries throughout.
    std::int32_t current = -1;
    if (!currentLocation.empty()) {
        for (std::size_t i = 0; i < normal.size(); ++i) {
            if (normal[i] && normal[i]->LocationId() == currentLocation) {
                current = static_cast<std::int32_t>(i);
                break;
            }
        }
    }
    lists.fallback = normal;
    lists.load.reserve(normal.size());
    for (std::size_t i = 0; i < normal.size(); ++i) {
        // Locations before the current one take their degraded variant where one exists. With four
        // locations and the current one at index 2, entries 0 and 1 are degraded, 2 and 3 normal.
        const bool passed = static_cast<std::int32_t>(i) < current && i < degraded.size() && degraded[i];
        lists.load.push_back(passed ? degraded[i] : normal[i]);
    }
    return lists;
}

// Gives the index of the last location this load must bring in. With five entries and the current
// one at index 2, an amount of 1 gives 3; at index 4 the clamp keeps it at 4. Without a match the
// first two entries are mandatory. An empty list gives -1, so the callers' loops do not run.
std::int32_t FarmLoadOperation::MaxMandatoryLocationIndex(const std::vector<LocationDataPtr>& loadList,
                                                          const std::string& currentLocation,
                                                          std::int32_t amountAfterCurrent) {
    const auto last = static_cast<std::int32_t>(loadList.size()) - 1;
    if (!currentLocation.empty()) {
        for (std::int32_t k = 0; k <= last; ++k) {
            if (loadList[static_cast<std::size_t>(k)] &&
                loadList[static_cast<std::size_t>(k)]->LocationId() == currentLocation) {
                return std::clamp(k + amountAfterCurrent, 0, last);
            }
        }
    }
    return std::min(last, 1);
}

// Scaled time measures the loading limit, while RealTime measures the durations in the logs and
// warnings. A start taken from one clock must not be compared with the other.
double FarmLoadOperation::GameTime() {
    return Engine::Time::ScaledTime();
}

double FarmLoadOperation::RealTime() {
    return Engine::Time::RealtimeSinceStartup();
}

std::int64_t FarmLoadOperation::FrameNumber() {
    return Engine::Time::FrameCount();
}

// Only a full load has a limit: Start leaves `timeOutActive_` false when it adds locations to an
// existing farm, and this then stays false however long the load takes.
bool FarmLoadOperation::TimedOut() const {
    return timeOutActive_ && GameTime() - loadingStartTime_ > MaxLoadingTime;
}

// `farm_` is a bare pointer to a component of the farm object, so it is given out only while
// `farmGo_` still refers to that object. Callers that wait a frame must ask again.
IFarmController* FarmLoadOperation::Farm() const {
    return farmGo_ ? farm_ : nullptr;
}

// The lease is taken first and copied into the routines, which keeps the operation alive while
// they run. On the early return Fail settles the task before the lease goes, so the cancellation
// that follows has no effect.
void FarmLoadOperation::Start(const std::shared_ptr<IFarmLoadResult>& loadResult) {
    auto self = AcquireLease();
    // Divisor for ProgressValue: two steps per entry, its download and its finished routine, plus
    // three. Four entries give 11.
    progressMax_ = 2 * static_cast<std::int32_t>(lists_.load.size()) + 3;
    Engine::Behaviour* host = routineHost_.Get();
    if (!host) {
        Fail(std::make_exception_ptr(LoadFarmException(farmId_, "the routine host is gone")));
        return;
    }
    if (!loadResult || !loadResult->Farm()) {
        loadingStartTime_ = GameTime();
        timeOutActive_ = true;
        host->StartCoroutine(MainRoutine(self));
        return;
    }
    // Locations that the earlier result already holds are left out by id, so that they are not
    // created a second time.
    std::vector<std::string> skip;
    for (const auto& location : loadResult->Locations()) {
        if (location) {
            skip.push_back(location->Id());
        }
    }
    // The earlier farm object and task collection are taken over, which lets FarmRoutine and
    // TasksRoutine return at once. The earlier locations go into `locations_` as well, so the new
    // result covers the old and the added ones.
    farm_ = loadResult->Farm();
    farmGo_ = loadResult->FarmGo();
    tasks_ = loadResult->Tasks();
    taskCollection_ = loadResult->TaskData();
    tutorials_ = loadResult->Tutorials();
    locations_.insert(locations_.end(), loadResult->Locations().begin(), loadResult->Locations().end());
    timeOutActive_ = false;
    host->StartCoroutine(MissingLocationsRoutine(self, std::move(skip)));
}

// Full load. The farm and the tasks start together, then the mandatory locations a frame apart,
// which spreads the cost of starting them. If the host goes, no tail is started; once the
// remaining routines drop their leases, a load not yet settled ends as cancelled.
Engine::Routine FarmLoadOperation::MainRoutine(Self self) {
    self->ReportStart();
    for (int i = 0; i < 2; ++i) {
        Engine::NextFrame frame;
        co_await frame;
    }
    Engine::Behaviour* host = self->routineHost_.Get();
    if (!host) {
        co_return;
    }
    Engine::Coroutine farm = host->StartCoroutine(FarmRoutine(self));
    Engine::Coroutine tasks = host->StartCoroutine(TasksRoutine(self));
    const std::int32_t last = MaxMandatoryLocationIndex(self->lists_.load, self->currentLocation_, 1);
    std::vector<Engine::Coroutine> locations;
    for (std::int32_t i = 0; i <= last; ++i) {
        Engine::NextFrame frame;
        co_await frame;
        const auto index = static_cast<std::size_t>(i);
        const LocationDataPtr& entry = self->lists_.load[index];
        if (!entry || !self->routineHost_) {
            continue;
        }
        // A degraded list can be longer than the normal list it falls back on, so an index may
        // have no fallback.
        const LocationDataPtr fallback = index < self->lists_.fallback.size() ? self->lists_.fallback[index] : nullptr;
        locations.push_back(self->routineHost_->StartCoroutine(LocationRoutine(self, entry, fallback)));
    }
    if (self->routineHost_) {
        self->routineHost_->StartCoroutine(LoadTail(self, std::move(locations), std::move(farm), std::move(tasks)));
    }
}

// Top-up of a farm that already exists, reaching two locations past the current one instead of
// one. With six entries and the current one at index 2, entries 0 to 4 are considered, less those
// in `skip`. The farm and task routines are started here too, so that LoadTail can serve both
// passes; they load again whatever the earlier result lacked.
Engine::Routine FarmLoadOperation::MissingLocationsRoutine(Self self, std::vector<std::string> skip) {
    self->ReportStart();
    Engine::Behaviour* host = self->routineHost_.Get();
    if (!host) {
        co_return;
    }
    Engine::Coroutine farm = host->StartCoroutine(FarmRoutine(self));
    Engine::Coroutine tasks = host->StartCoroutine(TasksRoutine(self));
    const std::int32_t last = MaxMandatoryLocationIndex(self->lists_.load, self->currentLocation_, 2);
    std::vector<Engine::Coroutine> locations;
    for (std::int32_t i = 0; i <= last; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const LocationDataPtr& entry = self->lists_.load[index];
        if (!entry || std::find(skip.begin(), skip.end(), entry->LocationId()) != skip.end()) {
            continue;
        }
        Engine::NextFrame frame;
        co_await frame;
        // Tested again after the wait, because the host can go while the frame passes.
        if (!self->routineHost_) {
            co_return;
        }
        const LocationDataPtr fallback = index < self->lists_.fallback.size() ? self->lists_.fallback[index] : nullptr;
        locations.push_back(self->routineHost_->StartCoroutine(LocationRoutine(self, entry, fallback)));
    }
    if (self->routineHost_) {
        self->routineHost_->StartCoroutine(LoadTail(self, std::move(locations), std::move(farm), std::move(tasks)));
    }
}

// Joins the routines. Waiting for them in turn adds no time, since they already run side by side,
// and one that is over is counted without a wait. The tail also runs to its end after a Fail, so
// Finish cleans up only when no routine can add objects any more.
Engine::Routine FarmLoadOperation::LoadTail(Self self, std::vector<Engine::Coroutine> locations, Engine::Coroutine farm,
                                            Engine::Coroutine tasks) {
    if (farm.IsRunning()) {
        Engine::WaitForRoutine wait(farm);
        co_await wait;
    }
    ++self->progressCounter_;
    for (const Engine::Coroutine& location : locations) {
        if (location.IsRunning()) {
            Engine::WaitForRoutine wait(location);
            co_await wait;
        }
        ++self->progressCounter_;
    }
    if (tasks.IsRunning()) {
        Engine::WaitForRoutine wait(tasks);
        co_await wait;
    }
    ++self->progressCounter_;
    // The costs come as a task, not a coroutine, so they are polled once a frame. A failed task
    // also counts as completed and is left for Finish to judge.
    while (self->taskCostsTask_ && !self->taskCostsTask_->IsCompleted()) {
        Engine::NextFrame frame;
        co_await frame;
    }
    self->Finish();
    self->ReportEnd();
}

// Loads the farm prefab and makes the farm object, for which the task and location routines wait.
// An error settles the load through Fail, and those routines then stop waiting because they also
// test Completed(). The step is counted on success and failure alike.
Engine::Routine FarmLoadOperation::FarmRoutine(Self self) {
    if (self->farmGo_) {
        ++self->progressCounter_;
        co_return;
    }
    Logging::ILogger* logger = self->services_->Logger.get();
    const double start = RealTime();
    TemplateHandle handle = self->services_->Assets->LoadTemplateAsync(self->farmData_->FarmAsset());
    // Kept so that ProgressValue can read the percentage of the download while it runs.
    self->ops_.push_back(handle.State());
    while (handle.IsValid() && !handle.IsDone()) {
        Engine::NextFrame frame;
        co_await frame;
    }
    if (!handle.IsValid()) {
        if (logger) {
            logger->LogError("[FarmLoader] Farm loading operation is invalid");
        }
        self->Fail(
            std::make_exception_ptr(LoadFarmException(self->farmId_, "the farm loading operation bacame invalid")));
    } else if (handle.Status() != Engine::AsyncOperationStatus::Succeeded) {
        if (const auto error = handle.OperationException()) {
            if (logger) {
                logger->LogError("[{Tag}] Failed to load {Farm} after {Time}s: {Error}", std::string(Tag),
                                 self->farmId_, self->Since(start), ExceptionMessage(error));
            }
            self->Fail(std::make_exception_ptr(LoadFarmException(self->farmId_, error)));
        } else {
            if (logger) {
                logger->LogError("[{Tag}] Failed to load {Farm} after {Time}s (op status is {Status})",
                                 std::string(Tag), self->farmId_, self->Since(start),
                                 std::string(StatusName(handle.Status())));
            }
            self->Fail(std::make_exception_ptr(LoadFarmException(self->farmId_)));
        }
    } else {
        const auto& prefab = handle.Result();
        Engine::GameObject* templateObject = prefab ? prefab->Template() : nullptr;
        if (!templateObject) {
            // No object holds the asset yet, so it has to be released by hand.
            self->services_->Assets->Release(handle.State());
            if (logger) {
                logger->LogError("[FarmLoader] {Farm} prefab is NULL", self->farmId_);
            }
            self->Fail(std::make_exception_ptr(LoadFarmException(self->farmId_, "prefab is NULL")));
        } else {
            const double waitStart = RealTime();
            const auto& parentOf = self->services_->FarmParentTransform;
            // The scene's parent must exist even when the caller supplied one of its own. The
            // supplied parent is preferred below; if it was destroyed in the meantime, the scene's
            // parent takes its place.
            while (!parentOf || !parentOf()) {
                Engine::NextFrame frame;
                co_await frame;
            }
            if (self->Since(waitStart) > 1.0f && logger) {
                logger->LogWarning("[{Tag}] {Farm} waiting for vistara timing is {Time}s", std::string(Tag),
                                   self->farmId_, self->Since(waitStart));
            }
            Engine::GameObject* parent =
                self->hasFarmParent_ && self->farmParent_ ? self->farmParent_.Get() : parentOf();
            Engine::GameObject* made = Engine::GameObject::Instantiate(*templateObject, parent);
            // From here the farm object holds the asset. There is no suspension between this line
            // and the setting of `farm_`, so a waiting routine cannot see the new object before
            // its controller has been looked up.
            self->Hold(*made, handle.State());
            self->farmGo_ = made;
            self->madeFarm_ = true;
            // Null for a prefab without a controller. The farm still counts as made, but its new
            // locations then end in LocationError for want of a parent.
            self->farm_ = made->GetComponent<IFarmController>();
            if (logger) {
                logger->LogInformation("[{Tag}] {Farm} asset has been loaded in {Time}s", std::string(Tag),
                                       self->farmId_, self->Since(start));
            }
        }
    }
    ++self->progressCounter_;
}

// Loads the task collection next to the farm scene, then waits for the farm object, which is to
// hold the asset. Any failure here fails the whole load, even if the farm object was made; Finish
// then removes that object.
Engine::Routine FarmLoadOperation::TasksRoutine(Self self) {
    if (self->taskCollection_) {
        ++self->progressCounter_;
        co_return;
    }
    Logging::ILogger* logger = self->services_->Logger.get();
    const double start = RealTime();
    TasksHandle handle = self->services_->Assets->LoadTasksAsync(self->farmData_->TasksAsset());
    self->ops_.push_back(handle.State());
    while (handle.IsValid() && !handle.IsDone()) {
        Engine::NextFrame frame;
        co_await frame;
    }
    // A farm whose tasks cannot be read is not shown half: its locations would tell of tasks its task model
    // lacks. The load fails, and the farm is unavailable like one whose scene cannot be loaded.
    if (!handle.IsValid()) {
        if (logger) {
            logger->LogError("[FarmLoader] {Farm} tasks loading operation is invalid", self->farmId_);
        }
        self->Fail(
            std::make_exception_ptr(LoadFarmException(self->farmId_, "the tasks loading operation became invalid")));
    } else if (handle.Status() != Engine::AsyncOperationStatus::Succeeded) {
        const auto error = handle.OperationException();
        if (logger) {
            if (error) {
                logger->LogError("[{Tag}] Failed to load {Farm} tasks after {Time}s: {Error}", std::string(Tag),
                                 self->farmId_, self->Since(start), ExceptionMessage(error));
            } else {
                logger->LogError("[{Tag}] Failed to load {Farm} tasks after {Time}s (op status is {Status})",
                                 std::string(Tag), self->farmId_, self->Since(start),
                                 std::string(StatusName(handle.Status())));
            }
        }
        self->Fail(std::make_exception_ptr(error ? LoadFarmException(self->farmId_, error)
                                                 : LoadFarmException(self->farmId_, "its tasks could not be loaded")));
    } else if (const auto collection = handle.Result(); !collection) {
        if (logger) {
            logger->LogError("[FarmLoader] {Farm} tasks collection is NULL", self->farmId_);
        }
        self->Fail(std::make_exception_ptr(LoadFarmException(self->farmId_, "its tasks collection is NULL")));
    } else {
        for (;;) {
            if (self->farmGo_) {
                self->Hold(*self->farmGo_, handle.State());
                self->taskCollection_ = collection;
                if (logger) {
                    logger->LogInformation("[{Tag}] {Farm} tasks ({Count}) has been loaded in {Time}s",
                                           std::string(Tag), self->farmId_,
                                           static_cast<std::int64_t>(collection->Count()), self->Since(start));
                }
                break;
            }
            // The load was settled without a farm object, for instance because its prefab failed.
            // Without this exit the loop would wait for an object that does not come; the handle
            // goes to a deferred release instead.
            if (self->Completed()) {
                self->pendingReleases_.push_back(ReleaseWhenDone(self->services_->Assets, handle.State()));
                break;
            }
            Engine::NextFrame frame;
            co_await frame;
        }
    }
    ++self->progressCounter_;
}

// Takes one location through its stages: a free slot, the download, the farm object, a free frame,
// then the instance. Once the download has begun, an exit before Hold must pass the handle to
// LocationError or LocationCancelled; after Hold the new object is responsible for it.
Engine::Routine FarmLoadOperation::LocationRoutine(Self self, LocationDataPtr entry, LocationDataPtr fallback) {
    Logging::ILogger* logger = self->services_->Logger.get();
    const auto& assets = self->services_->Assets;
    if (logger) {
        logger->LogInformation("[FarmLoader] Loading location {Farm}/{Location} ({Name})", self->farmId_,
                               entry->LocationId(), entry->DisplayName());
    }
    // At least one frame passes before the first slot test. Nothing suspends between the last test
    // and the increment below, so routines that resume in the same frame cannot together exceed
    // the batch size. With 4 slots and 3 taken, the first to resume gets the fourth and the next
    // waits on.
    do {
        if (self->TimedOut()) {
            if (logger) {
                logger->LogWarning("[FarmLoader] Location {Farm}/{Location} loading cancelled", self->farmId_,
                                   entry->LocationId());
            }
            // Not loaded: the farm shows without it.
            self->incomplete_ = true;
            co_return;
        }
        Engine::NextFrame frame;
        co_await frame;
    } while (self->numberOfConcurrentOperations_ >= self->batchSize_);

    ++self->numberOfConcurrentOperations_;
    const double start = RealTime();
    TemplateHandle handle = assets->LoadTemplateAsync(entry->LocationAsset());
    self->ops_.push_back(handle.State());
    while (handle.IsValid() && !handle.IsDone()) {
        if (self->TimedOut()) {
            // The slot is returned on each way out of the download; a path that forgot it would
            // leave fewer slots to the locations still queued.
            --self->numberOfConcurrentOperations_;
            self->LocationCancelled(handle, *entry, start);
            co_return;
        }
        Engine::NextFrame frame;
        co_await frame;
    }
    // The other variant is tried only after a failed download and keeps the same slot. A fallback
    // equal to the entry would just repeat the request that failed.
    if (handle.IsValid() && handle.Status() != Engine::AsyncOperationStatus::Succeeded && fallback &&
        fallback != entry) {
        if (logger) {
            logger->LogInformation("[FarmLoader] Loading fallback location {Farm}/{Location} ({Name})", self->farmId_,
                                   fallback->LocationId(), fallback->DisplayName());
        }
        handle = assets->LoadTemplateAsync(fallback->LocationAsset());
        while (handle.IsValid() && !handle.IsDone()) {
            if (self->TimedOut()) {
                --self->numberOfConcurrentOperations_;
                self->LocationCancelled(handle, *fallback, start);
                co_return;
            }
            Engine::NextFrame frame;
            co_await frame;
        }
    }
    // Slots count downloads only, so this one is freed before the wait for the farm object. Held
    // longer, locations waiting for a slow farm would block those that have yet to download.
    --self->numberOfConcurrentOperations_;
    if (!handle.IsValid() || handle.Status() != Engine::AsyncOperationStatus::Succeeded) {
        std::string reason = !handle.IsValid()             ? std::string("loading operation is invalid")
                             : handle.OperationException() ? ExceptionMessage(handle.OperationException())
                                                           : "status=" + std::string(StatusName(handle.Status()));
        self->LocationError(handle, *entry, reason, start);
        co_return;
    }
    if (logger) {
        logger->LogInformation("[{Tag}] Location {Farm}/{Location} ({Name}) has been loaded in {Time}s",
                               std::string(Tag), self->farmId_, entry->LocationId(), entry->DisplayName(),
                               self->Since(start));
    }

    // The object.
    const auto& prefab = handle.Result();
    Engine::GameObject* templateObject = prefab ? prefab->Template() : nullptr;
    if (!templateObject) {
        self->LocationError(handle, *entry, "location prefab is NULL", start);
        co_return;
    }
    const double waitStart = RealTime();
    for (;;) {
        // The farm object, also one without a controller (its locations then have no parent).
        if (self->farmGo_) {
            if (self->Since(waitStart) > 1.0f && logger) {
                logger->LogWarning("[{Tag}] Location {Farm}/{Location} wait for farm timing is {Time}s",
                                   std::string(Tag), self->farmId_, entry->LocationId(), self->Since(waitStart));
            }
            break;
        }
        // A failed farm ends the wait as well as the time limit does. A top-up has no limit, so
        // there only the completion test can end it.
        if (self->TimedOut() || self->Completed()) {
            self->LocationCancelled(handle, *entry, start);
            co_return;
        }
        Engine::NextFrame frame;
        co_await frame;
    }
    IFarmController* farm = self->Farm();
    Engine::GameObject* parent = farm ? farm->LocationsParent() : nullptr;
    if (!parent) {
        self->LocationError(handle, *entry, "parent transform is NULL", start);
        co_return;
    }
    // One location is instantiated per frame across all the routines, which avoids a long frame
    // when several become ready together. Three that are ready in a still unused frame 100 are
    // made in frames 100, 101 and 102.
    while (self->lastFrame_ == FrameNumber()) {
        Engine::NextFrame frame;
        co_await frame;
    }
    self->lastFrame_ = FrameNumber();
    // The parent may have gone while this waited.
    farm = self->Farm();
    parent = farm ? farm->LocationsParent() : nullptr;
    if (!parent) {
        self->LocationError(handle, *entry, "parent transform is NULL", start);
        co_return;
    }
    Engine::GameObject* made = Engine::GameObject::Instantiate(*templateObject, parent);
    auto* location = made->GetComponent<ILocationBehaviour>();
    // SceneLocation needs both the interface and the engine component behind it, so an object that
    // offers only the first is refused too.
    auto* component = dynamic_cast<Engine::Component*>(location);
    if (!location || !component) {
        // The instance goes first, then LocationError releases the asset it was made from.
        Engine::Object::Destroy(made);
        self->LocationError(handle, *entry, "no LocationBehaviour is attached", start);
        co_return;
    }
    self->Hold(*made, handle.State());
    made->GetTransform()->SetLocalPosition({});
    auto scene = std::make_shared<SceneLocation>(location, component);
    Engine::NextFrame frame;
    co_await frame;
    scene->ResetAllStatesUnsafe();
    scene->SetLocationData(entry);
    // Added last, when its data is set, so the list holds no half-prepared location. LoadTail
    // waits for this routine before Finish reads the list.
    self->locations_.push_back(std::move(scene));
}

// Records a lost location; the load itself goes on. A handle that succeeded still has its asset
// and is released here, so this must not be called after Hold. A failed handle is reported to
// analytics with its root cause, and an invalid one is only logged.
void FarmLoadOperation::LocationError(const TemplateHandle& handle, const LocationData_SO& entry,
                                      const std::string& reason, double startTime) {
    if (handle.IsValid() && handle.Status() == Engine::AsyncOperationStatus::Succeeded) {
        services_->Assets->Release(handle.State());
    } else if (handle.IsValid() && handle.Status() == Engine::AsyncOperationStatus::Failed && services_->Analytics) {
        AnalyticsExtensions::LogErrorEvent(*services_->Analytics, LocationErrorCode,
                                           entry.LocationId() + " " + InnermostMessage(handle.OperationException()));
    }
    incomplete_ = true;
    if (services_->Logger) {
        services_->Logger->LogError(
            "[{Tag}] Location {Farm}/{Location}{Mandatory} failed to load after {Time}s: {Reason}", std::string(Tag),
            farmId_, entry.LocationId(), std::string(" (mandatory)"), Since(startTime), reason);
    }
}

void FarmLoadOperation::LocationCancelled(const TemplateHandle& handle, const LocationData_SO& entry,
                                          double startTime) {
    // The download may still be running, so the release is left to ReleaseWhenDone, and its result
    // is kept in `pendingReleases_`.
    pendingReleases_.push_back(ReleaseWhenDone(services_->Assets, handle.State()));
    // A location given up on is missing from the farm like one that failed.
    incomplete_ = true;
    if (services_->Logger) {
        services_->Logger->LogWarning("[{Tag}] Location {Farm}/{Location} loading cancelled after {Time}s",
                                      std::string(Tag), farmId_, entry.LocationId(), Since(startTime));
    }
}

// Ties the asset to the object through a holder component, so that they go together. A handle
// passed here must not be released elsewhere as well.
void FarmLoadOperation::Hold(Engine::GameObject& object, const std::shared_ptr<Engine::OperationState>& handle) {
    object.AddComponent<AsyncReferenceHolder>()->Hold(services_->Assets, handle);
}

// While the source exists its task answers, including for a failed or cancelled load. After a
// success Finish has dropped the source, and a finished task around this same object is built for
// each call.
Task<std::shared_ptr<IFarmLoadResult>> FarmLoadOperation::Completion() const {
    if (source_) {
        return source_->Task();
    }
    return Task<std::shared_ptr<IFarmLoadResult>>::FromResult(
        std::static_pointer_cast<IFarmLoadResult>(std::const_pointer_cast<FarmLoadOperation>(shared_from_this())));
}

// The first outcome stands: when farm and tasks both fail, the second exception is ignored.
void FarmLoadOperation::Fail(std::exception_ptr error) {
    if (source_) {
        source_->TrySetException(std::move(error));
    }
}

// Last step of a load, run by LoadTail once the routines are over. Trouble with the task costs or
// the task model is logged but does not fail the load. The task model is built before the
// completion is settled, so whoever awaits it finds the tasks in place.
void FarmLoadOperation::Finish() {
    if (!taskCostsTask_ || taskCostsTask_->IsCompletedSuccessfully()) {
        try {
            UpdateTasks();
        } catch (const std::exception& error) {
            if (services_->Logger) {
                services_->Logger->LogError("[FarmLoader] {Farm} tasks are not initialized: {Error}", farmId_,
                                            std::string(error.what()));
            }
        }
    } else if (services_->Logger) {
        services_->Logger->LogError("[FarmLoader] {Farm} tasks are not initialized", farmId_);
    }
    if (!source_ || source_->Task().IsCompleted()) {
        // A load that failed after it made the farm's object (its tasks could not be read) leaves nothing of the
        // farm in the scene: the object goes with its locations, and their assets with them.
        if (source_ && source_->Task().IsFaulted() && madeFarm_ && farmGo_) {
            Engine::Object::Destroy(farmGo_.Get());
            farmGo_.Reset();
            farm_ = nullptr;
            locations_.clear();
        }
        return;
    }
    // The source is moved out of the operation before it gets the result. The result is this very
    // object, so a source kept as a member would make the operation own itself and never be freed.
    const TaskCompletionSource<std::shared_ptr<IFarmLoadResult>> source = *source_;
    source_.reset();
    source.TrySetResult(std::static_pointer_cast<IFarmLoadResult>(shared_from_this()));
}

// The order matters: the tutorials feed the conversion, and the converted groups are then
// completed from the loaded locations. Without a conversion service `tasks_` keeps what Start put
// there, while the costs and tutorials are still updated.
void FarmLoadOperation::UpdateTasks() {
    if (services_->TaskCosts) {
        services_->TaskCosts->InitTaskCostsData(taskCostsTask_ ? taskCostsTask_->Result().get() : nullptr);
    }
    // A defect of the tutorials is reported as the task data's are, and the farm keeps its tasks.
    tutorials_ = FarmDataReader::TutorialHolder(*farmData_, [this](const std::string& defect) {
        if (services_->Conversion) {
            services_->Conversion->LogErrorMessage(defect);
        } else if (services_->Logger) {
            services_->Logger->LogError("{Message}", defect);
        }
    });
    if (!services_->Conversion) {
        return;
    }
    static const std::vector<std::shared_ptr<const TaskData_SO>> noTasks;
    // Gets the whole load list, not just the locations that were brought in, so the groups also
    // cover locations beyond the mandatory ones. A missing collection counts as an empty one.
    tasks_ = services_->Conversion->ConvertToTaskGroupCollection(tutorials_.get(), lists_.load,
                                                                 taskCollection_ ? taskCollection_->Tasks() : noTasks);
    for (const auto& location : locations_) {
        if (location && location->LocationData()) {
            services_->Conversion->UpdateTasksInfoDataLocation(tasks_, location->LocationData());
        }
    }
}

// Sum of the finished steps and the download fractions over `progressMax_`. With four entries the
// divisor is 11; two steps done, one download complete and one at half give 3.5 / 11, about 0.32.
float FarmLoadOperation::ProgressValue() const {
    if (!farmData_) {
        return 0.0f;
    }
    float sum = static_cast<float>(progressCounter_);
    for (const auto& op : ops_) {
        // A null or invalid handle counts as complete, so a download that broke off does not hold
        // the progress back.
        sum += op && op->valid ? op->percent : 1.0f;
    }
    return sum / static_cast<float>(progressMax_);
}

// Without a progress target no ProgressRoutine is started, which is why ReportStep can use
// `progress_` unchecked.
void FarmLoadOperation::ReportStart() {
    if (!progress_) {
        return;
    }
    progress_->Report(0.0f);
    if (routineHost_) {
        routineHost_->StartCoroutine(ProgressRoutine(AcquireLease()));
    }
}

// Shares one holder among all the leases. The operation keeps only a weak reference to it: a
// strong one would form a cycle with the holder's own reference to the operation, and the holder's
// destructor would not run.
FarmLoadOperation::Lease FarmLoadOperation::AcquireLease() {
    if (auto holder = lease_.lock()) {
        return Lease(std::move(holder));
    }
    auto holder = std::make_shared<Lease::Holder>(shared_from_this());
    lease_ = holder;
    return Lease(std::move(holder));
}

// Runs when the last lease goes, for example when the routines were dropped along with their host.
// `op` still keeps the operation alive during this call.
FarmLoadOperation::Lease::Holder::~Holder() {
    op->Abandon();
}

void FarmLoadOperation::Abandon() {
    // A cancelled task holds no result, so the source may stay (Completion() answers from it).
    if (source_) {
        // Has no effect on a load that has already failed; after a success the source is gone.
        // Only an undecided load becomes cancelled, so its waiters do not wait forever.
        source_->TrySetCanceled();
    }
}

// Reports once a frame until the load is settled. After the time limit the value stands still,
// though the routine keeps running, and ReportEnd later takes it to the end.
Engine::Routine FarmLoadOperation::ProgressRoutine(Self self) {
    while (!self->Completed()) {
        if (!self->TimedOut()) {
            self->ReportStep();
        }
        Engine::NextFrame frame;
        co_await frame;
    }
}

void FarmLoadOperation::ReportStep() {
    // Within [0, 1]: handles counted in the sum can outnumber the steps the divisor allows for.
    const float value = std::clamp(ProgressValue(), 0.0f, 1.0f);
    // Only a rise is reported, so the progress shown never moves backwards and an unchanged frame
    // sends nothing.
    if (value > cachedProgress_) {
        cachedProgress_ = value;
        progress_->Report(value);
    }
}

// Takes the progress to full even when locations were lost or the load failed. The cached value is
// raised too, so a later ReportStep has nothing higher to send.
void FarmLoadOperation::ReportEnd() {
    if (progress_) {
        cachedProgress_ = 1.0f;
        progress_->Report(1.0f);
    }
}

} // namespace Corvella::Tillora
