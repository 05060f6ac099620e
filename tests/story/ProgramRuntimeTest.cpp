// The run loop on the engine's frame scheduler, with the frames stepped by the test on a manual clock.

#include "story/StoryTestSupport.h"

#include "story/AsyncCommand.h"
#include "story/CallFunctionCommand.h"
#include "story/ExitCommand.h"
#include "story/GotoCommand.h"
#include "story/LabelCommand.h"
#include "story/WaitCommand.h"

#include "player/profile/Player.h"

namespace Corvella::Story::Testing {
namespace {

struct RunRecord {
    int started = 0;
    std::vector<bool> finished;
    EventSubscription startedSubscription;
    EventSubscription finishedSubscription;

    explicit RunRecord(NLangProgram& program) {
        startedSubscription = program.ExecutionStartedEvent().Subscribe([this] { ++started; });
        finishedSubscription =
            program.Finished().Subscribe([this](NLangProgram&, const ProgramExecutionCompletedEventArgs& args) {
                finished.push_back(args.Cancelled);
            });
    }
};

std::shared_ptr<ProbeCommand> Probe(std::string name, bool wait = false, float delay = 0.0f, bool skippable = false,
                                    bool storySkippable = false) {
    return std::make_shared<ProbeCommand>(std::move(name), wait, delay, skippable, storySkippable);
}

std::vector<std::int64_t> Frames(const ProbeCommand& probe) {
    std::vector<std::int64_t> frames;
    for (const auto& e : probe.executions) {
        frames.push_back(e.frame);
    }
    return frames;
}

TEST(ProgramRuntime, AnEmptyProgramStartsAndFinishesOnItsFirstResume) {
    StoryWorld world;
    const auto program = world.Program({});
    RunRecord run(*program);
    world.Start(program);
    EXPECT_EQ(run.started, 1);
    EXPECT_EQ(run.finished, std::vector<bool>{false});
    EXPECT_FALSE(program->IsRunning());
    EXPECT_EQ(program->Environment(), nullptr);
}

TEST(ProgramRuntime, APlainCommandTakesOneFrame) {
    StoryWorld world;
    auto a = Probe("a");
    auto b = Probe("b");
    auto c = Probe("c");
    const auto program = world.Program({a, b, c});
    RunRecord run(*program);
    const std::int64_t start = world.runtime.FrameCount();
    world.Start(program);
    world.Frames(2);
    EXPECT_TRUE(run.finished.empty());
    world.Frames(1);
    EXPECT_EQ(Frames(*a), std::vector<std::int64_t>{start});
    EXPECT_EQ(Frames(*b), std::vector<std::int64_t>{start + 1});
    EXPECT_EQ(Frames(*c), std::vector<std::int64_t>{start + 2});
    EXPECT_EQ(run.finished, std::vector<bool>{false});
    // Each received the command after it, the last one none.
    EXPECT_EQ(a->executions[0].args, 1u);
    EXPECT_EQ(a->NextCommand(), b.get());
    EXPECT_EQ(c->NextCommand(), nullptr);
}

TEST(ProgramRuntime, ACommandThatWaitsIsPolledOncePerFrameAndADelayIsWaitedAfterIt) {
    StoryWorld world;
    auto waiting = Probe("waiting", true);
    auto selfCompleting = Probe("self", true);
    selfCompleting->completeAtOnce = true;
    auto delayed = Probe("delayed", false, 0.5f);
    auto last = Probe("last");
    const auto program = world.Program({waiting, selfCompleting, delayed, last});
    world.Start(program);
    world.Frames(5);
    EXPECT_TRUE(selfCompleting->executions.empty());
    waiting->SetCompleted();
    world.Frames(1);
    // The self-completing one is not awaited beyond its frame.
    world.Frames(1);
    ASSERT_EQ(selfCompleting->executions.size(), 1u);
    ASSERT_EQ(delayed->executions.size(), 1u);
    const std::int64_t delayedAt = delayed->executions[0].frame;
    world.RunToEnd(program, 100, 0.1f);
    // One frame for the command, then half a second.
    ASSERT_EQ(last->executions.size(), 1u);
    EXPECT_GE(last->executions[0].frame - delayedAt, 5);
    EXPECT_LE(last->executions[0].frame - delayedAt, 7);
}

TEST(ProgramRuntime, StorySkipDropsStorySkippableCommandsWhileSkipModeRunsSkipForms) {
    struct Case {
        bool storySkip;
        bool skipMode;
        // How each probe ran: story-skippable and skippable; only skippable; neither.
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{false, false, {"run", "run", "run"}}, Case{true, false, {"", "run", "run"}},
                          Case{false, true, {"skip", "skip", "run"}}, Case{true, true, {"", "skip", "run"}}}) {
        StoryWorld world;
        world.Player().SetShouldSkipStory(c.storySkip);
        // The lead holds the script while skip mode is turned on.
        auto lead = Probe("lead", true);
        auto both = Probe("both", true, 0, true, true);
        both->completeAtOnce = true;
        auto skippable = Probe("skippable", true, 0, true, false);
        skippable->completeAtOnce = true;
        auto neither = Probe("neither");
        const auto program = world.Program({lead, both, skippable, neither});
        world.Start(program);
        if (c.skipMode) {
            program->SetSkip();
            EXPECT_FALSE(lead->IsCompleted());
        }
        lead->SetCompleted();
        world.Frames(6);
        std::vector<std::string> seen;
        for (const auto* probe : {both.get(), skippable.get(), neither.get()}) {
            seen.push_back(probe->executions.empty() ? "" : probe->executions.back().skipMode ? "skip" : "run");
        }
        EXPECT_EQ(seen, c.expected) << c.storySkip << c.skipMode;
        if (c.skipMode) {
            // Skip forms cost no frame: they and the next command run in one resume.
            EXPECT_EQ(skippable->executions.back().frame, neither->executions.back().frame);
        }
        EXPECT_TRUE(program->IsFinished());
    }
}

TEST(ProgramRuntime, SkipModeLeavesAWaitingPopupWaiting) {
    StoryWorld world;
    auto popup = Probe("confirmation-popup", true, 0, true, true);
    popup->popup = true;
    auto line = Probe("say", true, 0, true, true);
    auto after = Probe("after");
    const auto program = world.Program({popup, line, after});
    world.Start(program);
    world.Frames(2);
    program->SetSkip();
    world.Frames(3);
    EXPECT_FALSE(popup->IsCompleted());
    EXPECT_TRUE(line->executions.empty());
    popup->SetCompleted();
    world.Frames(3);
    // Then the line is run in skip mode and the command that is not skippable normally.
    ASSERT_EQ(line->executions.size(), 1u);
    EXPECT_TRUE(line->executions[0].skipMode);
    ASSERT_EQ(after->executions.size(), 1u);
    EXPECT_FALSE(after->executions[0].skipMode);
}

TEST(ProgramRuntime, SkipModeEndsTheWaitOfAnySkippableCommandAtOnce) {
    StoryWorld world;
    auto waitingLine = Probe("say", true, 0, true, true);
    auto next = Probe("next");
    const auto program = world.Program({waitingLine, next});
    world.Start(program);
    world.Frames(3);
    EXPECT_TRUE(next->executions.empty());
    program->SetSkip();
    EXPECT_TRUE(waitingLine->IsCompleted());
    world.Frames(2);
    EXPECT_EQ(next->executions.size(), 1u);
}

TEST(ProgramRuntime, AsyncSkipsTheWaitOfExactlyOneFollowingCommand) {
    StoryWorld world;
    auto cameraMove = Probe("camlocation", true, 2.0f);
    auto line = Probe("say", true);
    auto tail = Probe("tail");
    const auto program = world.Program({std::make_shared<AsyncCommand>(), cameraMove, line, tail});
    world.Start(program);
    world.Frames(4);
    // The camera move did not hold the script; the line does.
    ASSERT_EQ(cameraMove->executions.size(), 1u);
    ASSERT_EQ(line->executions.size(), 1u);
    EXPECT_EQ(line->executions[0].frame, cameraMove->executions[0].frame + 1);
    world.Frames(5);
    EXPECT_TRUE(tail->executions.empty());
    line->SetCompleted();
    world.Frames(2);
    EXPECT_EQ(tail->executions.size(), 1u);
}

TEST(ProgramRuntime, AsyncMadeNonSkippableMakesTheNextCommandNonSkippable) {
    StoryWorld world;
    auto async = std::make_shared<AsyncCommand>();
    async->SetSkippable(false);
    auto move = Probe("camlocation", true, 0, true, true);
    const auto program = world.Program({async, move});
    world.Start(program);
    world.Frames(3);
    EXPECT_FALSE(move->Skippable());
}

TEST(ProgramRuntime, AJumpForwardRunsTheCommandAfterItsLabel) {
    StoryWorld world;
    auto skipped = Probe("skipped");
    auto target = Probe("target");
    auto tail = Probe("tail");
    const auto program = world.Program(
        {std::make_shared<GotoCommand>("later"), skipped, std::make_shared<LabelCommand>("later:"), target, tail});
    RunRecord run(*program);
    world.StartAndRunToEnd(program);
    EXPECT_TRUE(skipped->executions.empty());
    EXPECT_EQ(target->executions.size(), 1u);
    EXPECT_EQ(tail->executions.size(), 1u);
    EXPECT_EQ(run.finished, std::vector<bool>{false});
}

TEST(ProgramRuntime, AJumpOnAPlayerVariableGoesToTheLabelItHolds) {
    StoryWorld world;
    world.Player().SetVarSafe("answer", "\"yes\"");
    auto no = Probe("no");
    auto yes = Probe("yes");
    const auto program = world.Program({std::make_shared<GotoCommand>("$answer"), std::make_shared<LabelCommand>("no:"),
                                        no, std::make_shared<LabelCommand>("yes:"), yes});
    world.StartAndRunToEnd(program);
    EXPECT_TRUE(no->executions.empty());
    EXPECT_EQ(yes->executions.size(), 1u);
}

TEST(ProgramRuntime, ALabelTheForwardSearchDoesNotFindEndsTheProgramThroughAnExit) {
    struct Case {
        const char* what;
        CommandList (*commands)(std::shared_ptr<ProbeCommand> other);
        const char* label;
    };
    const Case cases[] = {
        {"a jump backward",
         [](std::shared_ptr<ProbeCommand> other) -> CommandList {
             return {std::make_shared<LabelCommand>("top:"), std::make_shared<LabelCommand>("other:"), other,
                     std::make_shared<GotoCommand>("top")};
         },
         "top"},
        {"a missing label variable",
         [](std::shared_ptr<ProbeCommand> other) -> CommandList {
             return {std::make_shared<GotoCommand>("$nothing"), std::make_shared<LabelCommand>("other:"), other};
         },
         ""},
        {"a label that ends the list",
         [](std::shared_ptr<ProbeCommand> other) -> CommandList {
             return {std::make_shared<GotoCommand>("end"), std::make_shared<LabelCommand>("other:"), other,
                     std::make_shared<LabelCommand>("end:")};
         },
         "end"},
    };
    for (const Case& c : cases) {
        StoryWorld world;
        auto other = Probe("other");
        const auto program = world.Program(c.commands(other));
        RunRecord run(*program);
        world.StartAndRunToEnd(program, 50);
        EXPECT_EQ(run.finished, std::vector<bool>{true}) << c.what;
        // Only what ran before the jump: no command after an unrelated label.
        EXPECT_LE(other->executions.size(), 1u) << c.what;
        EXPECT_EQ(program->CommandCount(), static_cast<std::int32_t>(c.commands(other).size())) << c.what;
        EXPECT_TRUE(world.Logged("[SCRIPT ERROR] Label \"" + std::string(c.label) + "\" was not found")) << c.what;
        EXPECT_EQ(world.links->novel->softExits, std::vector<const NLangProgram*>{program.get()}) << c.what;
    }
}

TEST(ProgramRuntime, ACommandThatThrowsFinishesTheProgramCancelledAndLogsWhere) {
    StoryWorld world;
    auto failing = Probe("say");
    failing->throwOnExecute = true;
    failing->SetLineNo(7);
    auto after = Probe("after");
    const auto program = world.Program({failing, after});
    program->SetName("Chapter1");
    RunRecord run(*program);
    world.Start(program);
    world.Frames(3);
    EXPECT_EQ(run.finished, std::vector<bool>{true});
    EXPECT_TRUE(after->executions.empty());
    EXPECT_FALSE(program->IsRunning());
    EXPECT_TRUE(world.Logged("[SCRIPT ERROR] Chapter1 line 7: the command say failed"));
}

TEST(ProgramRuntime, FinishRaisesFinishedOnce) {
    StoryWorld world;
    const auto program = world.Program({Probe("waits", true)});
    RunRecord run(*program);
    world.Start(program);
    program->Finish();
    program->Finish();
    world.Frames(3);
    EXPECT_EQ(run.finished, std::vector<bool>{false});
    // Started again, a finished program finishes at its first fetch: the position is never reset.
    world.Start(program);
    EXPECT_EQ(run.started, 2);
    EXPECT_EQ(run.finished.size(), 2u);
}

TEST(ProgramRuntime, AFunctionRunsInItsOwnEnvironmentWithMissingArgumentsBoundToNone) {
    StoryWorld world;
    auto body = Probe("body");
    NLangEnv::VarMap seen;
    std::shared_ptr<NLangProgram> running;
    body->onExecute = [&](NLangEnv& env) {
        seen = env.Vars();
        running = env.Application();
    };
    auto function = std::make_shared<NLangFunction>();
    function->name = "pair";
    function->paramNames = {"first", "second"};
    function->commands->push_back(body);
    world.context->KnownFunctions()["pair"] = function;
    auto after = Probe("after");
    const auto program =
        world.Program({std::make_shared<CallFunctionCommand>("pair", CallFunctionCommand::Arguments{"1"}), after});
    RunRecord run(*program);
    world.StartAndRunToEnd(program);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.find("first")->second, std::optional<std::string>("1"));
    EXPECT_EQ(seen.find("second")->second, std::nullopt);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->Name(), "func_pair");
    EXPECT_NE(running, program);
    EXPECT_EQ(after->executions.size(), 1u);
    EXPECT_EQ(run.finished, std::vector<bool>{false});
}

