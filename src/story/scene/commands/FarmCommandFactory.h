/*
 * Declares the factory that implements IFarmCommandFactory for farm commands. Callers hand it the
 * services once, then call one method per statement and receive a command ready to be executed
 * later. Commands that take the services hold their own shared reference, so they stay usable
 * after the factory is gone.
 */
#pragma once

// The farm, camera, task and tutorial commands as the compiler builds them.

#include "story/IFarmCommandFactory.h"
#include "story/scene/commands/StoryCommandServices.h"

#include <memory>

namespace Corvella::Story {

class FarmCommandFactory final : public IFarmCommandFactory {
public:
    // Null is allowed and stands for an empty set of services.
    explicit FarmCommandFactory(std::shared_ptr<const StoryCommandServices> services);

    std::shared_ptr<ICommand> MoveToLocation(const std::string& location) override;
    // Replaces the zoom bounds of the spot; the overload above keeps them.
    std::shared_ptr<ICommand> MoveToLocation(const std::string& location, float zoomMin, float zoomMax) override;
    std::shared_ptr<ICommand> CustomMoveToLocation(const std::string& cameraLocation, float zoomMin, float zoomMax,
                                                   bool useLocationZoom, float speed, ZoomMovementMode zoomMode,
                                                   Engine::Ease panMode) override;
    std::shared_ptr<ICommand> RollCamera(float x, float y, float zoom) override;
    std::shared_ptr<ICommand> SetPinch(bool enable) override;
    // The duration is in seconds, and isOut true means covering the farm.
    std::shared_ptr<ICommand> Fade(float duration, bool isOut) override;
    // The text is formatted at execution, not when the command is built.
    std::shared_ptr<ICommand> FadeText(const std::string& text) override;
    std::shared_ptr<ICommand> EnableLocationFade(const std::string& location, bool goToState, bool enable) override;
    std::shared_ptr<ICommand> LoadScene(const std::string& scene) override;
    std::shared_ptr<ICommand> PlaceObject(const std::string& object, float x, float y, std::int32_t layer) override;
    // Has its own name rather than being an overload of PlaceObject, though both produce the same
    // command class.
    std::shared_ptr<ICommand> PlaceObjectAtLocation(const std::string& object, const std::string& location,
                                                    std::int32_t layer) override;
    std::shared_ptr<ICommand> ChangeObjectState(const std::string& object, std::int32_t state, float duration) override;
    std::shared_ptr<ICommand> ChangeObjectStateByName(const std::string& object, const std::string& stateName,
                                                      float duration) override;
    // Pass remove as true for the remove animation and false for the fix animation.
    std::shared_ptr<ICommand> FixRemove(const std::string& object, const std::string& image, float x, float y,
                                        float scale, bool remove) override;
    std::shared_ptr<ICommand> UpdateFakes(const std::string& location) override;
    // Each part is optional on its own, and a missing one reaches the command as an empty
    // optional.
    std::shared_ptr<ICommand> SetVistaraAvailability(const std::optional<std::string>& farm,
                                                     const std::optional<std::string>& location,
                                                     const std::optional<std::string>& subLocation) override;
    std::shared_ptr<ICommand> AddTask(const std::string& group, const std::string& task) override;
    // Values below 1 are accepted; the command stores them all as -1.
    std::shared_ptr<ICommand> NextBatch(std::int32_t batch) override;
    std::shared_ptr<ICommand> CheckForNextTasks() override;
    std::shared_ptr<ICommand> FarmComplete(const std::string& farm) override;
    std::shared_ptr<ICommand> RunPreparedTask(const std::string& task, bool waitForAnimation) override;
    std::shared_ptr<ICommand> MoveToTaskGroup(std::int32_t groupId) override;
    std::shared_ptr<ICommand> MoveToTask(std::int32_t taskId) override;
    std::shared_ptr<ICommand> RunTutorial(const std::string& tutorial, bool force) override;
    std::shared_ptr<ICommand> RunInGameTutorial(const std::string& tutorial) override;
    std::shared_ptr<ICommand> SkipInitialTutorial(const std::string& name) override;
    std::shared_ptr<ICommand> MoveToFarm(const std::string& farmName) override;

private:
    // Never null after construction. It points to const, so neither the factory nor its commands
    // can replace a service through it.
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
