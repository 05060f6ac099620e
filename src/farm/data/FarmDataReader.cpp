/*
 * Reads farm content in steps: text through the readText_ callback, JSON into a record, the record
 * copied into a data asset. ReadFarmDataSet calls ReadFarm for each listed farm, and that calls
 * ReadTutorials, while tasks are read only when ReadTasks is called. Paths written inside a file
 * are relative to that file's folder and pass through Resolve. A file that cannot be read throws,
 * and the level above limits the damage: the set leaves out the farm, the farm leaves out the
 * tutorials, and a script becomes null. Scripts that were read are shared through scripts_.
 */
#include "farm/data/FarmDataReader.h"

#include "platform/assets/Asset.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonFields.h"

#include <optional>
#include <vector>

namespace Corvella::Tillora {
namespace {

// --- the records of the files, one member per field, named as the data assets name them ---

struct LocationFile {
    std::string locationId;
    std::string displayName;
    std::string locationAsset;
    std::string locationPreScript;
    std::string locationPostScript;
    std::string locationTasksPreScript;
    std::string locationTasksPostScript;
    std::int32_t locationOrderNumber = 0;
    // A location that does not mention this flag gets true, while the other flags of the record
    // start as false.
    bool requiresFake = true;
    std::string farmType;
    bool isComplex = false;
    std::vector<std::string> lastTasksIDsOfSubLocation;
    bool noWheelReward = false;
    std::string seasonalViewName;
    std::int32_t seasonalViewTasksCount = 0;
};
CORVELLA_JSON_FIELDS(LocationFile, locationId, displayName, locationAsset, locationPreScript, locationPostScript,
                     locationTasksPreScript, locationTasksPostScript, locationOrderNumber, requiresFake, farmType,
                     isComplex, lastTasksIDsOfSubLocation, noWheelReward, seasonalViewName, seasonalViewTasksCount)

struct SeasonalViewFile {
    std::string TaskId;
    std::string SeasonalViewId;
};
CORVELLA_JSON_FIELDS(SeasonalViewFile, TaskId, SeasonalViewId)

struct FarmFile {
    std::string farmStringType;
    std::string farmAsset;
    std::string defaultBackgroundSprite;
    std::vector<LocationFile> locations;
    std::vector<LocationFile> degradedLocations;
    std::string tasksAsset;
    std::int32_t tasksCount = 0;
    bool isFarmDeveloped = false;
    std::vector<std::string> tutorials;
    std::string openStringCondition;
    std::string farmName;
    std::string levelMusic;
    std::string vistaraMusic;
    std::string firstTutorialOfTheFarm;
    std::string openNewFarmTutorial;
    std::vector<SeasonalViewFile> seasonalViews;
    // May be absent; ReadFarm turns that into an empty list.
    std::optional<std::vector<std::string>> sceneActionTasks;
};
CORVELLA_JSON_FIELDS(FarmFile, farmStringType, farmAsset, defaultBackgroundSprite, locations, degradedLocations,
                     tasksAsset, tasksCount, isFarmDeveloped, tutorials, openStringCondition, farmName, levelMusic,
                     vistaraMusic, firstTutorialOfTheFarm, openNewFarmTutorial, seasonalViews, sceneActionTasks)

struct DataSetContent {
    std::string version;
    std::vector<std::string> farms;
    std::vector<std::string> seasonals;
    // This and the last locations may be absent; ReadFarmDataSet turns them into an empty string
    // and an empty list.
    std::optional<std::string> mallFarm;
    std::optional<std::vector<std::string>> lastLocations;
};
CORVELLA_JSON_FIELDS(DataSetContent, version, farms, seasonals, mallFarm, lastLocations)

struct OptionFile {
    // Red, green, blue and alpha: opaque black unless the file gives a colour. The length is not
    // fixed here, so ReadTasks copes with shorter and longer lists.
    std::vector<float> choiceTintColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::string ChoiceIcon;
    std::string StateName;
    std::int32_t StateId = 0;
    std::int32_t ChoicePrice = 0;
    std::int32_t RechoicePrice = 0;
    bool isAdsRewarded = false;
    bool isOnlyRv = false;
};
CORVELLA_JSON_FIELDS(OptionFile, choiceTintColor, ChoiceIcon, StateName, StateId, ChoicePrice, RechoicePrice,
                     isAdsRewarded, isOnlyRv)

struct ChoiceFile {
    std::vector<OptionFile> assetOptions;
};
CORVELLA_JSON_FIELDS(ChoiceFile, assetOptions)

struct TaskFile {
    std::string ID;
    std::string displayName;
    std::int32_t orderNumber = 0;
    std::string comments;
    std::string locationID;
    std::int32_t batchID = 0;
    // A task counts as a story task unless its file says otherwise.
    bool isStoryTask = true;
    bool isCollectible = false;
    std::int32_t price = 0;
    std::int32_t reward = 0;
    std::int32_t coinsPrice = 0;
    std::string relatedChoicesTaskName;
    std::vector<ChoiceFile> choices;
    std::string preScript;
    std::string postScript;
    std::string icon;
    std::int32_t vistaraAnimation = 0;
};
CORVELLA_JSON_FIELDS(TaskFile, ID, displayName, orderNumber, comments, locationID, batchID, isStoryTask, isCollectible,
                     price, reward, coinsPrice, relatedChoicesTaskName, choices, preScript, postScript, icon,
                     vistaraAnimation)

struct TasksFile {
    std::vector<TaskFile> tasks;
};
CORVELLA_JSON_FIELDS(TasksFile, tasks)

struct TutorialEntryFile {
    std::string name;
    std::string script;
};
CORVELLA_JSON_FIELDS(TutorialEntryFile, name, script)

struct BatchEntryFile {
    // Batches are numbered where tutorials are named; ReadTutorials brings both to a string id.
    std::int32_t batch = 0;
    std::string script;
};
CORVELLA_JSON_FIELDS(BatchEntryFile, batch, script)

struct TutorialsFile {
    std::string name;
    std::vector<TutorialEntryFile> tutorials;
    std::vector<BatchEntryFile> batches;
};
CORVELLA_JSON_FIELDS(TutorialsFile, name, tutorials, batches)

template <typename T> T ParseFarmFile(const std::string& text, const std::string& path) {
    // The message has to name the file by itself, because it is what ends up in the log when a
    // farm or its tutorials are left out.
    try {
        return Json::FieldBased::FromJson<T>(text);
    } catch (const Exception& error) {
        throw InvalidDataException("The farm content file \"" + path + "\" is not valid: " + error.what());
    }
}

Engine::AssetReference Reference(const std::string& key) {
    // A key left out of the file arrives as an empty string and gives a default reference, one
    // that was never handed a key.
    return key.empty() ? Engine::AssetReference() : Engine::AssetReference(key);
}

// Takes the numbers from 0 up to Polishing and turns all others, such as -1, into None instead of
// casting them to a value the enum lacks. Polishing has to stay the highest value: one added after
// it would be read as None until this bound is moved.
VistaraAnimation Animation(std::int32_t value) {
    return value >= 0 && value <= static_cast<std::int32_t>(VistaraAnimation::Polishing)
               ? static_cast<VistaraAnimation>(value)
               : VistaraAnimation::None;
}

// The part after the last slash: "scripts/intro.txt" gives "intro.txt", and a path without a slash
// is returned whole.
std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

FarmDataReader::ReadText FarmDataReader::FromFolder(std::filesystem::path root) {
    // The function owns its copy of the root, so it can outlive the caller's. SafeJoin is needed
    // besides Resolve, because a path given straight to ReadFarmDataSet or ReadTasks has not been
    // through Resolve.
    return [root = std::move(root)](const std::string& path) {
        return Engine::AssetFiles::Read(Engine::AssetFiles::SafeJoin(root, path, "farm content"));
    };
}

FarmDataReader::FarmDataReader(ReadText readText, std::shared_ptr<Logging::ILogger> logger)
    : readText_(std::move(readText)), logger_(std::move(logger)) {}

// Checks `relative` part by part, then puts it behind the folder of `file`: "farms/a/farm.json"
// with "scripts/intro.txt" gives "farms/a/scripts/intro.txt". Only `relative` is checked; `file`
// is taken as it is.
std::string FarmDataReader::Resolve(const std::string& file, const std::string& relative) {
    // Backslashes are refused outright, since the loop below splits at forward slashes and would
    // take "..\x" for one ordinary part.
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos) {
        throw InvalidDataException("The farm content path \"" + relative + "\" is not a relative path");
    }
    std::size_t start = 0;
    // The bound includes the size so that a trailing slash is caught: for "a/" the second round
    // starts at 2, finds an empty part and throws. For "a/b" the parts start at 0 and 2, and the
    // next start, 4, ends the loop.
    while (start <= relative.size()) {
        // npos is the largest size value, so min turns "no further slash" into the end of the
        // string.
        const auto end = std::min(relative.find('/', start), relative.size());
        const std::string part = relative.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            throw InvalidDataException("The farm content path \"" + relative + "\" is not a relative path");
        }
        start = end + 1;
    }
    const auto slash = file.find_last_of('/');
    // A file without a slash lies at the content root, so the relative path already is the full
    // one.
    return slash == std::string::npos ? relative : file.substr(0, slash + 1) + relative;
}

