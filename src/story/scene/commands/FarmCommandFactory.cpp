/*
 * Builds the command objects for the farm side of the story language, one new object per call, and
 * returns them as ICommand. Nothing runs here: arguments are copied into the command and take
 * effect when it is executed. The factory's only state is the services object, which it shares
 * with the commands that need to reach beyond the environment. Arguments are passed on unchecked,
 * so handling of empty names or odd numbers is left to the command classes.
 */
#include "story/scene/commands/FarmCommandFactory.h"

#include "story/scene/commands/AddTaskCommand.h"
#include "story/scene/commands/ChangeObjectStateCommand.h"
#include "story/scene/commands/CheckForNextTasksCommand.h"
#include "story/scene/commands/CustomMoveToLocationCommand.h"
#include "story/scene/commands/EnableLocationFadeCommand.h"
#include "story/scene/commands/FadeCommand.h"
#include "story/scene/commands/FadeTextCommand.h"
#include "story/scene/commands/FarmCompleteCommand.h"
#include "story/scene/commands/FixRemoveCommand.h"
#include "story/scene/commands/LoadSceneCommand.h"
#include "story/scene/commands/MoveToFarmCommand.h"
#include "story/scene/commands/MoveToLocationCommand.h"
#include "story/scene/commands/MoveToTaskCommand.h"
#include "story/scene/commands/MoveToTaskGroupCommand.h"
#include "story/scene/commands/NextBatchCommand.h"
#include "story/scene/commands/PlaceObjectCommand.h"
#include "story/scene/commands/RollCameraCommand.h"
#include "story/scene/commands/RunInGameTutorialCommand.h"
#include "story/scene/commands/RunPreparedTaskCommand.h"
#include "story/scene/commands/RunTutorialCommand.h"
#include "story/scene/commands/SetPinchCommand.h"
#include "story/scene/commands/SetVistaraAvailabilityCommand.h"
#include "story/scene/commands/SkipInitialTutorialCommand.h"
#include "story/scene/commands/UpdateFakesCommand.h"

