// The story fakes. They need no GoogleTest, so that benchmarks may use them; the story world, whose scratch
// folder is named after the running test, is in StoryWorldSupport.cpp.

#include "story/StoryTestSupport.h"

namespace Corvella::Story::Testing {

FakeNovelController::~FakeNovelController() = default;

void FakeNovelController::LoadScript(const std::string& scriptName, const std::string& path, bool cancelExec,
                                     std::shared_ptr<ICompletionAware> completion) {
    // The completion is kept and not signalled here, so a command that waits for the load goes on
    // waiting until the test completes it.
    loads.push_back({scriptName, path, cancelExec, std::move(completion)});
}

void FakeNovelController::SoftExit(const NLangProgram& caller) {
    // Keeps only the address, for comparing identity; it may be dereferenced only while the
    // calling program is alive.
    softExits.push_back(&caller);
}

void FakeNovelController::RunScripts(const std::string& name, std::shared_ptr<ICompletionAware> completion,
                                     const std::vector<StoryScriptRef>& scripts) {
    runs.push_back({name, std::move(completion), scripts});
}

FakeFarmController::~FakeFarmController() = default;

std::optional<std::string> FakeFarmController::CurrentTaskGroupName() const {
    return taskGroup;
}

FakeFarmsData::~FakeFarmsData() = default;

std::size_t FakeFarmsData::CombinedCount() const {
    return farms.size();
}

std::optional<std::string> FakeFarmsData::CombinedFarmType(std::size_t index) const {
    // at() throws std::out_of_range past the end. With the default list, index 1 gives "Villa" and
    // index 2 an entry without a value.
    return farms.at(index);
}

FakeSceneLinks::~FakeSceneLinks() = default;

SceneLink<IStoryPopupManager> FakeSceneLinks::Popups() {
    return nullptr;
}

SceneLink<INovelController> FakeSceneLinks::Novel() {
    return novel;
}

SceneLink<INLCharacterController> FakeSceneLinks::Characters() {
    return nullptr;
}

SceneLink<IFarmController> FakeSceneLinks::ActiveFarm() {
    return farm;
}

SceneLink<ILocationManager> FakeSceneLinks::LocationManager() {
    return nullptr;
}

SceneLink<IPinchZoom> FakeSceneLinks::PinchZoom() {
    return nullptr;
}

SceneLink<Tillora::Player> FakeSceneLinks::Player() {
    // The link does not own the player, so whoever sets the pointer must keep the player alive
    // while links are in use.
    return SceneLink<Tillora::Player>::Unowned(player);
}

SceneLink<Tillora::IPlayerInventory> FakeSceneLinks::Inventory() {
    return nullptr;
}

RoutineHost::~RoutineHost() = default;

ProbeCommand::ProbeCommand(std::string name, bool waitForCompletion, float delay, bool skippable, bool storySkippable)
    : BaseCommand(std::move(name), waitForCompletion, skippable, storySkippable) {
    execDelay_ = delay;
}

ProbeCommand::~ProbeCommand() = default;

bool ProbeCommand::IsPopupCommand() const {
    return popup;
}

Engine::Routine ProbeCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    // Recorded before anything can throw, so a failing execution is counted too.
    executions.push_back({Engine::EngineRuntime::Require().FrameCount(), false, args.size()});
    if (throwOnExecute) {
        throw InvalidOperationException("the probe failed");
    }
    if (onExecute) {
        // Runs before the completion below, so the callback sees the command before this execution
        // completes it.
        onExecute(*env);
    }
    if (completeAtOnce) {
        SetCompleted();
    }
    // An empty routine has no steps to wait for; unless completeAtOnce is set, completion is left
    // to the test.
    return {};
}

Engine::Routine ProbeCommand::OnExecuteSkipMode(const std::shared_ptr<NLangEnv>&, CommandArgs args) {
    // Skip mode only records: the failure, callback and completion settings have no effect here.
    executions.push_back({Engine::EngineRuntime::Require().FrameCount(), true, args.size()});
    return {};
}

std::string Describe(const CommandList& commands) {
    std::string text;
    for (const auto& command : commands) {
        if (!text.empty()) {
            text += ' ';
        }
        text += command->Name();
        if (command->IsLabel() || command->IsGoto()) {
            text += "[" + command->Label() + "]";
        }
        text += ":" + std::to_string(command->LineNo());
    }
    return text;
}

} // namespace Corvella::Story::Testing
