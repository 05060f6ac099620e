#pragma once

// One load of one farm: its scene asset, its task collection and its locations, the scene objects made from
// them, the farm's task model, and progress. A first load brings the locations up to one past the player's
// current task location and stops waiting for location assets after 90 s of game time; a completion of an
// already loaded farm adds those still absent up to two past it, without time-out. At most
// max(processors − 3, 4) location assets load at once, one location load starts per frame and one location
// object is made per frame. A location that cannot be loaded or made marks the result incomplete; only a
// failure of the farm's own scene asset fails the load (LoadFarmException).
//
// Runs in routines of the routine host, on the main thread; the routines keep the operation alive. Held by a
// shared pointer; once its task has completed it is the immutable load result.

#include "farm/loading/FarmLoadResult.h"

#include "farm/data/TaskConversionModule.h"

#include "analytics/IAnalyticsProvider.h"
#include "ui/screens/IProgress.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Data {
class IDataProvider;
} // namespace Corvella::Data

namespace Corvella::Tillora {

// The task prices (tasks/model/TasksUtility.h): the services only hand them on, shared.
class TasksUtility;
// The task cost record (features/config/schema/RewardsSchema.h), only awaited here.
struct TasksCostConfig;

using FloatProgress = Screens::IProgress<float>;

// What every load operation of a loader shares.
struct FarmLoadServices {
    // The location of the player's current task in a farm (empty: none) and whether the player marked the
    // farm completed.
    std::function<std::string(const std::string& farm)> CurrentTaskLocation;
    std::function<bool(const std::string& farm)> IsFarmCompleted;
    // Source of the task-cost table; none: the tasks are built without it.
    std::shared_ptr<Data::IDataProvider> ConfigAccess;
    // The node farms are made under; null while the farm scene is not there yet.
    std::function<Engine::GameObject*()> FarmParentTransform;
    std::shared_ptr<IFarmAssets> Assets;
    std::shared_ptr<TaskConversionModule> Conversion;
    std::shared_ptr<TasksUtility> TaskCosts;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    std::shared_ptr<Logging::ILogger> Logger;
    std::int32_t ProcessorCount = 1;
};

class FarmLoadOperation final : public IFarmLoadResult, public std::enable_shared_from_this<FarmLoadOperation> {
public:
    static constexpr float MaxLoadingTime = 90.0f;
    static constexpr const char* Tag = "FarmLoader";
    // The error event of a location whose asset failed.
    static constexpr std::int32_t LocationErrorCode = 15;

    struct LocationLists {
        std::vector<LocationDataPtr> load;
        std::vector<LocationDataPtr> fallback;
    };

    // Starts the task-cost fetch with the token and selects the location lists.
    FarmLoadOperation(const FarmLoadServices* services, Engine::Behaviour* routineHost, bool isDegradedMode,
                      FarmDataPtr farmData, std::shared_ptr<FloatProgress> progress, Engine::GameObject* farmParent,
                      CancellationToken cancellationToken);
    ~FarmLoadOperation() override;

    // A first load without a previous result (or when its farm object is gone), else the completion of that
    // farm. Returns at once.
    void Start(const std::shared_ptr<IFarmLoadResult>& loadResult);
    // Completes with this operation, or fails with LoadFarmException.
    Task<std::shared_ptr<IFarmLoadResult>> Completion() const;

    // max(processorCount − 3, 4).
    static std::int32_t BatchSize(std::int32_t processorCount);
    static LocationLists SelectLocationLists(const FarmData_SO& farm, bool isDegradedMode, bool farmCompleted,
                                             const std::string& currentLocation);
    // The last index to load: the current location's index in the list plus `amountAfterCurrent` (within the
    // list), or min(last, 1) without a current location in the list; −1 for an empty list.
    static std::int32_t MaxMandatoryLocationIndex(const std::vector<LocationDataPtr>& loadList,
                                                  const std::string& currentLocation, std::int32_t amountAfterCurrent);

    const LocationLists& Lists() const { return lists_; }
    std::int32_t MaxConcurrentLoads() const { return batchSize_; }
    // (finished steps + percent of every handle counted) ÷ (2 × locations + 3); 0 without farm data.
    float ProgressValue() const;

