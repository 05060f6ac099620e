/*
 * Checks that a sequencer plays a list of tutorial runs one after another and tells its last
 * completion when the list is through. The runs go through the real TutorialController into a fake
 * story scene, which keeps each run with its completion. A test ends a run by calling that
 * completion by hand, and this moves the sequencer on.
 */
#include "story/tutorials/TutorialSequencer.h"

#include "TutorialTestSupport.h"

#include <gtest/gtest.h>

using namespace Corvella::Story;
using namespace Corvella::Story::Testing;

namespace {

// Runs go to the tutorial controller, as the farm hands them on.
struct SequenceWorld : TutorialWorld {
    std::shared_ptr<CountingCompletion> last = std::make_shared<CountingCompletion>();

    std::shared_ptr<TutorialSequencer> Make(std::vector<TutorialExecProps> runs) {
        // The lambda holds a plain pointer to this world, so a sequencer must not start runs after
        // its world is gone.
        return std::make_shared<TutorialSequencer>(std::move(runs), last, [this](const TutorialExecProps& props) {
            return tutorials.RunTutorial(props.tutorial, props.path, props.force, props.completion, props.noWarn);
        });
    }
    std::vector<std::string> RunNames() const {
        std::vector<std::string> names;
        for (const auto& run : novel->runs) {
            names.push_back(run.name);
        }
        return names;
    }
    void EndRun(std::size_t index) {
        // Copied out first: completing a run can start the next one, which adds to runs and may
        // move the entry being used.
        auto completion = novel->runs.at(index).completion;
        completion->SetCompleted();
    }
};

// With force off, a tutorial the player has already watched does not start.
TutorialExecProps Step(const std::string& name, StoryScriptRef script = nullptr) {
    return {.tutorial = name, .path = std::move(script), .force = false, .completion = nullptr, .noWarn = true};
}

TEST(TutorialSequencer, RunsInOrderSkippingARunThatDoesNotStartThenTellsTheEndOnce) {
    SequenceWorld world;
    world.SetList({});
    // The second run has no script anywhere: it does not start and tells nobody.
    auto sequencer =
        world.Make({Step("Harbor", Script("harbor.txt")), Step("Missing"), Step("Square", Script("sq.txt"))});
    sequencer->Run();
    EXPECT_EQ(world.RunNames(), std::vector<std::string>{"Harbor"});
    // One end passes two entries here: Missing does not start, so Square follows within the same
    // call.
    world.EndRun(0);
    EXPECT_EQ(world.RunNames(), (std::vector<std::string>{"Harbor", "Square"}));
    EXPECT_EQ(world.last->calls, 0);
    world.EndRun(1);
    EXPECT_EQ(world.last->calls, 1);
    // A run's end told again moves nothing.
    world.EndRun(1);
    world.EndRun(0);
    EXPECT_EQ(world.novel->runs.size(), 2u);
    EXPECT_EQ(world.last->calls, 1);
}

// Unlike an unknown name, Empty is found in the list, but its script is null; the sequence has to
// go on all the same.
TEST(TutorialSequencer, AListedTutorialWithoutScriptDoesNotStopTheSequence) {
    SequenceWorld world;
    world.SetList({{.name = "Empty", .script = nullptr}});
    auto sequencer = world.Make({Step("Empty"), Step("Square", Script("sq.txt"))});
    sequencer->Run();
    EXPECT_EQ(world.RunNames(), std::vector<std::string>{"Square"});
    world.EndRun(0);
    EXPECT_EQ(world.last->calls, 1);
}

TEST(TutorialSequencer, AnEmptyListOrOneWhoseRunsAreAllSeenEndsAtOnce) {
    SequenceWorld world;
    world.SetList({});
    world.Make({})->Run();
    EXPECT_EQ(world.last->calls, 1);
    // A watched tutorial does not start, so there is no run to wait for and the end is told within
    // Run itself.
    world.player->SetTutorialWatched("Harbor", true);
    world.Make({Step("Harbor", Script("harbor.txt"))})->Run();
    EXPECT_EQ(world.last->calls, 2);
    EXPECT_TRUE(world.novel->runs.empty());
}

TEST(TutorialSequencer, CompletingAllTellsTheEndOnceAndARunAgainWithoutResetKeepsIt) {
    SequenceWorld world;
    world.SetList({});
    auto sequencer = world.Make({Step("Harbor", Script("harbor.txt"))});
    sequencer->CompleteAll();
    sequencer->CompleteAll();
    EXPECT_EQ(world.last->calls, 1);
    // Without a reset the run still plays, but the sequence counts as ended, so its end does not
    // reach last again.
    sequencer->Run(false);
    world.EndRun(0);
    EXPECT_EQ(world.last->calls, 1);
    // A new run started over replaces the old one: the old run's end moves nothing.
    sequencer->Run();
    // The second Run makes run 1 stale. Three runs are kept by now: 0 from Run(false), then 1 and
    // 2.
    sequencer->Run();
    world.EndRun(1);
    EXPECT_EQ(world.novel->runs.size(), 3u);
    EXPECT_EQ(world.last->calls, 1);
    world.EndRun(2);
    EXPECT_EQ(world.last->calls, 2);
}

TEST(TutorialSequencer, AWaitingRunKeepsTheSequencerAliveAndNothingElse) {
    SequenceWorld world;
    world.SetList({});
    std::weak_ptr<TutorialSequencer> weak;
    {
        auto sequencer = world.Make({Step("Harbor", Script("harbor.txt"))});
        weak = sequencer;
        sequencer->Run();
    }
    ASSERT_FALSE(weak.expired());
    world.EndRun(0);
    // Drops the kept completions, the only owners left; any other owner would keep the weak
    // pointer alive.
    world.novel->runs.clear();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(world.last->calls, 1);
}

} // namespace