TEST(ProgramRuntime, ASkipReachesTheFunctionTheStoryIsInAndTheFunctionsItCallsLater) {
    struct Case {
        const char* what;
        // Skip is pressed while the first call's line waits; else before the first call.
        bool duringTheCall;
    };
    for (const Case c : {Case{"pressed on a line of the function", true}, Case{"pressed before the call", false}}) {
        SCOPED_TRACE(c.what);
        StoryWorld world;
        auto lead = Probe("lead", true, 0, true, true);
        auto line = Probe("say", true, 0, true, true);
        auto function = std::make_shared<NLangFunction>();
        function->name = "greet";
        function->commands->push_back(line);
        world.context->KnownFunctions()["greet"] = function;
        auto after = Probe("after", true, 0, true, true);
        const auto program =
            world.Program({lead, std::make_shared<CallFunctionCommand>("greet", CallFunctionCommand::Arguments{}),
                           std::make_shared<CallFunctionCommand>("greet", CallFunctionCommand::Arguments{}), after});
        world.Start(program);
        world.Frames(2);
        if (!c.duringTheCall) {
            program->SetSkip();
        } else {
            lead->SetCompleted();
            world.Frames(3);
            ASSERT_EQ(line->executions.size(), 1u) << "the function's line waits for a tap";
            program->SetSkip();
        }
        world.Frames(6);
        EXPECT_TRUE(program->IsFinished()) << "no line of the skipped story waits";
        ASSERT_EQ(line->executions.size(), 2u);
        EXPECT_EQ(line->executions.back().skipMode, true);
        ASSERT_EQ(after->executions.size(), 1u);
        EXPECT_TRUE(after->executions[0].skipMode);
    }
}

