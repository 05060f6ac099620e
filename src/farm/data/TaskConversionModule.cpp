/*
 * Turns the authored locations and tasks of a farm into the run-time task data: one group per
 * location, each holding its tasks and their choices. Content errors are reported through
 * LogErrorMessage and do not stop the conversion, so the result can hold incomplete tasks.
 * UpdateTasksInfoDataLocation queues locations in locationsDataList_, and the next
 * ConvertToTaskGroupCollection takes matching ones from that queue in place of the listed assets.
 * A replacement therefore has to be queued before the conversion that should use it.
 */
#include "farm/data/TaskConversionModule.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "framework/core/AsciiText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace Corvella::Tillora {
namespace {

// The pattern with {0} and {1} replaced by the values, in one pass (a value is never read as a pattern).
std::string Format(const char* pattern, const std::string& first, const std::string& second = {}) {
    std::string text;
    for (const char* at = pattern; *at != '\0'; ++at) {
        // The tests run left to right and stop at the first mismatch, so a brace at the end of the
        // pattern never causes a read past the terminator.
        if (at[0] == '{' && (at[1] == '0' || at[1] == '1') && at[2] == '}') {
            text += at[1] == '0' ? first : second;
            // Together with the loop's own step this passes the three characters of the
            // placeholder. With "{0} in {1}" and the values "{1}" and "b" the result is "{1} in
            // b", since inserted text is not scanned again.
            at += 2;
        } else {
            text += *at;
        }
    }
    return text;
}

// Flattens one choice slot into a list with an entry per variant, in authored order. Every entry
// repeats the task id and group name, so an option can be traced to its task without the slot.
std::vector<ChoiceInfo> ConvertSlot(const TaskChoice& slot, const TaskData_SO& task, const TaskGroup& group) {
    std::vector<ChoiceInfo> options;
    options.reserve(slot.assetOptions.size());
    for (const TaskChoiceAssetVariant& variant : slot.assetOptions) {
        ChoiceInfo& option = options.emplace_back();
        option.choiceID = variant.StateId;
        option.taskName = task.ID;
        option.changeCoinCost = variant.RechoicePrice;
        // Both change costs start from the same authored price, and the first-choice price is kept
        // apart in initialCoinCost.
        option.changeCoinCostFromConfig = variant.RechoicePrice;
        option.groupName = group.name;
        option.initialCoinCost = variant.ChoicePrice;
        option.imageColor = variant.choiceTintColor;
        option.selectionImagePath = variant.ChoiceIcon;
        option.name = variant.StateName;
        option.isAdsRewarded = variant.isAdsRewarded;
        option.isOnlyRv = variant.isOnlyRv;
    }
    return options;
}

} // namespace

TaskConversionModule::TaskConversionModule(TaskConversionServices services) : services_(std::move(services)) {}

// Builds an 18-digit stamp from year to second plus four digits of fraction. The calendar part is
// in the device's local time zone, although the clock is read as UTC.
std::string TaskConversionModule::CreatedAtText() const {
    const UtcTime now = services_.Clock ? services_.Clock->UtcNow() : std::chrono::system_clock::now();
    const auto sinceEpoch = now.time_since_epoch();
    const std::time_t seconds =
        static_cast<std::time_t>(std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
    // The remainder is the microseconds within the second, and dividing by 100 leaves 0 to 9999:
    // 123456 becomes 1234, so a time of 14:07:09 ends the stamp with 1407091234.
    const auto tenThousandths =
        std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count() % 1000000 / 100;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[80]; // room for any int the fields can hold, so the format never truncates
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. Zero padding keeps the
    // fields at fixed widths, so stamps of four-digit years have equal length.
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d%04d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(tenThousandths < 0 ? tenThousandths + 10000 : tenThousandths));
    return text;
}

