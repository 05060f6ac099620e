// The farm task services as the game composes them, over the built-in farms, characters and configuration:
// a built-in task run through the rules on the attached story scene (and without one), a built-in character
// loaded by name, and the content limit.

#include "app/FarmDataHooks.h"
#include "app/FarmTaskServices.h"
#include "farm/data/TasksInfoData.h"
#include "farm/loading/CharacterLoader.h"
#include "tasks/rules/TaskRules.h"
#include "ui/audio/IGameManager.h"

#include "farm/data/VistaraContentAvailabilityFeature.h"
#include "player/profile/ProfileTestSupport.h"
#include "support/ScratchFolder.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/assets/Asset.h"
#include "story/StoryTestSupport.h"
#include "support/BuildPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::App;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// Composes the farm task services with a test player, recorded logs and analytics, and real asset
// loading, then drives them through their public calls. A task run goes from the rules to the
// attached story scene, and the story's end comes back through a completion object that marks the
// player's task status. Without a scene that same path finishes inside the call. Character loads
// move on only as the tests step the frames, while the content limit is read straight from a text.
// Every test builds its own composition, so no state passes between them.
const std::filesystem::path ResourcesDir{TILLORA_RESOURCES_DIR};

// Counts the calls instead of keeping a flag, so a task completed twice would show as 2 and fail
// the checks for exactly 1.
class CountingCompletion final : public ICompletionAware {
public:
    void SetCompleted() override { ++count; }
    int count = 0;
};

class VistaraMode final : public Audio::IGameManager {
public:
    Audio::GameMode CurrentGameMode() const override { return Audio::GameMode::Vistara; }
    Audio::GameMode PreviousGameMode() const override { return Audio::GameMode::None; }
};

// The constructor's order matters: the player is initialized and put on Venice first, and the
// loggers and addressables exist before the dependencies that refer to them are filled in.
struct ComposedFarm {
    ComposedFarm() {
        profile.profile->Initialize(profile.record);
        profile.profile->SetCurrentFarm("Venice");
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggers = factory;
        logs = recorder;
        Engine::AddressablesOptions options;
        options.resourcesRoot = ResourcesDir;
        // Downloads and the remote side point into the scratch folder, which keeps them apart from
        // the game's resources.
        options.downloadRoot = scratch / "downloads";
        options.remoteRoot = scratch / "remote";
        addressables = std::make_unique<Engine::AddressableAssets>(options);

        FarmTaskServicesDependencies dependencies;
        dependencies.LoggerFactory = loggers;
        dependencies.Clock = profile.clock;
        dependencies.Resources = ResourcesDir;
        dependencies.PlayerProfile = [this] { return profile.profile.get(); };
        dependencies.FarmData = FarmDataHooks::LoadBuiltIn(ResourcesDir, loggers->CreateLogger("FarmData"));
        dependencies.Analytics = analytics;
        // Only counts the requests to save; nothing is written, and a test can check that a call
        // asked for none.
        dependencies.SaveLocal = [this] { ++saves; };
        // The mode object is made once, when the lambda is created, and each call returns that
        // same object.
        dependencies.GameManager = [mode = std::make_shared<VistaraMode>()] { return mode; };
        dependencies.VersionCode = 14002;
        dependencies.Addressables = addressables.get();
        services = std::make_unique<FarmTaskServices>(std::move(dependencies));
    }
    // Steps the asynchronous loading by hand. Addressables are updated before the characters, so
    // what an asset load finishes in a frame can be picked up by the character loader in that same
    // frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            addressables->Update();
            services->Characters()->Update();
        }
    }
    bool Logged(const std::string& part) const {
        // Held in a local so that both iterators below come from one container.
        const auto messages = logs->Messages();
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(part) != std::string::npos; });
    }

    Corvella::Testing::ScratchFolder scratch;
    Tillora::Testing::ProfileFixture profile;
    std::shared_ptr<Logging::LoggerFactory> loggers;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    // Declared before `services`, which holds a plain pointer to it, so that the services are
    // destroyed first.
    std::unique_ptr<Engine::AddressableAssets> addressables;
    std::unique_ptr<FarmTaskServices> services;
    int saves = 0;
};

// The first task of Venice's opening batch, with its status added as a bought task's is.
Tillora::TasksInfoData::TaskPtr BoughtOpeningTask(ComposedFarm& game) {
    const auto data = game.services->TaskData("Venice");
    // Covers a missing farm and an empty batch alike, so `front()` below has an element to return.
    // Callers have to check for null.
    if (data == nullptr || data->GetBatch(100).empty()) {
        return nullptr;
    }
    const auto task = data->GetBatch(100).front();
    // The tests call RunTask directly, with no purchase before it, so the status they later expect
    // to find completed has to be added here.
    game.profile.profile->AddTaskStatus(task->groupName, task->name, task->batch, "Venice");
    return task;
}

