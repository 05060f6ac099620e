#pragma once

// Reads the farm content files (the format is described in resources/farms/README.md): the farm data set
// ("farms.json"), each farm file with its locations, the farm's tasks file and tutorials files, and the
// story scripts they name. The same reader serves the built-in content and downloaded content: it reads
// through a source that answers a file's text by its path relative to the content root (absolute paths and
// ".." are refused before the source is asked). Main thread only.
//
// A file that cannot be read or is not of the format fails with InvalidDataException naming it. A farm file
// that fails is logged and left out of the data set, which names it among its left-out farms (a player on
// that farm stays on it and is shown the content as unavailable); a script that cannot be read is logged and
// left absent (the task conversion then reports it).

#include "farm/data/IFarmDataSet.h"

#include "tasks/model/TaskCollection_SO.h"

#include "story/tutorials/TutorialDataHolder.h"

#include "framework/logging/ILogger.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace Corvella::Tillora {

class FarmDataReader {
public:
    // The text of a file by its path relative to the content root; throws (any error of the framework's
    // hierarchy) when the file cannot be read.
    using ReadText = std::function<std::string(const std::string& path)>;

    static constexpr const char* DataSetFile = "farms.json";
    // The built-in farm content's folder under the resources folder.
    static constexpr const char* BuiltInFolder = "farms";

    // Reads the files of a folder on disk (the resources folder's "farms", or a downloaded copy).
    static ReadText FromFolder(std::filesystem::path root);

    FarmDataReader(ReadText readText, std::shared_ptr<Logging::ILogger> logger);

    std::shared_ptr<FarmDataCollection_SO> ReadFarmDataSet(const std::string& path = DataSetFile);
    FarmDataPtr ReadFarm(const std::string& path);
    // The farm's tasks file (its TasksAsset key is the file's path).
    std::shared_ptr<TaskCollection_SO> ReadTasks(const FarmData_SO& farm);
    // A tasks file by its path.
    std::shared_ptr<TaskCollection_SO> ReadTasks(const std::string& path);
    std::shared_ptr<Story::TutorialData_SO> ReadTutorials(const std::string& path);

    // A new holder filled once with the cells of all the farm's tutorial data assets (in asset order); a batch
    // id that is no number goes on to the caller, a batch given twice is told to `report` (the first is kept).
    static std::shared_ptr<Story::TutorialDataHolder>
    TutorialHolder(const FarmData_SO& farm, const Story::TutorialDataHolder::Report& report = {});

    // Joins a path relative to the folder of `file`; InvalidDataException for an absolute path or "..".
    static std::string Resolve(const std::string& file, const std::string& relative);

private:
    Story::StoryScriptRef Script(const std::string& file, const std::string& relative);
    std::string Text(const std::string& path);

    ReadText readText_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::unordered_map<std::string, Story::StoryScriptRef> scripts_;
};

} // namespace Corvella::Tillora