// Gives every read failure derived from Exception the same type and a message with the path,
// whatever the supplied callback throws.
std::string FarmDataReader::Text(const std::string& path) {
    try {
        return readText_(path);
    } catch (const Exception& error) {
        throw InvalidDataException("The farm content file \"" + path + "\" cannot be read: " + error.what());
    }
}

// A script that cannot be resolved or read is logged and becomes null, so the location, task or
// tutorial naming it is still read. An empty name gives null too, but without a log entry, since
// it means that no script was asked for.
Story::StoryScriptRef FarmDataReader::Script(const std::string& file, const std::string& relative) {
    if (relative.empty()) {
        return nullptr;
    }
    try {
        const std::string path = Resolve(file, relative);
        // The key is the resolved path, so files in different folders that reach the same script
        // share one asset.
        if (const auto found = scripts_.find(path); found != scripts_.end()) {
            return found->second;
        }
        auto script =
            std::make_shared<const Story::StoryScriptAsset>(Story::StoryScriptAsset{FileName(path), Text(path)});
        // Reached only after a successful read: a script that failed is not remembered, and the
        // next mention tries and logs it again.
        scripts_.emplace(path, script);
        return script;
    } catch (const Exception& error) {
        if (logger_) {
            logger_->LogError("[FARM DATA] The script {Script} of {File} is left out: {Error}", relative, file,
                              std::string(error.what()));
        }
        return nullptr;
    }
}

