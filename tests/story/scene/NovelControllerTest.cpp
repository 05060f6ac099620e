/*
 * Runs short scripts through a NovelController in a simulated scene and checks what a player and a
 * caller would notice: the layer, the curtains, completions, events, log lines and analytics. A
 * test starts a script, which compiles into a program, then steps frames until a wait ends or a
 * completion counts up. The world holds the fakes that controller and test share, so settings go
 * in before the call that reads them and recordings are read after it. The ScriptManager tests
 * look up scripts by name and path, partly without a scene.
 */
#include "story/scene/SceneTestSupport.h"

#include "story/scene/commands/StoryCommands.h"

#include "platform/engine/Screen.h"

#include <gtest/gtest.h>

namespace Corvella::Story::Testing {
namespace {

// Records whether a program finished and how.
struct FinishProbe {
    // The handler captures this, so a probe has to stay where it was built; a copy or a moved
    // probe would leave the handler counting in the old one.
    explicit FinishProbe(NLangProgram& program)
        : subscription(
              program.Finished().Subscribe([this](NLangProgram&, const ProgramExecutionCompletedEventArgs& args) {
                  ++finishes;
                  cancelled = args.Cancelled;
              })) {}
    EventSubscription subscription;
    int finishes = 0;
    bool cancelled = false;
};

// A world past the curtains' first five frames.
struct ReadyWorld : SceneWorld {
    // Curtain requests made during the first five frames are held back. Starting after them lets
    // the tests read CurtainsEnabled right after RunScript, with no frame in between.
    ReadyWorld() { Frames(6); }
};

// A refused script still owes its caller an answer: the completion has run by the time RunScript
// returns false, and neither the layer nor the curtains were touched.
TEST(NovelController, AnEmptyScriptIsRefusedAndCompletesAtOnce) {
    ReadyWorld world;
    auto done = std::make_shared<CountingCompletion>();
    EXPECT_FALSE(world.novel->RunScript("", "nothing", true, done, false));
    EXPECT_EQ(done->count, 1);
    EXPECT_FALSE(world.novel->IsRunning());
    EXPECT_FALSE(world.layer->ActiveSelf());
    EXPECT_FALSE(world.novel->CurtainsEnabled());
}

TEST(NovelController, AScriptRunsOverTheLayerBehindCurtainsAndItsExitClosesIt) {
    ReadyWorld world;
    auto done = std::make_shared<CountingCompletion>();
    int started = 0;
    int finished = 0;
    // Both subscriptions come before RunScript, so an event raised inside that call is counted
    // too.
    auto s1 = world.novel->NLangProgramStarted().Subscribe([&] { ++started; });
    auto s2 = world.novel->NLangProgramFinished().Subscribe([&] {
        ++finished;
        EXPECT_EQ(done->count, 1); // the caller hears first
    });
    ASSERT_TRUE(world.novel->RunScript("@@wait 0.3", "story", true, done, false));
    EXPECT_TRUE(world.layer->ActiveSelf());
    EXPECT_TRUE(world.novel->CurtainsEnabled());
    // One script line gives two commands, because the program also gets an exit at its end; that
    // exit is what closes the layer later.
    EXPECT_TRUE(world.Logged("SCRIPT :: Program has 2 commands (compilation :"));
    world.Frames(2);
    // 1800 is the height SceneWorld::Build gives the top curtain, so with the curtains in it has
    // to be back at exactly that place. The two numbers must change together.
    EXPECT_FLOAT_EQ(world.curtainTop->GetTransform()->Position().y, 1800.0f);
    EXPECT_FLOAT_EQ(world.curtainTop->Alpha(), 1.0f);
    EXPECT_TRUE(world.FramesUntil([&] { return done->count == 1; }, 50));
    world.Frames(3);
    EXPECT_FALSE(world.layer->ActiveSelf());
    EXPECT_FALSE(world.novel->IsRunning());
    EXPECT_FALSE(world.novel->CurtainsEnabled());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    // The fake records each call, so this proves pinch-zoom was switched on once, at the end of
    // the story, and was not switched in any other way during the run.
    EXPECT_EQ(world.links->pinch->pinch, std::vector<bool>{true});
}

// The started and finished events belong to runs whose caller passed a completion. With a null one
// the program still runs and ends, but listeners hear nothing.
TEST(NovelController, ARunWithoutACompletionRaisesNeitherEvent) {
    ReadyWorld world;
    int events = 0;
    auto s1 = world.novel->NLangProgramStarted().Subscribe([&] { ++events; });
    auto s2 = world.novel->NLangProgramFinished().Subscribe([&] { ++events; });
    ASSERT_TRUE(world.novel->RunScript("@@wait 0.1", "quiet", true, nullptr, false));
    EXPECT_TRUE(world.FramesUntil([&] { return !world.novel->IsRunning(); }, 50));
    EXPECT_EQ(events, 0);
}

struct SkipCase {
    const char* what;
    bool storySkip;
    const char* script;
    bool curtains;
};

class CurtainsUnderStorySkip : public ::testing::TestWithParam<SkipCase> {};

TEST_P(CurtainsUnderStorySkip, ComeInOnlyWhenSomethingWillShow) {
    ReadyWorld world;
    // The flag has to be set before RunScript, since the choice about the curtains is already
    // visible when that call returns.
    world.profile.profile->SetShouldSkipStory(GetParam().storySkip);
    ASSERT_TRUE(world.novel->RunScript(GetParam().script, "s", true, nullptr, false));
    EXPECT_EQ(world.novel->CurtainsEnabled(), GetParam().curtains) << GetParam().what;
}

// With story skip on, a script brings the curtains in only if something in it still has to run. A
// spoken line or plain fades do not count, and even an explicit curtainson leaves them out, but
// adding a log command to the same spoken line brings them in.
INSTANTIATE_TEST_SUITE_P(
    Table, CurtainsUnderStorySkip,
    ::testing::Values(SkipCase{"a line, story skip off", false, "@mila say \"Hi\"", true},
                      SkipCase{"a line, story skip on", true, "@mila say \"Hi\"", false},
                      SkipCase{"only fades and curtains", true, "showall 0.5\n@@curtainson\nhideall 0.5", false},
                      SkipCase{"an analytics event still runs", true, "@mila say \"Hi\"\n@@log done", true}));

TEST(NovelController, ASecondRunStopsTheFirstWhichFinishesCancelledWhenTheSecondEnds) {
    ReadyWorld world;
    auto first = std::make_shared<CountingCompletion>();
    auto second = std::make_shared<CountingCompletion>();
    ASSERT_TRUE(world.novel->RunScript("@@wait 100", "first", true, first, false));
    // The handle is taken before the second run, because Program() answers with the newer program
    // from then on.
    const auto program1 = world.novel->Program();
    FinishProbe probe(*program1);
    world.Frames(2);
    ASSERT_TRUE(world.novel->RunScript("@@wait 0.5", "second", true, second, false));
    world.Frames(2);
    EXPECT_TRUE(world.layer->ActiveSelf());
    // Replacing a program does not complete it on the spot. The first caller is still waiting two
    // frames later and is answered by the time the second program completes, with the finish
    // marked as cancelled.
    EXPECT_EQ(first->count, 0);
    EXPECT_TRUE(world.FramesUntil([&] { return second->count == 1; }, 50));
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(probe.finishes, 1);
    EXPECT_TRUE(probe.cancelled);
    world.Frames(2);
    EXPECT_FALSE(world.layer->ActiveSelf());
    // Checked again after the layer has closed: the replaced program must not finish a second time
    // when the scene winds down.
    EXPECT_EQ(probe.finishes, 1);
}

// SoftExit takes the program that is leaving, and the controller acts on it only if that is the
// current one. A late exit of the first program would otherwise hide the layer the second is
// using; the same call with the current program does close it.
TEST(NovelController, AnExitOfAReplacedProgramLeavesTheNewLayerAlone) {
    ReadyWorld world;
    ASSERT_TRUE(world.novel->RunScript("@@wait 100", "first", true, nullptr, false));
    const auto program1 = world.novel->Program();
    ASSERT_TRUE(world.novel->RunScript("@@wait 100", "second", true, nullptr, false));
    world.novel->SoftExit(*program1);
    EXPECT_TRUE(world.novel->IsRunning());
    EXPECT_TRUE(world.layer->ActiveSelf());
    world.novel->SoftExit(*world.novel->Program());
    world.Frames(2);
    EXPECT_FALSE(world.layer->ActiveSelf());
}

TEST(NovelController, CurtainsAskedForInTheFirstFramesComeOnTheFifthKeepingTheLastRequest) {
    // A plain SceneWorld is used here because the test needs the first frames, which ReadyWorld
    // has already spent.
    SceneWorld world;
    world.novel->blackCurtainAnimDuration = 0.25f;
    auto out = std::make_shared<CountingCompletion>();
    auto in = std::make_shared<CountingCompletion>();
    world.novel->SetCurtains(false, out);
    world.novel->SetCurtains(true, in);
    // There is one pending request, not a queue: In replaces Out. The replaced request's
    // completion is dropped, which is why out->count is still 0 at the end.
    EXPECT_EQ(world.novel->PendingCurtains(), CurtainState::In);
    world.Frames(4);
    EXPECT_FALSE(world.novel->CurtainsEnabled());
    world.Frames(1);
    EXPECT_TRUE(world.novel->CurtainsEnabled());
    EXPECT_EQ(world.novel->FrameCount(), 6);
    EXPECT_EQ(in->count, 0); // still sliding
    world.Frames(3);
    EXPECT_EQ(in->count, 1);
    EXPECT_EQ(out->count, 0);
    // Asked again for where they are: at once.
    auto again = std::make_shared<CountingCompletion>();
    // No slide is needed when the curtains are already where they are asked to be, so the
    // completion runs inside the call and a caller need not wait a frame.
    world.novel->SetCurtains(true, again);
    EXPECT_EQ(again->count, 1);
}

TEST(NovelController, CurtainsGoOutAboveAndBelowTheScreen) {
    ReadyWorld world;
    std::vector<bool> actions;
    // The event is static and so shared by all controllers; it passes true for curtains coming in
    // and false for going out, in the order of the requests.
    auto s = NovelController::ShowCurtainsAction().Subscribe([&](bool in) { actions.push_back(in); });
    world.novel->SetCurtains(true, nullptr);
    world.Frames(3);
    auto out = std::make_shared<CountingCompletion>();
    world.novel->SetCurtains(false, out);
    world.Frames(3);
    EXPECT_EQ(out->count, 1);
    EXPECT_EQ(actions, (std::vector<bool>{true, false}));
    // Out means fully off the screen: the top curtain at or above the screen height, the bottom
    // one at or below zero. Bounds are checked rather than exact places, so the distance beyond
    // the edge may change.
    EXPECT_GE(world.curtainTop->GetTransform()->Position().y, 0.0f + static_cast<float>(Engine::Screen::Height()));
    EXPECT_LE(world.curtainBottom->GetTransform()->Position().y, 0.0f);
}

// A config text made of [segment,skips] pairs, the segments the player belongs to, and the number
// of skips that must come out.
struct ThresholdCase {
    const char* config;
    std::vector<std::int32_t> segments;
    std::int32_t expected;
};

class SkipThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(SkipThreshold, ComesFromTheFirstSegmentThePlayerIsIn) {
    SceneWorld world;
    world.remoteConfig["skips_per_segment_for_dialogue_skips"] = GetParam().config;
    world.segments = GetParam().segments;
    EXPECT_EQ(world.novel->GetSkipsCountToShowSkipDialogsInapp(), GetParam().expected) << GetParam().config;
}

// The first pair in the text whose segment the player is in wins: with [12,3][40,5] a player in
// both 12 and 40 gets 3. A pair that cannot be read is passed over, so [12,x][40,5] gives that
// player 5. With no usable match, or an empty text, the answer is 2.
INSTANTIATE_TEST_SUITE_P(
    Table, SkipThreshold,
    ::testing::Values(ThresholdCase{"", {12}, 2}, ThresholdCase{"[12,3][40,5]", {12}, 3},
                      ThresholdCase{"[12,3][40,5]", {40}, 5}, ThresholdCase{"[12,3][40,5]", {12, 40}, 3},
                      ThresholdCase{"[12,3][40,5]", {7}, 2}, ThresholdCase{"[12,x][40,5]", {12, 40}, 5},
                      ThresholdCase{"garbage", {12}, 2}, ThresholdCase{"[,,][12][a,b][99999999999,1]", {12}, 2}));

TEST(NovelController, TheSkipButtonSkipsTheStoryAndShowsTheInAppMessageAtTheSecondPressOnly) {
    ReadyWorld world;
    world.novel->SkipScript();
    // A press with no program running leaves no trace, neither in the press count nor in the
    // analytics. If it counted, the message below would come one press early.
    EXPECT_EQ(world.novel->SkipPresses(), 0); // nothing running
    EXPECT_TRUE(world.analytics->Events().empty());

    int skipped = 0;
    auto s = world.novel->ScriptSkipped().Subscribe([&] { ++skipped; });
    ASSERT_TRUE(world.novel->RunScript("@@wait 100", "long", true, nullptr, false));
    world.Frames(1);
    world.novel->SkipScript();
    EXPECT_TRUE(world.inAppMessages.empty());
    world.novel->SkipScript();
    // No remote config is set in this test, so the threshold is the default of 2. The message
    // comes when the count reaches it, not on every press from there on: the third press leaves
    // the list at one entry.
    EXPECT_EQ(world.inAppMessages, std::vector<std::int32_t>{12369});
    world.novel->SkipScript();
    EXPECT_EQ(world.inAppMessages.size(), 1u);
    EXPECT_EQ(skipped, 3);
    EXPECT_TRUE(world.novel->Program()->IsSkipping());
    // Each of the three presses asks for popups to be hidden and sends an analytics event, even
    // though the program is already skipping after the first.
    ASSERT_EQ(world.links->popups->hidden.size(), 3u);
    EXPECT_EQ(world.links->popups->hidden[0], std::make_pair(Popups::PopupID::single_choice, false));
    ASSERT_EQ(world.analytics->Events().size(), 3u);
    EXPECT_EQ(world.analytics->Events()[0].ToString(), "user_novel_skip(script_name=long)");
    // The fade runs on the story root's canvas group, the parent of the layer, and needs frames to
    // reach zero.
    world.Frames(6);
    EXPECT_FLOAT_EQ(world.root->GetComponent<Engine::UI::CanvasGroup>()->Alpha(), 0.0f);
}

TEST(NovelController, AStoryAfterASkippedOneShowsItsLayerAgain) {
    ReadyWorld world;
    auto* group = world.root->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_TRUE(world.novel->RunScript("@@wait 0.3", "skipped", true, nullptr, false));
    world.Frames(1);
    world.novel->SkipScript();
    ASSERT_TRUE(world.FramesUntil([&] { return !world.novel->IsRunning(); }, 50));
    // These extra frames let the skip's fade finish after the program has ended, so the next story
    // starts from a fully transparent root.
    world.Frames(40);
    ASSERT_FLOAT_EQ(group->Alpha(), 0.0f);

    ASSERT_TRUE(world.novel->RunScript("@@wait 100", "next", true, nullptr, false));
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // The effective alpha is what tells whether the layer can be seen: the layer could be active
    // and still invisible under a transparent root.
    EXPECT_GT(Engine::UI::CanvasGroup::EffectiveAlpha(*world.layer), 0.5f);
    world.Frames(40);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << "the skip's fade does not go on over the next story";
}

// The root can also be left transparent by a script's own hideall, with no skip involved. Starting
// the next story has to restore the alpha in that case as well.
TEST(NovelController, AStoryAfterOneThatEndedOnHideallShowsItsLayer) {
    ReadyWorld world;
    RegisterStoryCommands(*world.context, nullptr);
    auto* group = world.root->GetComponent<Engine::UI::CanvasGroup>();
    auto done = std::make_shared<CountingCompletion>();
    ASSERT_TRUE(world.novel->RunScript("showall 0.2\n@@wait 0.2\nhideall 0.3", "intro", true, done, false));
    ASSERT_TRUE(world.FramesUntil([&] { return done->count == 1; }, 50));
    world.Frames(10);
    ASSERT_FLOAT_EQ(group->Alpha(), 0.0f);

    ASSERT_TRUE(world.novel->RunScript("@@wait 100", "task", true, nullptr, false));
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_GT(Engine::UI::CanvasGroup::EffectiveAlpha(*world.layer), 0.5f) << "the task's story can be seen";
}

TEST(NovelController, ACommandThatFailsEndsTheStoryAsAnExitDoes) {
    ReadyWorld world;
    RegisterStoryCommands(*world.context, nullptr);
    world.links->popups->failing = true;
    auto done = std::make_shared<CountingCompletion>();
    bool cancelled = false;
    // The first wait delays the failure, which leaves time to subscribe to the program below. The
    // last wait would keep the story open far beyond the 50 frames if the failure did not end it.
    ASSERT_TRUE(world.novel->RunScript("@@wait 0.2\nmessage \"Hi\" \"Well done\" \"Thanks\"\n@@wait 100", "failing",
                                       true, done, false));
    auto finished = world.novel->Program()->Finished().Subscribe(
        [&](NLangProgram&, const ProgramExecutionCompletedEventArgs& args) { cancelled = args.Cancelled; });
    ASSERT_TRUE(world.FramesUntil([&] { return done->count == 1; }, 50));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(world.Logged("[SCRIPT ERROR] failing line 2: the command message failed"));
    EXPECT_FALSE(world.novel->IsRunning()) << "the scene leaves story mode";
    EXPECT_EQ(world.links->pinch->pinch, std::vector<bool>{true}) << "pinch-zoom is back";
    world.Frames(10);
    EXPECT_FALSE(world.novel->CurtainsEnabled());
    EXPECT_FALSE(world.layer->ActiveSelf());
}

// Here the next story starts one frame after the skip, with the fade still under way. Setting the
// alpha to 1 once would not be enough; the running fade must stop too, which the 40 frames show.
TEST(NovelController, AStoryStartedWhileASkipFadesOutShowsItsLayer) {
    ReadyWorld world;
    auto* group = world.root->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_TRUE(world.novel->RunScript("@@wait 100", "skipped", true, nullptr, false));
    world.Frames(1);
    world.novel->SkipScript();
    world.Frames(1);
    ASSERT_TRUE(world.novel->RunScript("@@wait 100", "next", true, nullptr, false));
    world.Frames(40);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST(NovelController, LoadScriptReplacesTheRunningProgram) {
    ReadyWorld world;
    world.WriteScript("Next", "@@wait 0.2");
    ASSERT_TRUE(world.novel->RunScript("@@wait 100", "first", true, nullptr, false));
    const auto program1 = world.novel->Program();
    auto done = std::make_shared<CountingCompletion>();
    // The program is replaced within this call and takes the path as its name, while the first one
    // is finished by the time the new one completes.
    world.novel->LoadScript("NovelScripts/Next", "NovelScripts/Next", false, done);
    EXPECT_NE(world.novel->Program(), program1);
    EXPECT_EQ(world.novel->Program()->Name(), "NovelScripts/Next");
    EXPECT_TRUE(world.FramesUntil([&] { return done->count == 1; }, 50));
    EXPECT_TRUE(program1->IsFinished());
}

// An empty script cannot take over, so the running program stays the current one and the new
// caller is completed at once. The cancel takes effect between commands: the 0.3 wait runs out,
// and the program ends instead of starting the wait of 100.
TEST(NovelController, LoadScriptWithCancelOfAnEmptyScriptEndsTheRunningOneAtItsNextFetch) {
    ReadyWorld world;
    world.WriteScript("Empty", "");
    ASSERT_TRUE(world.novel->RunScript("@@wait 0.3\n@@wait 100", "first", true, nullptr, false));
    const auto program1 = world.novel->Program();
    auto done = std::make_shared<CountingCompletion>();
    world.novel->LoadScript("NovelScripts/Empty", "NovelScripts/Empty", true, done);
    EXPECT_EQ(done->count, 1);
    EXPECT_EQ(world.novel->Program(), program1);
    EXPECT_TRUE(world.FramesUntil([&] { return program1->IsFinished(); }, 10));
}

struct MissingCase {
    const char* what;
    const char* name;
    const char* shown;
};

// The expected text is the name as it appears inside the generated confirm command, where it must
// stay within one quoted string on one line.
class MissingScripts : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingScripts, BecomeOneConfirmationNamingThem) {
    ReadyWorld world;
    const std::string text = world.novel->Scripts()->GetScriptContent(GetParam().name, GetParam().name, false);
    EXPECT_EQ(text, std::string("confirm \"Script resource not found ") + GetParam().shown + "\"") << GetParam().what;
    ASSERT_TRUE(world.novel->RunScriptByNameOrPath(GetParam().name, GetParam().name, nullptr, false));
    // The confirmation and the exit, nothing the name could add.
    EXPECT_EQ(world.novel->Program()->CommandCount(), 2) << GetParam().what;
    EXPECT_TRUE(world.Logged("Script info"));
}

// Quotes, backslashes and line breaks are taken out of the name and the rest is kept. In the
// second case the line breaks would otherwise turn the name into an addcoins command and a second
// confirm; joined up, it is plain text and the program still has two commands.
INSTANTIATE_TEST_SUITE_P(Table, MissingScripts,
                         ::testing::Values(MissingCase{"plain", "NovelScripts/Lost", "NovelScripts/Lost"},
                                           MissingCase{"quotes and a line break", "x\"\n@@addcoins 500\nconfirm \"y",
                                                       "x@@addcoins 500confirm y"},
                                           MissingCase{"backslashes", "a\\\" b", "a b"},
                                           MissingCase{"refused by the resource store", "../../etc/passwd",
                                                       "../../etc/passwd"}));

TEST(NovelController, AMissingScriptWithWarningsOffIsRefused) {
    ReadyWorld world;
    auto done = std::make_shared<CountingCompletion>();
    // The last argument turns the warnings off. The missing script then yields no confirmation to
    // run, so the call returns false and completes its caller as for an empty script.
    EXPECT_FALSE(world.novel->RunScriptByNameOrPath("Nowhere", "NovelScripts/Nowhere", done, true));
    EXPECT_EQ(done->count, 1);
}

TEST(NovelController, AScriptThatDoesNotCompileIsLoggedWithItsNameAndLineAndCompletes) {
    ReadyWorld world;
    ASSERT_TRUE(world.novel->RunScript("@@wait 100", "running", true, nullptr, false));
    const auto running = world.novel->Program();
    auto done = std::make_shared<CountingCompletion>();
    // The running program is stopped even though its replacement fails to compile, so the
    // controller ends up with no program at all. The first one is finished before the call
    // returns, without a frame being run.
    EXPECT_FALSE(world.novel->RunScript("@@wait 1\n@@popup show: yes", "broken", true, done, false));
    EXPECT_EQ(done->count, 1);
    EXPECT_TRUE(world.Logged("SCRIPT :: broken does not compile at line 2"));
    EXPECT_FALSE(world.novel->IsRunning());
    // The program it stopped is not left waiting.
    EXPECT_TRUE(running->IsFinished());
}

TEST(NovelController, TheStoryScriptsJoinInOrderAndSkipMissingOnes) {
    ReadyWorld world;
    auto done = std::make_shared<CountingCompletion>();
    const auto a = std::make_shared<const StoryScriptAsset>(StoryScriptAsset{"a", "@@wait 0.1"});
    const auto nameless = std::make_shared<const StoryScriptAsset>(StoryScriptAsset{"", "@@wait 50"});
    const auto b = std::make_shared<const StoryScriptAsset>(StoryScriptAsset{"b", "@@log b_done"});
    world.novel->RunScripts("Venice.fix", done, {a, nullptr, nameless, b});
    ASSERT_TRUE(world.novel->IsRunning());
    EXPECT_EQ(world.novel->Program()->Name(), "Venice.fix");
    // The three commands are the wait from a, the log from b and the exit. The null entry and the
    // asset without a name add nothing, although the latter has text; its wait of 50 would have
    // made four.
    EXPECT_EQ(world.novel->Program()->CommandCount(), 3);
    EXPECT_TRUE(world.Logged("Script is null or empty"));
    EXPECT_TRUE(world.FramesUntil([&] { return done->count == 1; }, 50));
}

struct InfoCase {
    const char* name;
    const char* path;
    const char* found;
};

class ScriptInfos : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ScriptInfos, MatchByNameIgnoringCaseOrByExactPath) {
    // GetScriptInfo searches just the scripts list, so neither a resource store nor a logger is
    // needed.
    ScriptManager manager(nullptr, nullptr);
    manager.scripts = {{"Intro", "NovelScripts/Intro"}, {"Tour", "NovelScripts/FarmTour"}};
    const auto info = manager.GetScriptInfo(GetParam().name, GetParam().path);
    EXPECT_EQ(info ? info->name : std::string("none"), GetParam().found);
}

// A path is compared exactly, so the lower-case one misses. A name ignores case but is not
// trimmed, so the trailing space in the last case prevents a match.
INSTANTIATE_TEST_SUITE_P(Table, ScriptInfos,
                         ::testing::Values(InfoCase{"intro", "", "Intro"},
                                           InfoCase{"other", "NovelScripts/FarmTour", "Tour"},
                                           InfoCase{"other", "novelscripts/farmtour", "none"},
                                           InfoCase{"INTRO ", "", "none"}));

TEST(ScriptManager, FindsAScriptUnderTheBasePath) {
    SceneWorld world;
    world.WriteScript("Base", "@@wait 1");
    ScriptManager manager(std::make_shared<const Engine::ResourceStore>(world.resources), nullptr);
    // The base path ends with a slash and the path asked for starts with one; the file must be
    // found all the same.
    manager.basePath = "NovelScripts/";
    EXPECT_EQ(manager.GetScriptContent("Base", "/Base", false), "@@wait 1");
}

} // namespace
} // namespace Corvella::Story::Testing