    const std::string& FarmId() const override { return farmId_; }
    IFarmController* Farm() const override;
    Engine::GameObject* FarmGo() const override { return farmGo_.Get(); }
    const FarmDataPtr& FarmData() const override { return farmData_; }
    const std::shared_ptr<const TaskCollection_SO>& TaskData() const override { return taskCollection_; }
    const std::vector<LocationBehaviourPtr>& Locations() const override { return locations_; }
    const std::shared_ptr<TasksInfoData>& Tasks() const override { return tasks_; }
    const std::shared_ptr<Story::TutorialDataHolder>& Tutorials() const override { return tutorials_; }
    bool IsIncomplete() const override { return incomplete_; }

private:
    // What each routine of the load holds of it: one lease, shared by all of them. When the last routine lets go
    // while the load has not ended (its routines were stopped with their host object, or with the engine at
    // the game's end), the load ends cancelled, so that what awaits it goes on instead of waiting for ever.
    class Lease {
    public:
        FarmLoadOperation* operator->() const noexcept { return holder_->op.get(); }

    private:
        friend class FarmLoadOperation;
        struct Holder {
            explicit Holder(std::shared_ptr<FarmLoadOperation> operation) : op(std::move(operation)) {}
            std::shared_ptr<FarmLoadOperation> op;
            Holder(const Holder&) = delete;
            Holder& operator=(const Holder&) = delete;
            ~Holder();
        };
        explicit Lease(std::shared_ptr<Holder> holder) : holder_(std::move(holder)) {}
        std::shared_ptr<Holder> holder_;
    };
    using Self = Lease;
    struct Entry;

    // The lease the running routines share, or a new one when none runs.
    Lease AcquireLease();
    // The routines have all stopped: a load that has not ended ends cancelled.
    void Abandon();

    static Engine::Routine MainRoutine(Self self);
    static Engine::Routine MissingLocationsRoutine(Self self, std::vector<std::string> skip);
    static Engine::Routine LoadTail(Self self, std::vector<Engine::Coroutine> locations, Engine::Coroutine farm,
                                    Engine::Coroutine tasks);
    static Engine::Routine FarmRoutine(Self self);
    static Engine::Routine TasksRoutine(Self self);
    static Engine::Routine LocationRoutine(Self self, LocationDataPtr entry, LocationDataPtr fallback);
    static Engine::Routine CreateLocation(Self self, TemplateHandle handle, LocationDataPtr entry, double startTime);
    static Engine::Routine ProgressRoutine(Self self);

    bool CreateFarm(const TemplateHandle& handle, double startTime);
    void LocationError(const TemplateHandle& handle, const LocationData_SO& entry, const std::string& reason,
                       double startTime);
    void LocationCancelled(const TemplateHandle& handle, const LocationData_SO& entry, double startTime);
    void Fail(std::exception_ptr error);
    void Finish();
    void UpdateTasks();
    void ReportStart();
    void ReportStep();
    void ReportEnd();
    bool TimedOut() const;
    bool Completed() const { return !source_ || source_->Task().IsCompleted(); }
    void Hold(Engine::GameObject& object, const std::shared_ptr<Engine::OperationState>& handle);
    static double GameTime();
    static double RealTime();
    static std::int64_t FrameNumber();
    float Since(double realStart) const { return static_cast<float>(RealTime() - realStart); }

    const FarmLoadServices* services_;
    Engine::ObjectPtr<Engine::Behaviour> routineHost_;
    std::string farmId_;
    FarmDataPtr farmData_;
    std::shared_ptr<FloatProgress> progress_;
    CancellationToken cancellationToken_;
    std::int32_t batchSize_;
    Engine::ObjectPtr<Engine::GameObject> farmParent_;
    bool hasFarmParent_ = false;
    std::vector<LocationBehaviourPtr> locations_;
    std::vector<std::shared_ptr<Engine::OperationState>> ops_;
    LocationLists lists_;
    std::optional<Task<std::shared_ptr<TasksCostConfig>>> taskCostsTask_;
    Engine::ObjectPtr<Engine::GameObject> farmGo_;
    // This load made the farm's object (a completion takes it over from the load before).
    bool madeFarm_ = false;
    IFarmController* farm_ = nullptr;
    std::shared_ptr<const TaskCollection_SO> taskCollection_;
    std::shared_ptr<TasksInfoData> tasks_;
    std::shared_ptr<Story::TutorialDataHolder> tutorials_;
    bool incomplete_ = false;
    float cachedProgress_ = 0.0f;
    std::int32_t progressCounter_ = 0;
    std::int32_t progressMax_ = 3;
    std::int64_t lastFrame_ = -1;
    std::int32_t numberOfConcurrentOperations_ = 0;
    std::string currentLocation_;
    double loadingStartTime_ = 0.0;
    bool timeOutActive_ = false;
    std::vector<EventSubscription> pendingReleases_;
    // Let go once the load succeeded: its result is this operation, so a source kept here would keep the
    // operation alive for ever; the tasks handed out before hold it as long as they need it.
    std::optional<TaskCompletionSource<std::shared_ptr<IFarmLoadResult>>> source_{std::in_place};
    std::weak_ptr<Lease::Holder> lease_;
};

} // namespace Corvella::Tillora