std::shared_ptr<FarmDataCollection_SO> FarmDataReader::ReadFarmDataSet(const std::string& path) {
    // Not guarded like the farms below: when the set file itself cannot be read, the error goes to
    // the caller.
    const auto file = ParseFarmFile<DataSetContent>(Text(path), path);
    std::vector<std::string> leftOut;
    auto read = [&](const std::vector<std::string>& paths) {
        std::vector<FarmDataPtr> farms;
        for (const std::string& relative : paths) {
            try {
                // Resolve is inside the try as well, so a malformed path costs only the farm it
                // belongs to.
                farms.push_back(ReadFarm(Resolve(path, relative)));
            } catch (const Exception& error) {
                if (logger_) {
                    logger_->LogError("[FARM DATA] The farm {Farm} is left out: {Error}", relative,
                                      std::string(error.what()));
                }
                // Keeps the path as the set file writes it, not the resolved one. Both calls of
                // the lambda add to the same list, so left-out farms come before left-out
                // seasonals.
                leftOut.push_back(relative);
            }
        }
        return farms;
    };
    auto farms = read(file.farms);
    auto seasonals = read(file.seasonals);
    auto dataSet = std::make_shared<FarmDataCollection_SO>(file.version, std::move(farms), std::move(seasonals));
    dataSet->_mallFarm = file.mallFarm.value_or(std::string());
    dataSet->_lastLocations = file.lastLocations.value_or(std::vector<std::string>{});
    // Moved only now, because the lambda fills leftOut by reference during both reads.
    dataSet->_leftOutFarms = std::move(leftOut);
    return dataSet;
}

