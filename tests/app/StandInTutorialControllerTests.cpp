// The stand-in tutorials (each tutorial's script run through the story stand-in, recorded as watched) and the
// story stand-in's end of a task run through the farm's prepared task.

#include "app/StandInNovelController.h"
#include "app/StandInTutorialController.h"

#include "player/profile/ProfileTestSupport.h"
#include "story/NLangContext.h"

#include "framework/logging/NullLogger.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::App;

namespace {

// Counts the ends it is told of.
struct Ends final : ICompletionAware {
    void SetCompleted() override { ++count; }
    int count = 0;
};

// An empty script of that name.
Story::StoryScriptRef Named(const std::string& name) {
    auto script = std::make_shared<Story::StoryScriptAsset>();
    script->name = name;
    return script;
}

struct Fixture {
    Fixture() {
        profile.profile->Initialize(profile.record);
        Story::NLangContextOptions options;
        options.Logger = Logging::NullLogger::Instance();
        novel = std::make_shared<StandInNovelController>(std::make_shared<Story::NLangContext>(std::move(options)),
                                                         nullptr);
        holder = std::make_shared<Story::TutorialDataHolder>();
        holder->tutorialsList.push_back({"FirstTutorial", Named("first.txt")});
        tutorials = std::make_unique<StandInTutorialController>(
            [this] { return profile.profile.get(); }, novel,
            [this]() -> std::shared_ptr<const Story::TutorialDataHolder> { return holder; }, nullptr);
    }
    Tillora::Testing::ProfileFixture profile;
    std::shared_ptr<StandInNovelController> novel;
    std::shared_ptr<Story::TutorialDataHolder> holder;
    std::unique_ptr<StandInTutorialController> tutorials;
};

TEST(StandInTutorialController, RunsTheFarmsTutorialOnceAndRecordsItWatched) {
    Fixture f;
    auto done = std::make_shared<Ends>();
    ASSERT_TRUE(f.tutorials->IsTutorialRequired("FirstTutorial"));
    EXPECT_TRUE(f.tutorials->RunTutorial({"FirstTutorial", nullptr, false, done, false}));
    EXPECT_EQ(done->count, 1);
    EXPECT_TRUE(f.profile.profile->DidUserWatchTutorial("FirstTutorial"));
    EXPECT_FALSE(f.tutorials->IsTutorialRequired("FirstTutorial"));
    // Seen: it does not run again unless forced.
    EXPECT_FALSE(f.tutorials->RunTutorial({"FirstTutorial", nullptr, false, done, false}));
    EXPECT_EQ(done->count, 1);
    EXPECT_TRUE(f.tutorials->RunTutorial({"FirstTutorial", nullptr, true, done, false}));
    EXPECT_EQ(done->count, 2);
}

TEST(StandInTutorialController, AGivenScriptRunsUnderTheTutorialsName) {
    Fixture f;
    EXPECT_TRUE(f.tutorials->RunTutorial({"Square", Named("Square_pre.txt"), false, nullptr, false}));
    EXPECT_TRUE(f.profile.profile->DidUserWatchTutorial("Square"));
    EXPECT_TRUE(f.novel->LastRunCompiled());
}

TEST(StandInTutorialController, NeverRequiredAndSkippedOnes) {
    Fixture f;
    EXPECT_FALSE(f.tutorials->IsTutorialRequired("IslandWord"));
    f.tutorials->MarkTutorialCompleted("Harbor", false);
    EXPECT_FALSE(f.tutorials->IsTutorialRequired("Harbor"));
    auto done = std::make_shared<Ends>();
    EXPECT_FALSE(f.tutorials->RunTutorial({"", nullptr, false, done, false})) << "an empty name only completes";
    EXPECT_EQ(done->count, 1);
    EXPECT_FALSE(f.tutorials->HasInGameTutorial("Tasks"));
}

TEST(StandInNovelTaskRuns, ATaskRunEndsThroughThePreparedTask) {
    Fixture f;
    std::vector<std::string> prepared;
    std::shared_ptr<ICompletionAware> held;
    f.novel->SetPreparedTaskRunner([&](const std::string& task, std::shared_ptr<ICompletionAware> completion) {
        if (task != "fix_benches") {
            return false;
        }
        prepared.push_back(task);
        held = std::move(completion);
        return true;
    });
    auto done = std::make_shared<Ends>();
    f.novel->RunScripts("Square.fix_benches", done, {Named("fix_benches_pre.txt")});
    EXPECT_EQ(prepared, std::vector<std::string>{"fix_benches"});
    EXPECT_EQ(done->count, 0) << "the task's animation ends the run";
    held->SetCompleted();
    EXPECT_EQ(done->count, 1);
    // Runs that are not a known task's complete at once.
    f.novel->RunScripts("batch_100.txt", done, {Named("batch_100.txt")});
    EXPECT_EQ(done->count, 2);
}

} // namespace
