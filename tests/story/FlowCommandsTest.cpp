// The flow and control commands as scripts use them, run on the frame clock against the fakes.

#include "story/StoryTestSupport.h"

#include "story/AssignVarCommand.h"
#include "story/GotoCommand.h"
#include "story/LabelCommand.h"

#include "player/profile/Player.h"

namespace Corvella::Story::Testing {
namespace {

TEST(FlowCommands, AChoiceStoredInAVariableSelectsTheBranch) {
    for (const char* answer : {"stay", "leave"}) {
        StoryWorld world;
        world.Player().SetVarSafe("choice", answer);
        const auto program = world.Compile("goto $choice\n"
                                           "stay:\n$result = stayed\ngoto done\n"
                                           "leave:\n$result = \"left\"\n"
                                           "done:\n@@log end");
        world.StartAndRunToEnd(program);
        EXPECT_EQ(world.Player().GetVar("result"), std::string(answer) == "stay" ? "stayed" : "left");
    }
}

TEST(FlowCommands, AJumpLabelInQuotesMatchesTheLabelWithout) {
    StoryWorld world;
    world.Player().SetVarSafe("where", "\"end\"");
    const auto program = world.Compile("goto $where\n$missed = yes\nend:\n$reached = yes");
    world.StartAndRunToEnd(program);
    EXPECT_EQ(world.Player().GetVar("missed"), "");
    EXPECT_EQ(world.Player().GetVar("reached"), "yes");
}

TEST(FlowCommands, LabelsAndAssignmentsTrimTheirMarks) {
    EXPECT_EQ(LabelCommand("::start::").Label(), "start");
    EXPECT_EQ(LabelCommand("start :").Label(), "start ");
    EXPECT_EQ(AssignVarCommand(" $$name $ ", "v").VariableName(), "name");
}

TEST(FlowCommands, AWaitPassesAtOnceInSkipModeAndTakesItsTimeOtherwise) {
    for (const bool skip : {false, true}) {
        StoryWorld world;
        auto lead = std::make_shared<ProbeCommand>("lead", true);
        auto program = world.Program({lead});
        const auto waits = world.Compile("@@wait 2\n$after = yes");
        for (const auto& command : *waits->Commands()) {
            program->Commands()->push_back(command);
        }
        world.Start(program);
        if (skip) {
            program->SetSkip();
        }
        lead->SetCompleted();
        world.Frames(3, 0.25f);
        EXPECT_EQ(world.Player().GetVar("after"), skip ? "yes" : "") << skip;
        world.Frames(8, 0.25f);
        EXPECT_EQ(world.Player().GetVar("after"), "yes") << skip;
    }
}

TEST(FlowCommands, NoskipAndForceskipSetTheNextCommandsSkippable) {
    StoryWorld world;
    const auto program = world.Compile("@@noskip\n@@wait 1\n@@forceskip\n@@addcoins 5\n@@wait 1");
    world.StartAndRunToEnd(program, 100, 0.5f);
    const CommandList& commands = *program->Commands();
    EXPECT_FALSE(commands[1]->Skippable());
    EXPECT_TRUE(commands[3]->Skippable());
    EXPECT_TRUE(commands[4]->Skippable());
}

TEST(FlowCommands, StopskipTurnsSkipModeOff) {
    StoryWorld world;
    auto lead = std::make_shared<ProbeCommand>("lead", true);
    auto after = std::make_shared<ProbeCommand>("after", false, 0, true, true);
    auto program = world.Program({lead});
    const auto compiled = world.Compile("@@stopskip");
    for (const auto& command : *compiled->Commands()) {
        program->Commands()->push_back(command);
    }
    program->Commands()->push_back(after);
    world.Start(program);
    program->SetSkip();
    EXPECT_TRUE(program->IsSkipping());
    lead->SetCompleted();
    world.Frames(4);
    EXPECT_FALSE(program->IsSkipping());
    ASSERT_EQ(after->executions.size(), 1u);
    EXPECT_FALSE(after->executions[0].skipMode);
}

TEST(FlowCommands, ExitClosesTheLayerOnlyThroughTheControllerAndFinishesCancelled) {
    StoryWorld world;
    const auto program = world.Compile("$before = yes\n@@exit\n$after = yes");
    std::vector<bool> finished;
    const auto subscription = program->Finished().Subscribe(
        [&](NLangProgram&, const ProgramExecutionCompletedEventArgs& args) { finished.push_back(args.Cancelled); });
    world.StartAndRunToEnd(program);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(world.links->novel->softExits, std::vector<const NLangProgram*>{program.get()});
    EXPECT_EQ(world.Player().GetVar("before"), "yes");
    EXPECT_EQ(world.Player().GetVar("after"), "");
}

TEST(FlowCommands, LoadHandsTheScriptToTheControllerWithItselfAsCompletion) {
    StoryWorld world;
    const auto program = world.Compile("@@load Chapter2");
    world.StartAndRunToEnd(program);
    ASSERT_EQ(world.links->novel->loads.size(), 1u);
    const auto& load = world.links->novel->loads[0];
    EXPECT_EQ(load.scriptName, "Chapter2");
    EXPECT_EQ(load.path, "Chapter2");
    EXPECT_TRUE(load.cancel);
    EXPECT_EQ(load.completion.get(), static_cast<ICompletionAware*>((*program->Commands())[0].get()));
}

TEST(FlowCommands, TheScriptLogEventCarriesTheScriptLineSkippingAndFarm) {
    StoryWorld world;
    const auto program = world.Compile("@@wait 0.1\n@@log intro_seen\n@@log event: chapter tag: one");
    program->SetName("Intro");
    world.StartAndRunToEnd(program);
    EXPECT_EQ(world.analytics->EventTexts(),
              (std::vector<std::string>{"script_log(script_name=Intro, skipping=False, line=2, tag=intro_seen, "
                                        "location=barn_group, loading_funnel_id=loading-1)",
                                        "chapter(script_name=Intro, skipping=False, line=3, tag=one, "
                                        "location=barn_group, loading_funnel_id=loading-1)"}));
    EXPECT_TRUE(world.Logged("EVENT : Intro/intro_seen/ Skipping:False"));
}

TEST(FlowCommands, TheScriptLogEventIsSentWhileSkippingAndSaysSo) {
    StoryWorld world;
    world.links->farm = nullptr;
    world.loadingFunnel.clear();
    world.Player().SetShouldSkipStory(true);
    auto lead = std::make_shared<ProbeCommand>("lead", true);
    auto program = world.Program({lead});
    const auto compiled = world.Compile("@mila say \"hi\"\n@@log skipped_intro");
    for (const auto& command : *compiled->Commands()) {
        program->Commands()->push_back(command);
    }
    program->SetName("Intro");
    world.Start(program);
    program->SetSkip();
    lead->SetCompleted();
    world.RunToEnd(program);
    EXPECT_EQ(world.analytics->EventTexts(),
              std::vector<std::string>{"script_log(script_name=Intro, skipping=True, line=2, tag=skipped_intro)"});
}

TEST(FlowCommands, TheScriptLogEventWithoutAProgramHasAnEmptySkippingValue) {
    StoryWorld world;
    const auto program = world.Compile("@@log alone");
    const auto env = NLangEnv::Create(*world.context, nullptr, world.scene);
    const auto ignored = (*program->Commands())[0]->Execute(env, {});
    EXPECT_EQ(world.analytics->EventTexts(),
              std::vector<std::string>{"script_log(skipping=, line=1, tag=alone, location=barn_group, "
                                       "loading_funnel_id=loading-1)"});
}

TEST(FlowCommands, FakeAndEmptyCommandsDoNothingButTakeTheirFrame) {
    StoryWorld world;
    const auto program = world.Compile("@@fake\n@@@fake\nfunction f\n@@endf\n@@remf f");
    EXPECT_EQ(Describe(*program->Commands()), "fake:1 endf:4 remf:5");
    const int frames = world.StartAndRunToEnd(program);
    EXPECT_EQ(frames, 3);
}

} // namespace
} // namespace Corvella::Story::Testing