namespace Corvella::Story {

// A null argument is replaced by a default-constructed services object, so services_ is never
// null. Commands rely on this: MoveToFarmCommand dereferences its services without a null check
// and tests only the SwitchFarms member. The condition is evaluated before the move, so the
// pointer is still intact when it is tested.
FarmCommandFactory::FarmCommandFactory(std::shared_ptr<const StoryCommandServices> services)
    : services_(services ? std::move(services) : std::make_shared<const StoryCommandServices>()) {}

// Uses the constructor without zoom, which leaves the command's custom zoom flag off, so the spot
// keeps its own bounds.
std::shared_ptr<ICommand> FarmCommandFactory::MoveToLocation(const std::string& location) {
    return std::make_shared<MoveToLocationCommand>(location);
}

// Choosing this overload is what turns custom zoom on, whatever the numbers are: passing 2 and 2,
// the command's own default values, still replaces the bounds of the spot.
std::shared_ptr<ICommand> FarmCommandFactory::MoveToLocation(const std::string& location, float zoomMin,
                                                             float zoomMax) {
    return std::make_shared<MoveToLocationCommand>(location, zoomMin, zoomMax);
}

// The two zoom bounds and useLocationZoom are all passed on together; the choice between them is
// not made here.
std::shared_ptr<ICommand> FarmCommandFactory::CustomMoveToLocation(const std::string& cameraLocation, float zoomMin,
                                                                   float zoomMax, bool useLocationZoom, float speed,
                                                                   ZoomMovementMode zoomMode, Engine::Ease panMode) {
    return std::make_shared<CustomMoveToLocationCommand>(cameraLocation, zoomMin, zoomMax, useLocationZoom, speed,
                                                         zoomMode, panMode);
}

std::shared_ptr<ICommand> FarmCommandFactory::RollCamera(float x, float y, float zoom) {
    return std::make_shared<RollCameraCommand>(x, y, zoom);
}

std::shared_ptr<ICommand> FarmCommandFactory::SetPinch(bool enable) {
    return std::make_shared<SetPinchCommand>(enable);
}

// With isOut true the command covers the farm, with false it uncovers it. Fade(0.5, true) is
// therefore a fade out of half a second.
std::shared_ptr<ICommand> FarmCommandFactory::Fade(float duration, bool isOut) {
    return std::make_shared<FadeCommand>(duration, isOut);
}

// The command owns its copy of the text and rewrites it when executed, so the caller's string is
// never changed.
std::shared_ptr<ICommand> FarmCommandFactory::FadeText(const std::string& text) {
    return std::make_shared<FadeTextCommand>(text);
}

// The two flags are adjacent and of the same type, so swapping goToState and enable would still
// compile; keep the order the same as in the constructor.
std::shared_ptr<ICommand> FarmCommandFactory::EnableLocationFade(const std::string& location, bool goToState,
                                                                 bool enable) {
    return std::make_shared<EnableLocationFadeCommand>(location, goToState, enable);
}

// The command is still needed although executing it changes nothing: a scene statement gets a real
// object like the others.
std::shared_ptr<ICommand> FarmCommandFactory::LoadScene(const std::string& scene) {
    return std::make_shared<LoadSceneCommand>(scene);
}

// Shares its command class with PlaceObjectAtLocation; the constructor overload, coordinates here
// and a location name there, decides how the position is given.
std::shared_ptr<ICommand> FarmCommandFactory::PlaceObject(const std::string& object, float x, float y,
                                                          std::int32_t layer) {
    return std::make_shared<PlaceObjectCommand>(object, x, y, layer);
}

// Both strings have the same type, so the order matters: object first, then location.
std::shared_ptr<ICommand> FarmCommandFactory::PlaceObjectAtLocation(const std::string& object,
                                                                    const std::string& location, std::int32_t layer) {
    return std::make_shared<PlaceObjectCommand>(object, location, layer);
}

// The numeric state selects one constructor of ChangeObjectStateCommand, the state name in
// ChangeObjectStateByName selects the other.
std::shared_ptr<ICommand> FarmCommandFactory::ChangeObjectState(const std::string& object, std::int32_t state,
                                                                float duration) {
    return std::make_shared<ChangeObjectStateCommand>(object, state, duration);
}

std::shared_ptr<ICommand> FarmCommandFactory::ChangeObjectStateByName(const std::string& object,
                                                                      const std::string& stateName, float duration) {
    return std::make_shared<ChangeObjectStateCommand>(object, stateName, duration);
}

// One class serves both animations and carries the remove flag with it, so both kinds also share
// the command name "fix".
std::shared_ptr<ICommand> FarmCommandFactory::FixRemove(const std::string& object, const std::string& image, float x,
                                                        float y, float scale, bool remove) {
    return std::make_shared<FixRemoveCommand>(object, image, x, y, scale, remove);
}

std::shared_ptr<ICommand> FarmCommandFactory::UpdateFakes(const std::string& location) {
    return std::make_shared<UpdateFakesCommand>(location);
}

// Absent values are passed on as empty optionals, not turned into empty strings, so the command
// can tell "not given" from "given but empty".
std::shared_ptr<ICommand> FarmCommandFactory::SetVistaraAvailability(const std::optional<std::string>& farm,
                                                                     const std::optional<std::string>& location,
                                                                     const std::optional<std::string>& subLocation) {
    return std::make_shared<SetVistaraAvailabilityCommand>(farm, location, subLocation, services_);
}

// Group comes before task; both are strings, so a swap would go unnoticed by the compiler.
std::shared_ptr<ICommand> FarmCommandFactory::AddTask(const std::string& group, const std::string& task) {
    return std::make_shared<AddTaskCommand>(group, task);
}

std::shared_ptr<ICommand> FarmCommandFactory::NextBatch(std::int32_t batch) {
    return std::make_shared<NextBatchCommand>(batch);
}

std::shared_ptr<ICommand> FarmCommandFactory::CheckForNextTasks() {
    return std::make_shared<CheckForNextTasksCommand>();
}

std::shared_ptr<ICommand> FarmCommandFactory::FarmComplete(const std::string& farm) {
    return std::make_shared<FarmCompleteCommand>(farm);
}

std::shared_ptr<ICommand> FarmCommandFactory::RunPreparedTask(const std::string& task, bool waitForAnimation) {
    return std::make_shared<RunPreparedTaskCommand>(task, waitForAnimation);
}

// Takes a group id, while MoveToTask takes a task id; both are plain 32-bit integers, so mixing
// them up compiles.
std::shared_ptr<ICommand> FarmCommandFactory::MoveToTaskGroup(std::int32_t groupId) {
    return std::make_shared<MoveToTaskGroupCommand>(groupId);
}

std::shared_ptr<ICommand> FarmCommandFactory::MoveToTask(std::int32_t taskId) {
    return std::make_shared<MoveToTaskCommand>(taskId);
}

std::shared_ptr<ICommand> FarmCommandFactory::RunTutorial(const std::string& tutorial, bool force) {
    return std::make_shared<RunTutorialCommand>(tutorial, force);
}

// Takes the shared services, unlike RunTutorial, which gets only its own arguments.
std::shared_ptr<ICommand> FarmCommandFactory::RunInGameTutorial(const std::string& tutorial) {
    return std::make_shared<RunInGameTutorialCommand>(tutorial, services_);
}

std::shared_ptr<ICommand> FarmCommandFactory::SkipInitialTutorial(const std::string& name) {
    return std::make_shared<SkipInitialTutorialCommand>(name, services_);
}

// An empty name is accepted here; the command logs an error and does nothing else when it is
// executed.
std::shared_ptr<ICommand> FarmCommandFactory::MoveToFarm(const std::string& farmName) {
    return std::make_shared<MoveToFarmCommand>(farmName, services_);
}

} // namespace Corvella::Story