FarmDataPtr FarmDataReader::ReadFarm(const std::string& path) {
    const auto file = ParseFarmFile<FarmFile>(Text(path), path);
    auto farm = std::make_shared<FarmData_SO>();
    farm->assetName = path;
    farm->_farmStringType = file.farmStringType;
    farm->_farmAsset = Reference(file.farmAsset);
    farm->defaultBackgroundSprite = Reference(file.defaultBackgroundSprite);
    // Serves the normal and the degraded list alike. Script paths are resolved against the farm
    // file, while the keys passed to Reference are taken as written.
    auto locations = [&](const std::vector<LocationFile>& list) {
        std::vector<LocationDataPtr> result;
        result.reserve(list.size());
        for (const LocationFile& entry : list) {
            auto location = std::make_shared<LocationData_SO>();
            location->_locationId = entry.locationId;
            location->_displayName = entry.displayName;
            location->_locationAsset = Reference(entry.locationAsset);
            location->_locationPreScript = Script(path, entry.locationPreScript);
            location->_locationPostScript = Script(path, entry.locationPostScript);
            location->_locationTasksPreScript = Script(path, entry.locationTasksPreScript);
            location->_locationTasksPostScript = Script(path, entry.locationTasksPostScript);
            location->_locationOrderNumber = entry.locationOrderNumber;
            location->_requiresFake = entry.requiresFake;
            location->_farmType = entry.farmType;
            location->_isComplex = entry.isComplex;
            location->_lastTasksIDsOfSubLocation = entry.lastTasksIDsOfSubLocation;
            location->_noWheelReward = entry.noWheelReward;
            location->_seasonalViewName = entry.seasonalViewName;
            location->_seasonalViewTasksCount = entry.seasonalViewTasksCount;
            result.push_back(std::move(location));
        }
        return result;
    };
    farm->_locationsDataList = locations(file.locations);
    farm->_degradedLocationsDataList = locations(file.degradedLocations);
    // Unlike the other asset keys of the farm this one is a content path. It is resolved here,
    // where the farm file's folder is known, so that ReadTasks can use the key directly. A
    // malformed path throws and fails the whole farm.
    farm->_tasksAsset =
        file.tasksAsset.empty() ? Engine::AssetReference() : Engine::AssetReference(Resolve(path, file.tasksAsset));
    farm->_tasksCount = file.tasksCount;
    farm->_isFarmDeveloped = file.isFarmDeveloped;
    for (const std::string& tutorials : file.tutorials) {
        // Each tutorials file is guarded on its own: a bad one is logged and skipped, and the
        // others keep their order.
        try {
            farm->_tutorialsDataList.push_back(ReadTutorials(Resolve(path, tutorials)));
        } catch (const Exception& error) {
            if (logger_) {
                logger_->LogError("[FARM DATA] The tutorials {File} of {Farm} are left out: {Error}", tutorials, path,
                                  std::string(error.what()));
            }
        }
    }
    farm->_openStringCondition = file.openStringCondition;
    farm->_farmName = file.farmName;
    farm->_levelMusic = Reference(file.levelMusic);
    farm->_vistaraMusic = Reference(file.vistaraMusic);
    farm->_firstTutorialOfTheFarm = file.firstTutorialOfTheFarm;
    farm->_openNewFarmTutorial = file.openNewFarmTutorial;
    for (const SeasonalViewFile& view : file.seasonalViews) {
        farm->_seasonalViews.push_back(SeasonalViewActivationTasks{view.TaskId, view.SeasonalViewId});
    }
    farm->_sceneActionTasks = file.sceneActionTasks.value_or(std::vector<std::string>{});
    return farm;
}

// Needs no Resolve, as ReadFarm stored the path resolved. ReadFarm accepts a farm without a tasks
// file; the error comes only here, when its tasks are asked for.
std::shared_ptr<TaskCollection_SO> FarmDataReader::ReadTasks(const FarmData_SO& farm) {
    const std::string& path = farm.TasksAsset().RuntimeKey();
    if (path.empty()) {
        throw InvalidDataException("The farm \"" + farm.FarmStringType() + "\" names no tasks file");
    }
    return ReadTasks(path);
}

