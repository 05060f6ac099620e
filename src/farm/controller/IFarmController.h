#pragma once

// What the rest of the farm scene needs of the controller component of a farm object: where its location
// objects go, the load result it was set up from, the update once a missing-content load added locations to
// it, and what the farm switch controller calls when it makes the farm active (start-up with a load result,
// the camera limits handed to the farm camera, the camera spots, the farm's task data and progress). The farm
// scene's controller implements it; the farm template carries that component.

#include <memory>
#include <string>

namespace Corvella::Engine {
class GameObject;
}

namespace Corvella::Tillora {

class CameraLocationObjectSettings;
class FarmCameraSettings;
class IFarmLoadResult;
class TasksInfoData;

class IFarmController {
public:
    virtual ~IFarmController() = default;
    // The node under which location objects are created; null when the farm object has none.
    virtual Engine::GameObject* LocationsParent() const = 0;
    // The load result the farm was last set up from; null before it was set up.
    virtual std::shared_ptr<IFarmLoadResult> LoadResult() const = 0;
    // A missing-content load completed this farm with new locations.
    virtual void UpdateFarmOnNewLocationInstantiated(const std::shared_ptr<IFarmLoadResult>& result) = 0;

    // The members below are the farm switch controller's. Their defaults answer as a farm object without a
    // controller component would: nothing to set up, no camera limits or spots, no tasks.

    // Start-up after a load: takes over the result's task data and applies the saved states; with
    // `rollCamera` it also looks up the camera spot of the farm's last task.
    virtual void Initialize(const std::shared_ptr<IFarmLoadResult>& loadResult, bool rollCamera) {
        (void)loadResult;
        (void)rollCamera;
    }
    // The camera limits handed to the farm camera when the farm becomes active; null when the farm has none.
    virtual std::shared_ptr<Tillora::FarmCameraSettings> FarmCameraSettings() const { return nullptr; }
    // The camera spot of a named spot of the farm or of a task container; false (and `spot` all zeros) when
    // there is none (the default leaves `spot` as it is).
    virtual bool TryGetCameraObject(const std::string& id, CameraLocationObjectSettings& spot) {
        (void)id;
        (void)spot;
        return false;
    }
    // The shovels the player lacked for the task last chosen on this farm (0 when none were lacking).
    virtual std::int64_t ShovelsNeed() const { return 0; }
    // The farm's converted task data; null before the farm was set up.
    virtual TasksInfoData* TaskGroupsC() { return nullptr; }
    // The fraction of the farm's tasks done (0 for a farm without tasks). At 100 % with the next farm released
    // it marks the farm completed, and `startTutorial` tells whether that started the new-farm tutorial.
    virtual float TrackProgress(bool& startTutorial) {
        startTutorial = false;
        return 0.0f;
    }
};

} // namespace Corvella::Tillora
