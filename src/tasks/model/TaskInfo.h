#pragma once

// The run-time task model of a farm: a TaskGroup per location holding its TaskInfos, each holding its choice
// slots of ChoiceInfos. The farm's task data owns the groups; a task refers to its group without owning it.
// Records are shared by reference.

#include "tasks/model/ChoiceInfo.h"
#include "tasks/model/VistaraAnimation.h"

#include "story/data/StoryScriptAsset.h"

#include "platform/assets/AddressableAssets.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class TaskGroup;

class TaskInfo {
public:
    std::string name;
    std::string farm;
    // The location id as the task asset spells it.
    std::string groupName;
    std::string tagName;
    std::int32_t batch = 0;
    std::string description = "New task";
    // Absent after a conversion; an empty list on a new record.
    std::optional<std::vector<std::string>> dependsOn = std::vector<std::string>{};
    Engine::AssetReference icon;
    std::string uuid;
    std::int32_t shovels = 1;
    std::int32_t coins = 0;
    std::int32_t coinsReward = 0;
    std::string imagePath;
    std::string relatedTask;
    std::vector<std::vector<ChoiceInfo>> choicesList;
    Story::StoryScriptRef preScript;
    Story::StoryScriptRef postScript;
    bool isCollectible = false;
    VistaraAnimation animation = VistaraAnimation::None;
    std::optional<std::vector<std::string>> nextTasks = std::vector<std::string>{};
    std::int32_t orderNumber = 0;
    bool isStoryTask = false;
    // The owning group; empty for a task outside a farm's data.
    std::weak_ptr<TaskGroup> taskGroup;

    // farm "." groupName "." name.
    std::string FullName() const { return farm + "." + groupName + "." + name; }
    std::string ToString() const { return FullName(); }
};

class TaskGroup {
public:
    std::string name;
    std::string farm = "Venice";
    std::string displayName;
    std::int32_t ordinal = 0;
    std::string groupDirName;
    std::string uuid;
    float camX = 0.0f;
    float camY = 0.0f;
    float camZ = 0.0f;
    Story::StoryScriptRef preScript;
    Story::StoryScriptRef postScript;
    Story::StoryScriptRef taskPreScript;
    Story::StoryScriptRef taskPostScript;
    // Ascending by batch.
    std::vector<std::shared_ptr<TaskInfo>> tasks;

    // Compares the ordinals: negative, 0 or positive.
    std::int32_t CompareTo(const TaskGroup& other) const {
        return ordinal < other.ordinal ? -1 : (ordinal > other.ordinal ? 1 : 0);
    }
};

} // namespace Corvella::Tillora
