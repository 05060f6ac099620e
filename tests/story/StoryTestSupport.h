#pragma once

// What the story tests share: a story world over a fresh engine runtime on a manual frame clock (frames are
// stepped by the test), a started player profile, fakes of the scene services, a recording log and
// analytics, and a probe command whose completion, delay, skip flags and failure each test sets.
//
//   StoryWorld world;
//   auto program = world.Compile("@@wait 1\n@@exit");
//   world.Start(program);
//   world.Frames(10, 0.25f);
//
// The bodies are compiled once, in test_story_support: the fakes in StoryTestSupport.cpp (no GoogleTest, so
// that benchmarks may use them), the world in StoryWorldSupport.cpp. The header keeps the player profile and
// the recording command factory behind declarations, so that a test which neither plays with the player nor
// reads the factory's calls does not parse them; one that does includes player/profile/Player.h or
// story/RecordingCommandFactory.h.

#include "story/StoryRuntimeOptions.h"

#include "support/ScratchFolder.h"

#include "story/BaseCommand.h"
#include "story/IFarmController.h"
#include "story/IFarmsData.h"
#include "story/INLangSceneLinks.h"
#include "story/INovelController.h"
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

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Testing {
struct ProfileFixture;
} // namespace Corvella::Tillora::Testing

namespace Corvella::Story::Testing {

class RecordingCommandFactory;

// The story scene controller: records what the commands asked.
class FakeNovelController final : public INovelController {
public:
    struct Load {
        std::string scriptName;
        std::string path;
        bool cancel = false;
        std::shared_ptr<ICompletionAware> completion;
    };

    ~FakeNovelController() override;

    void LoadScript(const std::string& scriptName, const std::string& path, bool cancelExec,
                    std::shared_ptr<ICompletionAware> completion) override;
    void SoftExit(const NLangProgram& caller) override;
    void RunScripts(const std::string& name, std::shared_ptr<ICompletionAware> completion,
                    const std::vector<StoryScriptRef>& scripts) override;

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
    ~FakeFarmController() override;
    std::optional<std::string> CurrentTaskGroupName() const override;
    std::optional<std::string> taskGroup = std::string("barn_group");
};

class FakeFarmsData final : public IFarmsData {
public:
    ~FakeFarmsData() override;
    std::size_t CombinedCount() const override;
    std::optional<std::string> CombinedFarmType(std::size_t index) const override;
    std::vector<std::optional<std::string>> farms{std::string("Venice"), std::string("Villa"), std::nullopt};
};

class FakeSceneLinks final : public INLangSceneLinks {
public:
    ~FakeSceneLinks() override;
    SceneLink<IStoryPopupManager> Popups() override;
    SceneLink<INovelController> Novel() override;
    SceneLink<INLCharacterController> Characters() override;
    SceneLink<IFarmController> ActiveFarm() override;
    SceneLink<ILocationManager> LocationManager() override;
    SceneLink<IPinchZoom> PinchZoom() override;
    SceneLink<Tillora::Player> Player() override;
    SceneLink<Tillora::IPlayerInventory> Inventory() override;

    std::shared_ptr<FakeNovelController> novel = std::make_shared<FakeNovelController>();
    std::shared_ptr<FakeFarmController> farm = std::make_shared<FakeFarmController>();
    Tillora::Player* player = nullptr;
};

// The behaviour the story routines run on.
class RoutineHost final : public Engine::Behaviour {
public:
    ~RoutineHost() override;
};

// A command whose pattern the test sets; it records every execution.
class ProbeCommand final : public BaseCommand {
public:
    struct Execution {
        std::int64_t frame = 0;
        bool skipMode = false;
        std::size_t args = 0;
    };

    explicit ProbeCommand(std::string name, bool waitForCompletion = false, float delay = 0.0f, bool skippable = false,
                          bool storySkippable = false);
    ~ProbeCommand() override;

    bool IsPopupCommand() const override;

    std::vector<Execution> executions;
    bool popup = false;
    bool completeAtOnce = false;
    bool throwOnExecute = false;
    // Called with the environment on each normal execution.
    std::function<void(NLangEnv&)> onExecute;

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;
    Engine::Routine OnExecuteSkipMode(const std::shared_ptr<NLangEnv>&, CommandArgs args) override;
};

struct StoryWorld {
    Corvella::Testing::ScratchFolder folder{"tillora_story"};
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Engine::EngineRuntime runtime{StoryRuntimeOptions(clock, folder.Path())};
    // The started profile (player/profile/ProfileTestSupport.h); Player() is its player.
    std::unique_ptr<Tillora::Testing::ProfileFixture> profile;
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logging =
        Logging::RecordingLoggerTarget::CreateFactory();
    std::shared_ptr<Logging::RecordingLoggerTarget> logs = logging.second;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<FakeSceneLinks> links = std::make_shared<FakeSceneLinks>();
    std::shared_ptr<FakeFarmsData> farms = std::make_shared<FakeFarmsData>();
    std::shared_ptr<RecordingCommandFactory> factory;
    std::string loadingFunnel = "loading-1";
    std::unique_ptr<NLangContext> context;
    Engine::GameObject* scene = Engine::GameObject::Create("story");
    RoutineHost* host = scene->AddComponent<RoutineHost>();

    explicit StoryWorld(std::shared_ptr<const Engine::ResourceStore> resources = nullptr);
    ~StoryWorld();

    // The player (a test that calls it includes player/profile/Player.h).
    Tillora::Player& Player();

    std::shared_ptr<NLangProgram> Compile(std::string_view text);
    std::shared_ptr<NLangProgram> Program(CommandList commands);
    Engine::Coroutine Start(const std::shared_ptr<NLangProgram>& program, std::shared_ptr<NLangEnv> env = nullptr);
    void Frames(int count, float delta = 0.1f);
    // Steps frames until the program has finished, at most `limit` of them; the number stepped.
    int RunToEnd(const std::shared_ptr<NLangProgram>& program, int limit = 10000, float delta = 0.1f);
    int StartAndRunToEnd(const std::shared_ptr<NLangProgram>& program, int limit = 10000, float delta = 0.1f);
    bool Logged(std::string_view part) const;
};

// "name:line" of each command, with a label's or jump's name in brackets ("label[start]:2").
std::string Describe(const CommandList& commands);

} // namespace Corvella::Story::Testing
