#pragma once

// Builds the commands of the farm, camera, task and tutorial family for the compiler. The farm issues
// register the real one on the story context; until then every statement of the family compiles into a
// placeholder of the same name.

#include "story/ICommand.h"
#include "story/IPinchZoom.h"

#include "platform/tween/Ease.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Story {

class IFarmCommandFactory {
public:
    virtual ~IFarmCommandFactory() = default;

    // "@@cam l: ..." without a zoom key: the camera flies to the spot and keeps its zoom.
    virtual std::shared_ptr<ICommand> MoveToLocation(const std::string& location) = 0;
    // The same with the spot's zoom bounds replaced.
    virtual std::shared_ptr<ICommand> MoveToLocation(const std::string& location, float zoomMin, float zoomMax) = 0;
    virtual std::shared_ptr<ICommand> CustomMoveToLocation(const std::string& cameraLocation, float zoomMin,
                                                           float zoomMax, bool useLocationZoom, float speed,
                                                           ZoomMovementMode zoomMode, Engine::Ease panMode) = 0;
    // "@cam x y zoom speed": the fourth number is not used.
    virtual std::shared_ptr<ICommand> RollCamera(float x, float y, float zoom) = 0;
    virtual std::shared_ptr<ICommand> SetPinch(bool enable) = 0;
    virtual std::shared_ptr<ICommand> Fade(float duration, bool isOut) = 0;
    virtual std::shared_ptr<ICommand> FadeText(const std::string& text) = 0;
    virtual std::shared_ptr<ICommand> EnableLocationFade(const std::string& location, bool goToState, bool enable) = 0;
    virtual std::shared_ptr<ICommand> LoadScene(const std::string& scene) = 0;
    virtual std::shared_ptr<ICommand> PlaceObject(const std::string& object, float x, float y, std::int32_t layer) = 0;
    virtual std::shared_ptr<ICommand> PlaceObjectAtLocation(const std::string& object, const std::string& location,
                                                            std::int32_t layer) = 0;
    virtual std::shared_ptr<ICommand> ChangeObjectState(const std::string& object, std::int32_t state,
                                                        float duration) = 0;
    virtual std::shared_ptr<ICommand> ChangeObjectStateByName(const std::string& object, const std::string& stateName,
                                                              float duration) = 0;
    virtual std::shared_ptr<ICommand> FixRemove(const std::string& object, const std::string& image, float x, float y,
                                                float scale, bool remove) = 0;
    virtual std::shared_ptr<ICommand> UpdateFakes(const std::string& location) = 0;
    // Only the given slot is filled.
    virtual std::shared_ptr<ICommand> SetVistaraAvailability(const std::optional<std::string>& farm,
                                                             const std::optional<std::string>& location,
                                                             const std::optional<std::string>& subLocation) = 0;
    virtual std::shared_ptr<ICommand> AddTask(const std::string& group, const std::string& task) = 0;
    virtual std::shared_ptr<ICommand> NextBatch(std::int32_t batch) = 0;
    virtual std::shared_ptr<ICommand> CheckForNextTasks() = 0;
    virtual std::shared_ptr<ICommand> FarmComplete(const std::string& farm) = 0;
    virtual std::shared_ptr<ICommand> RunPreparedTask(const std::string& task, bool waitForAnimation) = 0;
    virtual std::shared_ptr<ICommand> MoveToTaskGroup(std::int32_t groupId) = 0;
    virtual std::shared_ptr<ICommand> MoveToTask(std::int32_t taskId) = 0;
    virtual std::shared_ptr<ICommand> RunTutorial(const std::string& tutorial, bool force) = 0;
    virtual std::shared_ptr<ICommand> RunInGameTutorial(const std::string& tutorial) = 0;
    virtual std::shared_ptr<ICommand> SkipInitialTutorial(const std::string& name) = 0;
    virtual std::shared_ptr<ICommand> MoveToFarm(const std::string& farmName) = 0;
};

} // namespace Corvella::Story