// Builds the groups in list order, sorts the tasks within each, then sorts the groups and attaches
// the batch scripts. Null locations and null tasks are skipped, and a task whose location id
// matches no listed location is left out without a message.
std::shared_ptr<TasksInfoData>
TaskConversionModule::ConvertToTaskGroupCollection(const Story::TutorialDataHolder* tutorialDataHolder,
                                                   const std::vector<LocationDataPtr>& locationData,
                                                   const std::vector<std::shared_ptr<const TaskData_SO>>& tasksData) {
    auto data = std::make_shared<TasksInfoData>();
    data->SetLogger(services_.Logger);
    data->SetLateIndexing(lateIndexing_);
    data->version.clear();
    data->createdAt = CreatedAtText();

    std::vector<TasksInfoData::GroupPtr> groups;
    groups.reserve(locationData.size());
    for (const LocationDataPtr& asset : locationData) {
        if (!asset) {
            continue;
        }
        LocationDataPtr loc = asset;
        // A location carried by a loaded scene object of the same farm replaces the asset, once.
        const auto overrideEntry =
            std::find_if(locationsDataList_.begin(), locationsDataList_.end(), [&](const LocationDataPtr& entry) {
                return entry && entry->LocationId() == asset->LocationId() && entry->FarmType() == asset->FarmType();
            });
        if (overrideEntry != locationsDataList_.end()) {
            // The pointer is copied before the erase, which destroys the queue entry. If several
            // queued locations match, the oldest is taken and the rest wait for a later match.
            loc = *overrideEntry;
            locationsDataList_.erase(overrideEntry);
        }

        auto group = std::make_shared<TaskGroup>();
        group->name = loc->LocationId();
        group->groupDirName = loc->LocationId();
        group->displayName = loc->DisplayName();
        group->ordinal = loc->LocationOrderNumber();
        group->preScript = loc->LocationPreScript();
        group->postScript = loc->LocationPostScript();
        group->taskPreScript = loc->LocationTasksPreScript();
        group->taskPostScript = loc->LocationTasksPostScript();
        group->farm = loc->FarmType();
        group->uuid.clear();

        const std::string& id = loc->LocationId();
        if (id.empty()) {
            LogErrorMessage(Format("[LOCATION_SO ERROR] Location name not defined in {0}", id));
        }
        // Locations with the order number 999 are exempt, as they are meant to have no scripts;
        // for the others each absent script gets its own message.
        if (loc->LocationOrderNumber() != LocationData_SO::NoScriptsOrderNumber) {
            if (!loc->LocationPreScript()) {
                LogErrorMessage(Format("[LOCATION_SO ERROR] Location pre script not defined in {0}", id));
            }
            if (!loc->LocationTasksPreScript()) {
                LogErrorMessage(Format("[LOCATION_SO ERROR] Location tasks pre script not defined in {0}", id));
            }
            if (!loc->LocationPostScript()) {
                LogErrorMessage(Format("[LOCATION_SO ERROR] Location post script not defined in {0}", id));
            }
            if (!loc->LocationTasksPostScript()) {
                LogErrorMessage(Format("[LOCATION_SO ERROR]  Location tasks post script not defined in {0}", id));
            }
        }

        for (const auto& t : tasksData) {
            // The group's name may come from a queued replacement, but that was matched on an
            // equal id, so the same tasks are found either way.
            if (!t || !AsciiText::EqualsIgnoreCase(t->locationID, group->name)) {
                continue;
            }
            auto task = std::make_shared<TaskInfo>();
            task->farm = group->farm;
            task->animation = t->vistaraAnimation;
            task->batch = t->batchID;
            task->coinsReward = t->reward;
            task->coins = t->coinsPrice;
            // The authored display name becomes the description; both name and tagName carry the
            // task id.
            task->description = t->displayName;
            // Keeps the task's own spelling of the location id, which may differ in case from
            // group->name, the one used for the choices.
            task->groupName = t->locationID;
            task->preScript = t->preScript;
            task->postScript = t->postScript;
            task->shovels = t->price;
            task->tagName = t->ID;
            task->name = t->ID;
            task->orderNumber = t->orderNumber;
            task->icon = t->icon;
            task->isCollectible = t->isCollectible;
            task->isStoryTask = t->isStoryTask;
            task->relatedTask = t->relatedChoicesTaskName;
            task->taskGroup = group;
            task->dependsOn.reset();
            task->nextTasks.reset();
            task->uuid.clear();
            task->imagePath.clear();

            // These checks only report: a task without a script, name, price or icon is still
            // added to its group.
            if (!t->preScript) {
                LogErrorMessage(Format("[TASK_SO ERROR] Task pre script not defined in {0}", t->ID));
            }
            if (t->displayName.empty()) {
                LogErrorMessage(
                    Format("[TASK_SO ERROR] Task name not defined in {0} in group {1}", t->ID, t->locationID));
            }
            if (t->ID.empty()) {
                LogErrorMessage(Format("[TASK_SO ERROR] Task name not defined in {0}", t->ID));
            }
            if (t->price == 0) {
                LogErrorMessage(Format("[TASK_SO ERROR] Task price is zero in {0}", t->ID));
            }
            if (!t->icon.RuntimeKeyIsValid()) {
                LogErrorMessage(Format("[TASK_SO ERROR] Task icon not defined in {0}", t->ID));
            }

            task->choicesList.clear();
            for (std::size_t slot = 0; slot < t->choices.size(); ++slot) {
                const TaskChoice& choice = t->choices[slot];
                if (choice.assetOptions.empty()) {
                    // Goes to the log alone, whereas errors passed to LogErrorMessage are also
                    // sent to analytics. The slot number in the message counts from 0.
                    if (services_.Logger) {
                        services_.Logger->LogError("{Message}",
                                                   Format("[TASK_SO ERROR] Choice {0} have no options  in {1} !!!",
                                                          std::to_string(slot), t->ID));
                    }
                    // A skipped slot leaves no gap in choicesList: if the second of three slots is
                    // empty, the third ends up at index 1, so positions there need not equal the
                    // authored ones.
                    continue;
                }
                // front() needs at least one option, which the check above guarantees.
                const std::int32_t firstId = choice.assetOptions.front().StateId;
                // State ids 3, 3, 3 are reported, while 3, 3, 4 are not, because one differing id
                // is enough to pass. The slot is converted in both cases.
                if (std::all_of(
                        choice.assetOptions.begin(), choice.assetOptions.end(),
                        [firstId](const TaskChoiceAssetVariant& option) { return option.StateId == firstId; })) {
                    LogErrorMessage(Format("[TASK_SO ERROR] All choices have same id's in {0}", t->ID));
                }
                task->choicesList.push_back(ConvertSlot(choice, *t, *group));
            }
            group->tasks.push_back(std::move(task));
        }
        // Stability keeps tasks of one batch in their tasksData order: a, b, c with batches 2, 1,
        // 2 become b, a, c.
        std::stable_sort(group->tasks.begin(), group->tasks.end(),
                         [](const auto& a, const auto& b) { return a->batch < b->batch; });
        groups.push_back(std::move(group));
    }
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });

    if (groups.size() >= 2) {
        const std::size_t count = std::min(groups.size(), locationData.size());
        for (std::size_t i = 0; i < count; ++i) {
            // Each pair is visited from both sides, so two locations sharing an order number give
            // two messages with the ids swapped.
            for (std::size_t j = 0; j < count; ++j) {
                if (i != j && locationData[i] && locationData[j] &&
                    locationData[i]->LocationOrderNumber() == locationData[j]->LocationOrderNumber()) {
                    LogErrorMessage(Format("Location ordinal duplicated in {0} and {1}", locationData[i]->LocationId(),
                                           locationData[j]->LocationId()));
                }
            }
        }
    }

    data->groups = std::move(groups);
    // Without a holder the error is reported and the data is still returned, with its groups but
    // no batch scripts assigned.
    if (tutorialDataHolder == nullptr) {
        LogErrorMessage("Task convertation module error: tutorials holder is null!");
    } else {
        data->batchScriptDictionary = tutorialDataHolder->BatchesDictionary();
    }
    return data;
}