TEST(ProgramRuntime, AnExitInsideAFunctionEndsOnlyTheFunctionsRun) {
    StoryWorld world;
    auto skippedInFunction = Probe("skipped");
    auto function = std::make_shared<NLangFunction>();
    function->name = "leave";
    function->commands->push_back(std::make_shared<ExitCommand>());
    function->commands->push_back(skippedInFunction);
    world.context->KnownFunctions()["leave"] = function;
    auto after = Probe("after");
    const auto program =
        world.Program({std::make_shared<CallFunctionCommand>("leave", CallFunctionCommand::Arguments{}), after});
    RunRecord run(*program);
    world.StartAndRunToEnd(program);
    EXPECT_TRUE(skippedInFunction->executions.empty());
    EXPECT_EQ(after->executions.size(), 1u);
    EXPECT_EQ(run.finished, std::vector<bool>{false});
}

TEST(ProgramRuntime, AFunctionThatCallsItselfWithoutEndStopsAtTheDepthLimit) {
    StoryWorld world;
    const auto program = world.Compile("function again\ncall again\n@@endf\ncall again\n$after = yes");
    world.StartAndRunToEnd(program, 1000);
    EXPECT_TRUE(program->IsFinished());
    // Only the innermost run failed, with the reason; each caller went on after its call.
    std::vector<std::string> failures;
    for (const auto& entry : world.logs->Entries()) {
        if (entry.Message.starts_with("[SCRIPT ERROR]")) {
            failures.push_back(entry.Message);
            ASSERT_TRUE(entry.Exception);
            try {
                std::rethrow_exception(entry.Exception);
            } catch (const std::exception& error) {
                EXPECT_NE(std::string_view(error.what()).find("nests deeper than 64 function calls"),
                          std::string_view::npos);
            }
        }
    }
    EXPECT_EQ(failures,
              std::vector<std::string>{"[SCRIPT ERROR] func_again line 2: the command callf failed: callagain"});
    EXPECT_EQ(world.Player().GetVar("after"), "yes");
}