TEST(FarmTaskServices, ABuiltInTaskRunsItsStoryOnTheAttachedSceneAndCompletesWhenTheStoryEnds) {
    ComposedFarm game;
    const auto data = game.services->TaskData("Venice");
    ASSERT_NE(data, nullptr);
    // Compares pointers, not contents: asking again has to give the very same object, while a farm
    // that does not exist gives null.
    EXPECT_EQ(game.services->TaskData("Venice"), data);
    EXPECT_EQ(game.services->TaskData("Atlantis"), nullptr);
    const auto task = BoughtOpeningTask(game);
    ASSERT_NE(task, nullptr);
    Story::Testing::FakeNovelController scene;
    // The services receive a callback, not the scene itself, so they have to ask for the scene
    // when they need one, and the answer may be null.
    game.services->AttachStoryScene([&scene]() -> Story::INovelController* { return &scene; });

    auto completion = std::make_shared<CountingCompletion>();
    ASSERT_TRUE(game.services->Rules().RunTask(task, completion, "test"));

    ASSERT_EQ(scene.runs.size(), 1u);
    // The run is named by group and task joined with a dot: group "Square" and task
    // "clean_fountain" would give "Square.clean_fountain".
    EXPECT_EQ(scene.runs[0].name, task->groupName + "." + task->name);
    std::string text;
    // Joins all scripts of the run, skipping null ones, so the check below does not depend on
    // which script holds the text.
    for (const auto& script : scene.runs[0].scripts) {
        text += script ? script->text : std::string();
    }
    EXPECT_THAT(text, HasSubstr("@mila"));
    EXPECT_EQ(completion->count, 0) << "the task waits for its story";
    ASSERT_NE(scene.runs[0].completion, nullptr);
    // Plays the end of the story by hand. The count going from 0 to 1 shows that the scene's
    // completion is what releases the task's own.
    scene.runs[0].completion->SetCompleted();
    EXPECT_EQ(completion->count, 1);
    const auto events = game.analytics->EventNames();
    EXPECT_THAT(events, Contains("task_started"));
    EXPECT_THAT(events, Contains("location_started"));
    const Tillora::TaskStatus* status = game.profile.profile->LastTaskStatus();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->task, task->name);
    EXPECT_TRUE(status->isCompleted);
}

// The farm map and the seasonal tab ask about every farm: a Villa player who finished Venice keeps Villa's
// statuses as they were, and nothing is saved.
TEST(FarmTaskServices, AskingForAnotherFarmsTaskDataWritesNothing) {
    ComposedFarm game;
    Tillora::Player& player = *game.profile.profile;
    player.SetCurrentFarm("Villa");
    player.AddTaskStatus("Yard", "clear_yard", 100, "Villa");
    player.SetFarmCompleted("Venice");
    // A copy, because the returned pointer leads to the player's own list and would show any later
    // change as well. The status added above makes sure that there is a list to dereference.
    const std::vector<Tillora::TaskStatus> before = *player.GetAllTaskStatusesForFarm("Villa");
    // Drops any saves asked for while the game was set up, so the final check counts only what the
    // two TaskData calls cause.
    game.saves = 0;
    ASSERT_NE(game.services->TaskData("Venice"), nullptr);
    ASSERT_NE(game.services->TaskData("SpringGarden"), nullptr);
    const auto* after = player.GetAllTaskStatusesForFarm("Villa");
    ASSERT_NE(after, nullptr);
    ASSERT_EQ(after->size(), before.size());
    EXPECT_EQ(after->front().FullName, before.front().FullName);
    EXPECT_EQ(game.saves, 0);
}

TEST(FarmTaskServices, WithoutAStorySceneATasksStoryIsLoggedAndCompletesAtOnce) {
    ComposedFarm game;
    const auto task = BoughtOpeningTask(game);
    ASSERT_NE(task, nullptr);
    // A scene that went away (its layer destroyed) counts as none.
    game.services->AttachStoryScene([]() -> Story::INovelController* { return nullptr; });
    auto completion = std::make_shared<CountingCompletion>();
    ASSERT_TRUE(game.services->Rules().RunTask(task, completion, "test"));
    // No one ends a story here, so the completion must already have come when RunTask returns.
    EXPECT_EQ(completion->count, 1);
    EXPECT_TRUE(game.Logged("No story scene plays " + task->groupName + "." + task->name));
    const Tillora::TaskStatus* status = game.profile.profile->LastTaskStatus();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isCompleted);
}

TEST(FarmTaskServices, ABuiltInCharacterLoadsByNameAfterTheStartUpDownloads) {
    ComposedFarm game;
    ASSERT_NE(game.services->Characters(), nullptr);
    game.services->StartCharacterDownloads(nullptr);
    auto load = game.services->Characters()->LoadCharacterAsync("otto", CancellationToken());
    // The load has to finish within these four frames; a loader that needs more update steps needs
    // a higher number here.
    game.Frames(4);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    ASSERT_NE(load.Result(), nullptr);
    EXPECT_EQ(load.Result()->CharacterData().name, "otto");
    auto unknown = game.services->Characters()->LoadCharacterAsync("nobody", CancellationToken());
    // An unknown name is finished without a single frame, and as a success with a null result, not
    // as a failure. Checking the task's state alone does not tell whether a character was found.
    ASSERT_TRUE(unknown.IsCompletedSuccessfully());
    EXPECT_EQ(unknown.Result(), nullptr);
}

TEST(FarmTaskServices, TheContentLimitComesFromTheDataSetOrIsTheDefault) {
    struct Case {
        const char* what;
        std::optional<std::string> text;
        std::string state;
    };
    // Read from the game's own configuration, so the first expected state below has to change
    // along with that file.
    const std::string builtIn =
        Engine::AssetFiles::Read(ResourcesDir / "configuration" / "vistara_content_availability.json");
    // The damaged text lacks its closing brace and is not valid JSON. It has to end in the same
    // default state as no data set at all, without an exception reaching the caller.
    for (const Case& c : {Case{"the built-in data set", builtIn, "Villa:2 (1) id:1"},
                          Case{"no data set", std::nullopt, "Villa:17 (3) id:-1"},
                          Case{"a damaged data set", std::string("{\"items\": 5"), "Villa:17 (3) id:-1"}}) {
        SCOPED_TRACE(c.what);
        ComposedFarm game;
        game.services->InitializeContentLimit(c.text);
        EXPECT_EQ(game.services->ContentLimit().ContentState().ToString(), c.state);
    }
}

} // namespace