std::shared_ptr<TaskCollection_SO> FarmDataReader::ReadTasks(const std::string& path) {
    // Errors of the file itself are not caught, so the caller gets the whole collection or an
    // exception, never a part of it.
    const auto file = ParseFarmFile<TasksFile>(Text(path), path);
    std::vector<TaskCollection_SO::TaskPtr> tasks;
    tasks.reserve(file.tasks.size());
    for (const TaskFile& entry : file.tasks) {
        auto task = std::make_shared<TaskData_SO>();
        task->ID = entry.ID;
        task->displayName = entry.displayName;
        task->orderNumber = entry.orderNumber;
        task->comments = entry.comments;
        task->locationID = entry.locationID;
        task->batchID = entry.batchID;
        task->isStoryTask = entry.isStoryTask;
        task->isCollectible = entry.isCollectible;
        task->price = entry.price;
        task->reward = entry.reward;
        task->coinsPrice = entry.coinsPrice;
        task->relatedChoicesTaskName = entry.relatedChoicesTaskName;
        for (const ChoiceFile& choice : entry.choices) {
            // The reference stays valid while the options are added, because task->choices grows
            // again only with the next choice.
            TaskChoice& slot = task->choices.emplace_back();
            for (const OptionFile& option : choice.assetOptions) {
                TaskChoiceAssetVariant& variant = slot.assetOptions.emplace_back();
                const auto& c = option.choiceTintColor;
                // Missing channels are filled in one by one: [0.5, 0.2] gives red 0.5, green 0.2,
                // blue 0 and alpha 1. Values after the fourth are ignored.
                variant.choiceTintColor = Engine::Color(c.size() > 0 ? c[0] : 0.0f, c.size() > 1 ? c[1] : 0.0f,
                                                        c.size() > 2 ? c[2] : 0.0f, c.size() > 3 ? c[3] : 1.0f);
                variant.ChoiceIcon = Reference(option.ChoiceIcon);
                variant.StateName = option.StateName;
                variant.StateId = option.StateId;
                variant.ChoicePrice = option.ChoicePrice;
                variant.RechoicePrice = option.RechoicePrice;
                variant.isAdsRewarded = option.isAdsRewarded;
                variant.isOnlyRv = option.isOnlyRv;
            }
        }
        // `path` is the tasks file here, so its scripts are looked up from that file's folder,
        // which need not be the farm file's.
        task->preScript = Script(path, entry.preScript);
        task->postScript = Script(path, entry.postScript);
        task->icon = Reference(entry.icon);
        task->vistaraAnimation = Animation(entry.vistaraAnimation);
        tasks.push_back(std::move(task));
    }
    return std::make_shared<TaskCollection_SO>(std::move(tasks));
}

// Puts both kinds of entry into one list, tutorials first and then batches, each in file order.
// isBatch has to be kept with the id, since a tutorial named "3" and batch 3 both have the batchId
// "3".
std::shared_ptr<Story::TutorialData_SO> FarmDataReader::ReadTutorials(const std::string& path) {
    const auto file = ParseFarmFile<TutorialsFile>(Text(path), path);
    auto data = std::make_shared<Story::TutorialData_SO>();
    data->name = file.name;
    for (const TutorialEntryFile& entry : file.tutorials) {
        // The cell is added even when its script could not be read; batchAsset is then null.
        data->batches.push_back(Story::TutorialCellStruct{
            .isBatch = false, .batchId = entry.name, .batchAsset = Script(path, entry.script)});
    }
    for (const BatchEntryFile& entry : file.batches) {
        data->batches.push_back(Story::TutorialCellStruct{
            .isBatch = true, .batchId = std::to_string(entry.batch), .batchAsset = Script(path, entry.script)});
    }
    return data;
}

std::shared_ptr<Story::TutorialDataHolder>
FarmDataReader::TutorialHolder(const FarmData_SO& farm, const Story::TutorialDataHolder::Report& report) {
    // The cells of every asset of the farm, in asset order, go in at once: the holder keeps only its last fill.
    std::vector<Story::TutorialCellStruct> cells;
    for (const auto& tutorials : farm.TutorialsDataList()) {
        if (tutorials) {
            // Copies the cells, so the farm's own tutorial data stays as it was when the collected
            // list is moved into the holder.
            cells.insert(cells.end(), tutorials->Batches().begin(), tutorials->Batches().end());
        }
    }
    auto holder = std::make_shared<Story::TutorialDataHolder>();
    holder->InitTutorialData(std::move(cells), report);
    return holder;
}

} // namespace Corvella::Tillora
