#pragma once

// What the story tests share: a story world over a fresh engine runtime on a manual frame clock (frames are
// stepped by the test), a started player profile, fakes of the scene services, a recording log and
// analytics, and a probe command whose completion, delay, skip flags and failure each test sets.
//
//   StoryWorld world;
//   auto program = world.Compile("@@wait 1\n@@exit");
//   world.Start(program);
//   world.Frames(10, 0.25f);

#include "story/RecordingCommandFactory.h"
#include "story/StoryRuntimeOptions.h"

#include "player/profile/ProfileTestSupport.h"
#include "support/ScratchFolder.h"

#include "story/BaseCommand.h"
#include "story/IFarmController.h"
#include "story/IFarmsData.h"
#include "story/INLangSceneLinks.h"
#include "story/INovelController.h"
#include "story/NLangCompiler.h"
#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/NLangProgram.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Random.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Story::Testing {

// The story scene controller: records what the commands asked.
class FakeNovelController final : public INovelController {
public:
    struct Load {
        std::string scriptName;
        std::string path;
        bool cancel = false;
        std::shared_ptr<ICompletionAware> completion;
    };

    void LoadScript(const std::string& scriptName, const std::string& path, bool cancelExec,
                    std::shared_ptr<ICompletionAware> completion) override {
        loads.push_back({scriptName, path, cancelExec, std::move(completion)});
    }
    void SoftExit(const NLangProgram& caller) override { softExits.push_back(&caller); }
    void RunScripts(const std::string& name, std::shared_ptr<ICompletionAware> completion,
                    const std::vector<StoryScriptRef>& scripts) override {
        runs.push_back({name, std::move(completion), scripts});
    }

    struct Run {
        std::string name;
        std::shared_ptr<ICompletionAware> completion;
        std::vector<StoryScriptRef> scripts;
    };
    std::vector<Load> loads;
    std::vector<Run> runs;
    std::vector<const NLangProgram*> softExits;
};

class FakeFarmController final : public IFarmController {
public:
    std::optional<std::string> CurrentTaskGroupName() const override { return taskGroup; }
    std::optional<std::string> taskGroup = std::string("barn_group");
};

class FakeFarmsData final : public IFarmsData {
public:
    std::size_t CombinedCount() const override { return farms.size(); }
    std::optional<std::string> CombinedFarmType(std::size_t index) const override { return farms.at(index); }
    std::vector<std::optional<std::string>> farms{std::string("Venice"), std::string("Villa"), std::nullopt};
};

class FakeSceneLinks final : public INLangSceneLinks {
public:
    SceneLink<IStoryPopupManager> Popups() override { return nullptr; }
    SceneLink<INovelController> Novel() override { return novel; }
    SceneLink<INLCharacterController> Characters() override { return nullptr; }
    SceneLink<IFarmController> ActiveFarm() override { return farm; }
    SceneLink<ILocationManager> LocationManager() override { return nullptr; }
    SceneLink<IPinchZoom> PinchZoom() override { return nullptr; }
    SceneLink<Tillora::Player> Player() override { return SceneLink<Tillora::Player>::Unowned(player); }
    SceneLink<Tillora::IPlayerInventory> Inventory() override { return nullptr; }

    std::shared_ptr<FakeNovelController> novel = std::make_shared<FakeNovelController>();
    std::shared_ptr<FakeFarmController> farm = std::make_shared<FakeFarmController>();
    Tillora::Player* player = nullptr;
};

// The behaviour the story routines run on.
class RoutineHost final : public Engine::Behaviour {};

// A command whose pattern the test sets; it records every execution.
class ProbeCommand final : public BaseCommand {
public:
    struct Execution {
        std::int64_t frame = 0;
        bool skipMode = false;
        std::size_t args = 0;
    };

    explicit ProbeCommand(std::string name, bool waitForCompletion = false, float delay = 0.0f,
                          bool skippable = false, bool storySkippable = false)
        : BaseCommand(std::move(name), waitForCompletion, skippable, storySkippable) {
        execDelay_ = delay;
    }