namespace Corvella::Story::Testing {
namespace {

// Exit(false) drops the program and nothing else. Whoever calls it takes over the layer and the
// curtains, which both stay as they were.
TEST(NovelController, AnExitWithoutAnimationLeavesTheLayerUpAndOnlyClearsTheProgram) {
    ReadyWorld world;
    ASSERT_TRUE(world.novel->RunScript("@@wait 100", "story", true, nullptr, false));
    world.novel->Exit(false);
    EXPECT_FALSE(world.novel->IsRunning());
    EXPECT_TRUE(world.layer->ActiveSelf());
    EXPECT_TRUE(world.novel->CurtainsEnabled());
}

// The check has to depend on a template parameter: a missing RunCommands then makes the concept
// false, where a direct call would stop the build.
template <typename T>
concept TakesConsoleCommands = requires(T& controller) {
    controller.RunCommands(std::string("@@wait 1"));
};

TEST(NovelController, TheDebugConsoleRunsCommandsOnlyInBuildsWithIt) {
    // This line is checked in both kinds of build, so the method must be absent without the
    // feature as well as present with it.
    EXPECT_EQ(TakesConsoleCommands<NovelController>, TILLORA_FEATURE_CHEATS == 1);
#if TILLORA_FEATURE_CHEATS
    ReadyWorld world;
    world.novel->RunCommands("@@wait 0.1");
    ASSERT_TRUE(world.novel->IsRunning());
    EXPECT_EQ(world.novel->Program()->Name(), "RunCommands");
#endif
}

} // namespace
} // namespace Corvella::Story::Testing