// Decides whether the current data can stay as it is or the location must be queued for the next
// conversion. With 5 groups, order number 7 returns the current data and queues nothing; order
// number 5 queues the location and returns null. Absent or empty current data also leads to
// queueing. A null location gives null too, but leaves the queue alone.
std::shared_ptr<TasksInfoData>
TaskConversionModule::UpdateTasksInfoDataLocation(std::shared_ptr<TasksInfoData> currentData,
                                                  LocationDataPtr locationData) {
    if (!locationData) {
        return nullptr;
    }
    if (currentData && !currentData->groups.empty() &&
        static_cast<std::int64_t>(currentData->groups.size()) < locationData->LocationOrderNumber()) {
        return currentData;
    }
    locationsDataList_.push_back(std::move(locationData));
    return nullptr;
}

// Sends the message to analytics and to the log, each only if that service is present, so the
// conversion also works with neither.
void TaskConversionModule::LogErrorMessage(const std::string& errorMessage) const {
    if (services_.Analytics) {
        Analytics::AnalyticsEventBuilder builder(*services_.Analytics, TasksErrorEvent);
        builder.AddParameter("tasks_error_msg", errorMessage);
        // The getter may be unset or return null, and either case just omits the seasonal
        // parameter. It is called per error, so the game mode is the one at that moment.
        const auto manager = services_.GameManager ? services_.GameManager() : nullptr;
        if (manager && manager->CurrentGameMode() == GameMode::SeasonRoom) {
            const auto switchController = services_.SwitchController ? services_.SwitchController() : nullptr;
            builder.AddParameter("seasonal_name",
                                 switchController ? switchController->SeasonalRoomFarmType() : std::nullopt);
        }
        builder.Send();
    }
    if (services_.Logger) {
        services_.Logger->LogError("{Message}", errorMessage);
    }
}

} // namespace Corvella::Tillora
