// The stand-in tutorials: each tutorial's script run through the story runner, recorded as watched.

#include "app/StandInTutorialController.h"

#include "player/profile/ProfileTestSupport.h"
#include "story/INovelController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// The story runner: a run ends at once.
struct InstantNovel final : Story::INovelController {
    // Leaves no trace in runs or runScripts, so those hold only what came through RunScripts.
    void LoadScript(const std::string&, const std::string&, bool, std::shared_ptr<ICompletionAware> done) override {
        if (done) {
            done->SetCompleted();
        }
    }
    void SoftExit(const Story::NLangProgram&) override {}
    void RunScripts(const std::string& name, std::shared_ptr<ICompletionAware> done,
                    const std::vector<Story::StoryScriptRef>& scripts) override {
        runs.push_back(name);
        // A null script is recorded as an empty name, so each script keeps its place in the list.
        // Later runs append to the same list.
        for (const auto& script : scripts) {
            runScripts.push_back(script ? script->name : std::string());
        }
        if (done) {
            done->SetCompleted();
        }
    }
    std::vector<std::string> runs;
    std::vector<std::string> runScripts;
};

// The controller reaches the profile and the tutorial list through lambdas that capture this, so
// the fixture must stay where it was built. The controller is declared last and so destroyed
// first, while the profile, the story runner and the list are still alive.
struct Fixture {
    Fixture() {
        profile.profile->Initialize(profile.record);
        novel = std::make_shared<InstantNovel>();
        holder = std::make_shared<Story::TutorialDataHolder>();
        holder->tutorialsList.push_back({"FirstTutorial", Named("first.txt")});
        tutorials = std::make_unique<StandInTutorialController>(
            [this] { return profile.profile.get(); }, novel,
            [this]() -> std::shared_ptr<const Story::TutorialDataHolder> { return holder; }, nullptr);
    }
    Tillora::Testing::ProfileFixture profile;
    std::shared_ptr<InstantNovel> novel;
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
    // The refused call leaves the completion alone, so the count stays at 1. The forced call
    // below, with true as its third field, brings it to 2.
    EXPECT_EQ(done->count, 1);
    EXPECT_TRUE(f.tutorials->RunTutorial({"FirstTutorial", nullptr, true, done, false}));
    EXPECT_EQ(done->count, 2);
}

// Square is not in the fixture's list, so its script comes from the call itself. The watched mark
// goes by the tutorial's name, Square, and not by the script's, Square_pre.txt.
TEST(StandInTutorialController, AGivenScriptRunsUnderTheTutorialsName) {
    Fixture f;
    EXPECT_TRUE(f.tutorials->RunTutorial({"Square", Named("Square_pre.txt"), false, nullptr, false}));
    EXPECT_TRUE(f.profile.profile->DidUserWatchTutorial("Square"));
    EXPECT_EQ(f.novel->runScripts, std::vector<std::string>{"Square_pre.txt"});
}

TEST(StandInTutorialController, NeverRequiredAndSkippedOnes) {
    Fixture f;
    // The fixture's list holds FirstTutorial alone, so this name has no entry there.
    EXPECT_FALSE(f.tutorials->IsTutorialRequired("IslandWord"));
    f.tutorials->MarkTutorialCompleted("Harbor", false);
    EXPECT_FALSE(f.tutorials->IsTutorialRequired("Harbor"));
    auto done = std::make_shared<Ends>();
    // A false result does not always leave the completion waiting: a watched tutorial's refusal
    // does not touch it, but an empty name completes it, hence the count of 1.
    EXPECT_FALSE(f.tutorials->RunTutorial({"", nullptr, false, done, false})) << "an empty name only completes";
    EXPECT_EQ(done->count, 1);
    EXPECT_FALSE(f.tutorials->HasInGameTutorial("Tasks"));
}

} // namespace