TEST(ProgramRuntime, AFunctionThatCallsItselfTwiceEndsInTimeLinearInTheDepth) {
    StoryWorld world;
    // Without the refusal of later calls this is 2^64 calls in one frame.
    const auto program =
        world.Compile("function again\ncall again\ncall again\n@@endf\ncall again\ncall again\n$after = yes");
    world.StartAndRunToEnd(program, 1000);
    EXPECT_TRUE(program->IsFinished());
    std::size_t failures = 0;
    for (const auto& entry : world.logs->Entries()) {
        failures += entry.Message.starts_with("[SCRIPT ERROR]") ? 1 : 0;
    }
    // The deepest call, then the second call of each of the 63 levels above it, then the run's own second
    // call, whose refusal ends the run.
    EXPECT_EQ(failures, 65u);
    EXPECT_EQ(world.Player().GetVar("after"), "");
}

TEST(ProgramRuntime, ACallOfAnUnknownFunctionIsLoggedAndTheScriptGoesOn) {
    StoryWorld world;
    auto after = Probe("after");
    const auto program =
        world.Program({std::make_shared<CallFunctionCommand>("ghost", CallFunctionCommand::Arguments{}), after});
    world.StartAndRunToEnd(program);
    EXPECT_TRUE(world.Logged("No such function ghost"));
    EXPECT_EQ(after->executions.size(), 1u);
}

