/*
 * Checks which story tutorial runs when one is asked for by name, and who hears about it. A table
 * sets up a world, asks for one tutorial and compares the result, the text handed to the story
 * scene and the number of completions. The tests after it cover the logged messages and the
 * recording of a finished tutorial, which sends its end event at most once.
 */
#include "TutorialTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Corvella::Story;
using namespace Corvella::Story::Testing;

namespace {

// The completions field counts the calls made by RunTutorial itself. A tutorial that really runs
// has 0 here, because its completion is handed on to the scene.
struct RunCase {
    const char* label;
    std::function<void(TutorialWorld&)> setup;
    std::string name;
    StoryScriptRef asset;
    bool force;
    bool expected;
    // The text the story scene was given; empty: nothing ran.
    std::string ranText;
    int completions;
};

// The three entries are a usable script, no script at all, and a script with an empty text. The
// last two are treated differently: the missing one returns true and completes at once, the blank
// one returns false and completes nothing.
std::vector<TutorialInfo> Listed() {
    return {{.name = "Intro", .script = Script("intro.txt", "listed intro")},
            {.name = "NoScript", .script = nullptr},
            {.name = "Blank", .script = Script("blank.txt", "")}};
}

const auto withList = [](TutorialWorld& w) { w.SetList(Listed()); };

class TutorialRunRules : public ::testing::TestWithParam<RunCase> {};

TEST_P(TutorialRunRules, DecideWhatRunsAndWhoIsTold) {
    const RunCase& c = GetParam();
    TutorialWorld world;
    // The NoList row has no setup, and calling an empty std::function would throw.
    if (c.setup) {
        c.setup(world);
    }
    auto completion = std::make_shared<CountingCompletion>();
    EXPECT_EQ(world.tutorials.RunTutorial(c.name, c.asset, c.force, completion, false), c.expected);
    if (c.ranText.empty()) {
        // Read for the NoStoryScene row as well, so the recording scene must exist even when
        // withNovel is false.
        EXPECT_TRUE(world.novel->runs.empty());
    } else {
        ASSERT_EQ(world.novel->runs.size(), 1u);
        EXPECT_EQ(world.novel->runs[0].name, c.name);
        ASSERT_EQ(world.novel->runs[0].scripts.size(), 1u);
        EXPECT_EQ(world.novel->runs[0].scripts[0]->text, c.ranText);
        // The scene tells the completion when the script ends.
        EXPECT_EQ(world.novel->runs[0].completion, completion);
    }
    EXPECT_EQ(completion->calls, c.completions);
}

// The same list with Intro already recorded as watched, so the force flag alone separates the two
// rows that use it.
const auto watched = [](TutorialWorld& w) {
    w.SetList(Listed());
    w.player->SetTutorialWatched("Intro", true);
};

// The listed script wins over the given one, which counts only for a name missing from the list.
// Without a list even a given script does not run. The result and the completion are independent:
// EmptyName returns false and completes once, ListedWithoutScript returns true and completes once,
// and a watched tutorial returns false and completes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, TutorialRunRules,
    ::testing::Values(RunCase{"Listed", withList, "Intro", nullptr, false, true, "listed intro", 0},
                      RunCase{"ListedBeatsTheGivenScript", withList, "Intro", Script("other.txt", "given"), false, true,
                              "listed intro", 0},
                      RunCase{"NotListedRunsTheGivenScript", withList, "Harbor", Script("harbor.txt", "given"), false,
                              true, "given", 0},
                      RunCase{"NotListedWithoutScript", withList, "Harbor", nullptr, false, false, "", 0},
                      RunCase{"NoList", nullptr, "Intro", Script("intro.txt", "given"), false, false, "", 0},
                      RunCase{"WatchedNotForced", watched, "Intro", nullptr, false, false, "", 0},
                      RunCase{"WatchedForced", watched, "Intro", nullptr, true, true, "listed intro", 0},
                      RunCase{"IslandWordIsNeverRequired", withList, "IslandWord", Script("island.txt", "given"), false,
                              false, "", 0},
                      RunCase{"ListedWithoutScriptCompletesAtOnce", withList, "NoScript", Script("x.txt", "given"),
                              false, true, "", 1},
                      RunCase{"EmptyScriptText", withList, "Blank", nullptr, false, false, "", 0},
                      RunCase{"EmptyName", withList, "", Script("x.txt", "given"), false, false, "", 1},
                      RunCase{"NoStoryScene",
                              [](TutorialWorld& w) {
                                  w.SetList(Listed());
                                  w.withNovel = false;
                              },
                              "Intro", nullptr, false, false, "", 0}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.label); });

TEST(TutorialController, AListedTutorialWithoutScriptLogsItsError) {
    TutorialWorld world;
    world.SetList(Listed());
    // The completion is null here, so a tutorial that completes at once must cope without one.
    world.tutorials.RunTutorial("NoScript", nullptr, false, nullptr, false);
    EXPECT_TRUE(world.Logged("Trying to run an empty tutorial. NoScript text file is missing or empty"));
}

// The silent call has to come first, because the log keeps its messages and the warning from the
// second call would spoil the first check. The count of 3 in the text is the size of the list.
TEST(TutorialController, ANameMissingFromTheListIsWarnedUnlessAskedNotTo) {
    TutorialWorld world;
    world.SetList(Listed());
    world.tutorials.RunTutorialIfExists("Harbor", nullptr);
    EXPECT_FALSE(world.Logged("tutorial info not found"));
    world.tutorials.RunTutorial("Harbor", nullptr, false, nullptr, false);
    EXPECT_TRUE(world.Logged("RunTutorial : tutorial info not found - Harbor 0 tutorial count = 3"));
}

// The first record decides. Intro is recorded as a run, so its end is sent and the repeat is
// ignored. Harbor is first recorded without a run, which uses up its one chance to report, yet it
// is no longer required either.
TEST(TutorialController, RecordingTwiceSendsTheEndOnceAndOnlyForARun) {
    TutorialWorld world;
    EXPECT_TRUE(world.tutorials.IsTutorialRequired("Intro"));
    world.tutorials.MarkTutorialCompleted("Intro", true);
    world.tutorials.MarkTutorialCompleted("Intro", true);
    // Recorded first without a run: a later run does not report it.
    world.tutorials.MarkTutorialCompleted("Harbor", false);
    world.tutorials.MarkTutorialCompleted("Harbor", true);
    EXPECT_EQ(world.ended, std::vector<std::string>{"Intro"});
    EXPECT_FALSE(world.tutorials.IsTutorialRequired("Intro"));
    EXPECT_FALSE(world.tutorials.IsTutorialRequired("Harbor"));
}

} // namespace
