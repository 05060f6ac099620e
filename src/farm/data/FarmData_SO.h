#pragma once

// The data asset of one farm or seasonal room: its id, scene content, locations (and their lighter
// variants), tasks asset, tutorials, music, names and the tasks that open seasonal views. Read from the farm
// file. Only `IsFarmDeveloped` changes at run time (the content limit sets it). Main thread only.

#include "farm/data/LocationData_SO.h"

#include "story/tutorials/TutorialDataHolder.h"

#include "framework/logging/ILogger.h"

#include "platform/assets/AddressableAssets.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct SeasonalViewActivationTasks {
    std::string TaskId;
    std::string SeasonalViewId;
};

class FarmData_SO {
public:
    const std::string& FarmStringType() const { return _farmStringType; }
    const Engine::AssetReference& FarmAsset() const { return _farmAsset; }
    const Engine::AssetReference& DefaultBackgroundSprite() const { return defaultBackgroundSprite; }
    const std::vector<LocationDataPtr>& LocationsDataList() const { return _locationsDataList; }
    const std::vector<LocationDataPtr>& DegradedLocationsDataList() const { return _degradedLocationsDataList; }
    const Engine::AssetReference& TasksAsset() const { return _tasksAsset; }
    std::int32_t FarmTasks() const { return _tasksCount; }
    const std::vector<std::shared_ptr<const Story::TutorialData_SO>>& TutorialsDataList() const {
        return _tutorialsDataList;
    }
    const std::string& OpenStringCondition() const { return _openStringCondition; }
    const std::string& FarmName() const { return _farmName; }
    // Task names that stand for a scene action of the farm rather than a task of its data: the task rules look
    // them up among the items of the loaded locations.
    const std::vector<std::string>& SceneActionTasks() const { return _sceneActionTasks; }
    const Engine::AssetReference& LevelMusic() const { return _levelMusic; }
    const Engine::AssetReference& VistaraMusic() const { return _vistaraMusic; }
    // "FirstTutorial_" + the farm id when the field is empty.
    std::string FirstTutorialOfTheFarm() const;
    // The farm id + "_NewFarmTutorial" when the field is empty.
    std::string OpenNewFarmTutorial() const;

    // The progress total counts the farm's own story tasks when true, FarmTasks() when false.
    bool IsFarmDeveloped() const { return isFarmDeveloped_; }
    void SetIsFarmDeveloped(bool value) { isFarmDeveloped_ = value; }

    // The seasonal view the task opens: the first entry of that task id.
    bool TryGetSeasonalViewAfterTask(const std::string& taskId, std::optional<std::string>& seasonalViewId) const;

    // Replaces a location listed again (the same asset) by none, in each list, logging each; false when any
    // was found.
    bool ValidateLocationsList(Logging::ILogger* logger);

    // The name of the asset (the farm file) in log lines.
    std::string assetName;

    std::string _farmStringType;
    Engine::AssetReference _farmAsset;
    Engine::AssetReference defaultBackgroundSprite;
    std::vector<LocationDataPtr> _locationsDataList;
    std::vector<LocationDataPtr> _degradedLocationsDataList;
    Engine::AssetReference _tasksAsset;
    std::int32_t _tasksCount = 0;
    bool _isFarmDeveloped = false;
    std::vector<std::shared_ptr<const Story::TutorialData_SO>> _tutorialsDataList;
    std::string _openStringCondition;
    std::string _farmName;
    Engine::AssetReference _levelMusic;
    Engine::AssetReference _vistaraMusic;
    std::string _firstTutorialOfTheFarm;
    std::string _openNewFarmTutorial;
    std::vector<SeasonalViewActivationTasks> _seasonalViews;
    std::vector<std::string> _sceneActionTasks;

private:
    bool isFarmDeveloped_ = true;
};

using FarmDataPtr = std::shared_ptr<FarmData_SO>;

// The layers of a farm scene (authored; no run-time reader here).
struct FarmLayersData_SO {
    std::string parentLayer;
    std::vector<std::string> layers;
};

} // namespace Corvella::Tillora