TEST(ProgramRuntime, StoppingTheRoutineMidFunctionReleasesBothRuns) {
    StoryWorld world;
    auto waiting = Probe("waits", true);
    auto function = std::make_shared<NLangFunction>();
    function->name = "hold";
    function->commands->push_back(waiting);
    world.context->KnownFunctions()["hold"] = function;
    const auto program =
        world.Program({std::make_shared<CallFunctionCommand>("hold", CallFunctionCommand::Arguments{})});
    const auto routine = world.Start(program);
    world.Frames(3);
    ASSERT_EQ(waiting->executions.size(), 1u);
    world.host->StopCoroutine(routine);
    world.Frames(1);
    // The abandoned program raises nothing; the nested run's frame is gone with the outer one.
    EXPECT_FALSE(program->IsFinished());
    EXPECT_EQ(world.runtime.Routines().RunningCount(), 0u);
}

TEST(ProgramRuntime, HasNonSkippableCommandsIgnoresCurtainsFadesExitAndPinch) {
    StoryWorld world;
    EXPECT_FALSE(world.Compile("showall\n@@hidecurtains\n@@pinchon\nhideall\n@mila say \"x\"\n@@exit")
                     ->HasNonSkippableCommands());
    EXPECT_TRUE(world.Compile("showall\n@@addcoins 5")->HasNonSkippableCommands());
    EXPECT_TRUE(world.Compile("@@wait noskip")->HasNonSkippableCommands() == false);
}

} // namespace
} // namespace Corvella::Story::Testing
