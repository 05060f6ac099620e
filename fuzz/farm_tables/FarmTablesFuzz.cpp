// The three remote tables of the farm tasks, in one input separated by lines "=====": the task costs
// ("costs_tasks_v2"), the videos per task ("tasksCosts") and the content limits
// ("vistara_content_availability"), each bound to its record as the configuration reads it; the costs are
// indexed and every row's task is priced with ShovelCost and its options with ChoiceCost for each group. For
// any input: refusals only as errors of the framework's hierarchy, a found price at least 1, and the first
// row of a task is the one that prices it. The content limit is chosen from its table (at several versions
// and times) against the built-in farms and asked, for every location of them, whether the player may go on
// there: the chosen farm is one an entry names (or the default), the location and sub-location never
// negative.

#include "FuzzSupport.h"

#include "farm/data/FarmDataReader.h"
#include "farm/data/VistaraContentAvailabilityFeature.h"
#include "tasks/model/TasksCostExtensions.h"
#include "tasks/model/TasksUtility.h"

#include "features/config/schema/RewardsSchema.h"
#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "support/BuildPaths.h"

#include <filesystem>
#include <map>
#include <tuple>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

template <typename T> std::optional<T> Bind(std::string_view text) {
    try {
        return Json::FieldBased::FromJson<T>(text);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return std::nullopt;
    }
}

std::vector<std::string_view> Tables(std::string_view input) {
    std::vector<std::string_view> tables;
    constexpr std::string_view mark = "\n=====\n";
    while (tables.size() < 2) {
        const auto at = input.find(mark);
        if (at == std::string_view::npos) {
            break;
        }
        tables.push_back(input.substr(0, at));
        input.remove_prefix(at + mark.size());
    }
    tables.push_back(input);
    return tables;
}

const IFarmDataSet& BuiltInFarms() {
    static const auto farms = [] {
        FarmDataReader reader(
            FarmDataReader::FromFolder(std::filesystem::path(TILLORA_RESOURCES_DIR) / FarmDataReader::BuiltInFolder),
            nullptr);
        return reader.ReadFarmDataSet();
    }();
    return *farms;
}

void AskTheContentLimit(const VistaraContentAvailabilityConfig& config) {
    const IFarmDataSet& farms = BuiltInFarms();
    for (const std::int64_t version : {0, 1, 100000}) {
        for (const std::int64_t now : {std::int64_t{0}, std::int64_t{1800000000}}) {
            const auto limit =
                VistaraContentAvailabilityFeature::Choose(&config, version, now, &farms, nullptr, "fuzz");
            Fuzz::Check(limit.LocationIndex() >= 0 && limit.SubLocationOrdinal() >= 0, "a negative limit");
            bool named = limit.ConfigId() == -1 && limit.FarmId() == "Villa";
            if (config.items) {
                for (const auto& entry : *config.items) {
                    named = named || entry.f.value_or("") == limit.FarmId();
                }
            }
            Fuzz::Check(named, "the limit names a farm no entry names");
            for (const FarmDataPtr& farm : farms.CombinedData()) {
                for (const LocationDataPtr& location : farm->LocationsDataList()) {
                    (void)IsUserCanContinueVistara(limit, &farms, farm->FarmStringType(), location->LocationId(), true,
                                                   nullptr, nullptr);
                    (void)IsLastSubLocationComplete(farm->FarmStringType(), location.get(), limit, nullptr, nullptr);
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto tables = Tables(Fuzz::AsText(data, size));
    const auto costs = Bind<TasksCostConfig>(tables[0]);
    if (tables.size() > 1) {
        if (const auto videos = Bind<TasksRvCostConfig>(tables[1]); videos && videos->tc) {
            for (const TaskRvCostDto& entry : *videos->tc) {
                (void)entry.RvTargetA();
            }
        }
    }
    if (tables.size() > 2) {
        if (const auto limits = Bind<VistaraContentAvailabilityConfig>(tables[2])) {
            AskTheContentLimit(*limits);
        }
    }
    if (!costs) {
        return 0;
    }

    std::string group = "A";
    TasksUtilityServices services;
    services.PlayerDiffGroup = [&group] { return std::optional<std::string>(group); };
    TasksUtility utility(services);
    utility.InitTaskCostsData(&*costs);
    Fuzz::Check(utility.HasTaskCostsData() == costs->costs.has_value(), "the index does not follow the table");
    if (!costs->costs) {
        return 0;
    }
    std::map<std::tuple<std::string, std::string, std::string>, const TasksCostOverrideData*> first;
    for (const TasksCostOverrideData& row : *costs->costs) {
        first.emplace(std::tuple(row.f.value_or(""), row.l.value_or(""), row.t.value_or("")), &row);
    }
    for (const auto& [key, row] : first) {
        TaskInfo task;
        task.farm = std::get<0>(key);
        task.groupName = std::get<1>(key);
        task.name = std::get<2>(key);
        task.shovels = 0;
        Fuzz::Check(utility.FindTaskCosts(&task) != nullptr, "an indexed row is not found");
        for (std::size_t column = 0; column < 4; ++column) {
            group = column == 3 ? "other" : std::string(1, static_cast<char>('A' + column));
            const std::int32_t price = utility.ShovelCost(&task);
            Fuzz::Check(price >= 1, "a price of the table's location is below 1");
            if (column < 3 && row->p && column < row->p->size() && (*row->p)[column] >= 1) {
                Fuzz::Check(price == (*row->p)[column], "the first row does not price its task");
            }
            for (const std::int32_t id : TasksCostExtensions::IDs(*row, group)) {
                ChoiceInfo option;
                option.choiceID = id;
                std::int32_t initial = 0, rechoice = 0, ordinal = 0;
                bool rewarded = false, onlyRv = false;
                Fuzz::Check(utility.ChoiceCost(&task, option, initial, rechoice, rewarded, onlyRv, ordinal),
                            "a listed task is not found for its options");
                Fuzz::Check(ordinal >= 1, "a listed option has no position");
                Fuzz::Check(!onlyRv || rewarded, "a video-only option cannot be paid with a video");
            }
        }
    }
    return 0;
}