    bool IsPopupCommand() const override { return popup; }

    std::vector<Execution> executions;
    bool popup = false;
    bool completeAtOnce = false;
    bool throwOnExecute = false;
    // Called with the environment on each normal execution.
    std::function<void(NLangEnv&)> onExecute;

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override {
        executions.push_back({Engine::EngineRuntime::Require().FrameCount(), false, args.size()});
        if (throwOnExecute) {
            throw InvalidOperationException("the probe failed");
        }
        if (onExecute) {
            onExecute(*env);
        }
        if (completeAtOnce) {
            SetCompleted();
        }
        return {};
    }
    Engine::Routine OnExecuteSkipMode(const std::shared_ptr<NLangEnv>&, CommandArgs args) override {
        executions.push_back({Engine::EngineRuntime::Require().FrameCount(), true, args.size()});
        return {};
    }
};

struct StoryWorld {
    Corvella::Testing::ScratchFolder folder{"tillora_story"};
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Engine::EngineRuntime runtime{StoryRuntimeOptions(clock, folder.Path())};
    Tillora::Testing::ProfileFixture profile;
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logging =
        Logging::RecordingLoggerTarget::CreateFactory();
    std::shared_ptr<Logging::RecordingLoggerTarget> logs = logging.second;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<FakeSceneLinks> links = std::make_shared<FakeSceneLinks>();
    std::shared_ptr<FakeFarmsData> farms = std::make_shared<FakeFarmsData>();
    std::shared_ptr<RecordingCommandFactory> factory = std::make_shared<RecordingCommandFactory>();
    std::string loadingFunnel = "loading-1";
    std::unique_ptr<NLangContext> context;
    Engine::GameObject* scene = Engine::GameObject::Create("story");
    RoutineHost* host = scene->AddComponent<RoutineHost>();

    explicit StoryWorld(std::shared_ptr<const Engine::ResourceStore> resources = nullptr) {
        profile.profile->Initialize(profile.record);
        links->player = profile.profile.get();
        context = std::make_unique<NLangContext>(NLangContextOptions{
            logging.first->CreateLogger("NLang"), clock, std::move(resources), links, farms, analytics,
            [this] { return loadingFunnel; }});
        context->RegisterSceneCommands(factory);
        context->RegisterPopupCommands(factory);
        context->RegisterFarmCommands(factory);
        context->RegisterEconomyCommands(factory);
    }

    Tillora::Player& Player() { return *profile.profile; }

    std::shared_ptr<NLangProgram> Compile(std::string_view text) { return NLangCompiler::Compile(*context, text); }
    std::shared_ptr<NLangProgram> Program(CommandList commands) {
        return std::make_shared<NLangProgram>(*context, std::make_shared<CommandList>(std::move(commands)));
    }
    Engine::Coroutine Start(const std::shared_ptr<NLangProgram>& program, std::shared_ptr<NLangEnv> env = nullptr) {
        return host->StartCoroutine(program->Run(scene, std::move(env)));
    }
    void Frames(int count, float delta = 0.1f) {
        for (int i = 0; i < count; ++i) {
            runtime.RunFrame(delta);
        }
    }
    // Steps frames until the program has finished, at most `limit` of them; the number stepped.
    int RunToEnd(const std::shared_ptr<NLangProgram>& program, int limit = 10000, float delta = 0.1f) {
        int frames = 0;
        while (!program->IsFinished() && frames < limit) {
            runtime.RunFrame(delta);
            ++frames;
        }
        return frames;
    }
    int StartAndRunToEnd(const std::shared_ptr<NLangProgram>& program, int limit = 10000, float delta = 0.1f) {
        Start(program);
        return RunToEnd(program, limit, delta);
    }
    bool Logged(std::string_view part) const {
        const auto messages = logs->Messages();
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(part) != std::string::npos; });
    }
};

// "name:line" of each command, with a label's or jump's name in brackets ("label[start]:2").
inline std::string Describe(const CommandList& commands) {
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
