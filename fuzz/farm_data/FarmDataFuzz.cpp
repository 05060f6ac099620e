// The farm content files (a bundle of the data set, farm, tasks and tutorials files and scripts, see
// FarmFileBundle.h) read as the game reads them, then every farm converted, indexed with the built-in cost
// table and looked up. For any input: refusals only as errors of the framework's hierarchy; every task of the
// indexed data is found under its group, in its batch, and the batch queries agree with each other.

#include "FuzzSupport.h"
#include "fuzz/farm_data/FarmFileBundle.h"

#include "farm/data/ContentController.h"
#include "farm/data/FarmDataReader.h"
#include "farm/data/FarmExtensions.h"
#include "farm/data/TaskConversionModule.h"
#include "tasks/model/TasksUtility.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

#include <algorithm>
#include <set>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

// Expects data that Init has already indexed. Batches are checked first through the sorted id
// list, then each group and task through the lookups by name. Objects are compared by pointer, so
// a lookup has to return the very object held in the groups, not an equal one.
void CheckIndexed(TasksInfoData& data) {
    const auto ids = data.GetAllBatchIdsSorted();
    // The optional is dereferenced from the next line on, so it has to be checked first.
    Fuzz::Check(ids.has_value(), "indexed data has no batches");
    Fuzz::Check(std::is_sorted(ids->begin(), ids->end()), "batch ids are not ascending");
    for (std::size_t at = 0; at < ids->size(); ++at) {
        // The last id is followed by 0, which stands for no next batch: with ids 1, 3 and 7,
        // GetNextBatch(1) must give 3 and GetNextBatch(7) must give 0.
        const std::int32_t next = at + 1 < ids->size() ? (*ids)[at + 1] : 0;
        Fuzz::Check(data.GetNextBatch((*ids)[at]) == next, "the next batch is not the following id");
        Fuzz::Check(!data.GetBatch((*ids)[at]).empty(), "a listed batch has no task");
    }
    std::set<std::string> groups;
    for (const auto& group : data.groups) {
        // A lookup by name reaches only the first group of that name, so a later group with the
        // same name is skipped together with its tasks.
        if (!groups.insert(group->name).second) {
            continue;
        }
        Fuzz::Check(data.GetTaskGroup(group->name) == group, "the first group of a name is not found");
        std::set<std::string> names;
        for (const auto& task : group->tasks) {
            // The link back is weak: had the group been released, lock() would give null and the
            // comparison would fail.
            Fuzz::Check(task->taskGroup.lock() == group, "a task does not point to its group");
            // The set of names is new for each group. A name repeated inside one group is checked
            // for its first task only, while the same name in two groups is checked in both.
            if (!names.insert(task->name).second) {
                continue;
            }
            TasksInfoData::GroupPtr foundGroup;
            TasksInfoData::TaskPtr foundTask;
            Fuzz::Check(data.GetTaskInfoAndGroup(group->name, task->name, foundGroup, foundTask) && foundTask == task,
                        "an indexed task is not found");
            const auto batch = data.GetBatch(task->batch);
            Fuzz::Check(std::find(batch.begin(), batch.end(), task) != batch.end(), "a task is not in its batch");
            for (const auto& slot : task->choicesList) {
                Fuzz::Check(!slot.empty(), "an empty choice slot was kept");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Text before the first mark belongs to no file and is dropped, and a path given twice keeps
    // the text of its last appearance.
    const auto files = Fuzz::ReadFarmFileBundle(Fuzz::AsText(data, size));
    std::shared_ptr<Logging::ILogger> logger = Logging::NullLogger::Instance();
    // The lambda holds the files by reference, so they have to outlive the reader. A path the
    // bundle lacks throws instead of reading as empty text.
    FarmDataReader reader(
        [&files](const std::string& path) {
            const auto found = files.find(path);
            if (found == files.end()) {
                throw FileNotFoundException("no file " + path);
            }
            return found->second;
        },
        logger);
    std::shared_ptr<FarmDataCollection_SO> set;
    // Without the set there is nothing to convert, so a refusal here ends the input. A refusal
    // while reading one farm's tasks or tutorials further down skips only that farm.
    try {
        set = reader.ReadFarmDataSet();
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return 0;
    }
    TasksUtilityServices costServices;
    costServices.PlayerDiffGroup = [] { return std::optional<std::string>("B"); };
    TasksUtility costs(costServices);
    TasksCostConfig table;
    // The loop over the farms pushes rows through this optional, so it needs a value even when no
    // farm has a location.
    table.costs.emplace();
    TaskConversionModule module(TaskConversionServices{nullptr, logger, nullptr, {}, {}});

    const auto& combined = set->CombinedData();
    Fuzz::Check(combined.size() == set->Farms().size() + set->Seasonals().size(), "the combined list lost a farm");
    for (std::size_t at = 0; at < combined.size(); ++at) {
        const FarmData_SO& farm = *combined[at];
        Fuzz::Check(FarmExtensions::Contains(set.get(), farm.FarmStringType()), "a farm of the set is not contained");
        // Farm types may repeat, and the lookup may then answer with an earlier place: for types
        // A, B, A the third farm may be given index 0, which is not past its own place 2.
        Fuzz::Check(FarmExtensions::GetFarmIndex(set.get(), farm.FarmStringType()) <= static_cast<std::int32_t>(at),
                    "a farm's index lies past its place");
        for (const auto& location : farm.LocationsDataList()) {
            auto row = TasksCostOverrideData{
                farm.FarmStringType(), location->LocationId(), std::nullopt, std::vector<std::int32_t>{1, 2, 3},
                std::nullopt,          std::nullopt,           std::nullopt};
            table.costs->push_back(std::move(row));
            (void)FarmExtensions::GetLocation(set.get(), farm.FarmStringType(), location->LocationId());
        }
    }
    // Called once the loop has added a row for every location of every farm, and before any farm's
    // Init is handed the costs.
    costs.InitTaskCostsData(&table);

    for (const FarmDataPtr& farm : combined) {
        std::shared_ptr<TaskCollection_SO> tasks;
        try {
            tasks = reader.ReadTasks(*farm);
        } catch (const Exception& error) {
            Fuzz::Refused(error);
            continue;
        }
        // Two assets giving one batch number refuse the farm's tutorials, as the farm loader expects.
        std::shared_ptr<Story::TutorialDataHolder> holder;
        try {
            holder = FarmDataReader::TutorialHolder(*farm);
        } catch (const Exception& error) {
            Fuzz::Refused(error);
            continue;
        }
        auto converted = module.ConvertToTaskGroupCollection(holder.get(), farm->LocationsDataList(), tasks->Tasks());
        Fuzz::Check(converted->groups.size() <= farm->LocationsDataList().size(), "more groups than locations");
        // Equal ordinals are allowed, as the comparison is strict: 1, 2, 2, 5 passes and 1, 3, 2
        // does not.
        Fuzz::Check(std::is_sorted(converted->groups.begin(), converted->groups.end(),
                                   [](const auto& a, const auto& b) { return a->ordinal < b->ordinal; }),
                    "groups are not ascending by ordinal");
        // Init comes before CheckIndexed, which relies on the batches and lookups. The location
        // updates follow the check, so they cannot affect what it sees.
        converted->Init(&costs, [&module](const std::string& message) { module.LogErrorMessage(message); });
        CheckIndexed(*converted);
        for (const auto& location : farm->LocationsDataList()) {
            module.UpdateTasksInfoDataLocation(converted, location);
        }
        (void)farm->ValidateLocationsList(logger.get());
    }

    // The controller is driven for its calls alone and the results are dropped. No try block
    // surrounds them, so an exception here escapes instead of counting as a refusal.
    ContentControllerServices services;
    services.FarmDataSet = set;
    services.IsDegradedMode = [] { return true; };
    ContentController controller(services);
    for (const FarmDataPtr& farm : combined) {
        (void)controller.GetFirstLocationOnTheFarm(farm->FarmStringType());
        for (const auto& location : farm->LocationsDataList()) {
            if (location) {
                (void)controller.GetLocationDataById(location->LocationId());
            }
        }
    }
    (void)controller.IsNeedDownloadingLocation();
    return 0;
}
