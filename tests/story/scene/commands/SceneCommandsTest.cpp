// The scene and presentation commands: what each statement asks of the story layer and the characters, its
// flags and delay, the skip forms, the line's wait for a tap, and the line that has no character controller.

#include "story/scene/commands/CommandTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Story::Testing {
namespace {

// One row: a statement, the single call it must record, and the command's name, delay and flags.
// The name is the one the command reports, not the word written: showl and showr both report
// "show", and @@removeall and @@removeallc both report "removeallc".
struct SceneCase {
    const char* line;
    const char* call;
    const char* name;
    float delay;
    bool skippable;
    bool storySkippable;
};

class SceneCommands : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneCommands, EachStatementCallsTheSceneWithItsArgumentsFlagsAndDelay) {
    const SceneCase& c = GetParam();
    CommandWorld world;
    std::shared_ptr<ICommand> command = world.ExecuteLine(c.line);
    // The whole list is compared, so a second call from the same statement fails the row as surely
    // as a wrong argument.
    EXPECT_EQ(world.TakeCalls(), Calls{c.call});
    EXPECT_EQ(command->Name(), c.name);
    EXPECT_FLOAT_EQ(command->ExecDelay(), c.delay);
    EXPECT_EQ(command->Skippable(), c.skippable);
    EXPECT_EQ(command->StorySkippable(), c.storySkippable);
    EXPECT_FALSE(command->WaitForCompletion());
}

// The delay column differs from the duration in the call where the script is not held. In the
// first row 0.25 is both; a written -1 turns into 0.8 for both; showr without a number slides for
// 0.8 but delays by 0. The "yes" after @@removeallc turns the first argument from 1 to 0. The last
// row shows why the two flags are separate: hiding the curtains is skippable, yet not under story
// skip.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneCommands,
    ::testing::Values(
        SceneCase{"show @mila happy 10 -20 1.5 0.25", "characters.ShowCharacter(@mila,happy,10,-20,1.5,0.25,0,0)",
                  "show", 0.25f, true, true},
        SceneCase{"show @mila happy 10 -20 1.5 -1", "characters.ShowCharacter(@mila,happy,10,-20,1.5,0.8,0,0)", "show",
                  0.8f, true, true},
        SceneCase{"showl @mila happy 0.3", "characters.ShowCharacter(@mila,happy,0.3,0)", "show", 0.3f, true, true},
        // Written without a duration: the slide takes the default, the script is not held.
        SceneCase{"showr @otto smile", "characters.ShowCharacter(@otto,smile,0.8,1)", "show", 0.0f, true, true},
        SceneCase{"remove @mila", "characters.RemoveCharacter(@mila)", "remove", 0.0f, true, true},
        SceneCase{"@mila look sad Flipy 0.4", "characters.ChangeImpression(@mila,sad,0,1,0.4)", "impression", 0.0f,
                  true, true},
        SceneCase{"@mila MoveToFront", "characters.MoveCharacterZ(@mila,1)", "movecharz", 0.0f, true, true},
        SceneCase{"hide @mila", "characters.FadeCharacter(@mila,0,0.5)", "hide_character", 0.5f, true, true},
        SceneCase{"@@removeall", "novel.RemoveAllCharacters(1,1)", "removeallc", 0.0f, false, false},
        SceneCase{"@@removeallc yes", "novel.RemoveAllCharacters(0,1)", "removeallc", 0.0f, false, false},
        SceneCase{"showall 2.5", "novel.FadeAll(1,2.5)", "showall", 2.5f, false, false},
        SceneCase{"hideall", "novel.FadeAll(0,0)", "hideall", 0.0f, false, false},
        SceneCase{"@@hidedialog 0.2", "novel.FadeDialog(0,0.2)", "hidedialog", 0.2f, false, false},
        SceneCase{"@@tranbg on", "novel.TranBGOnOff(1)", "tranbg", 0.0f, true, true},
        SceneCase{"@@curtainson", "novel.SetCurtains(1)", "showcurtains", 0.0f, true, true},
        SceneCase{"@@hidecurtains", "novel.SetCurtains(0)", "hidecurtains", 0.0f, true, false}));

// In skip form a show keeps its place and scale arguments and loses its duration: 0.25 becomes 0,
// and the slide's 2 becomes 0 as well. The cases with an empty list must still end completed, or a
// skipping script would stop at them.
TEST(SceneSkipForms, AShowPlacesAtOnceARemovalRemovesAndALookOrLineDoesNothing) {
    CommandWorld world;
    const std::pair<const char*, Calls> cases[] = {
        {"show @mila happy 10 -20 1.5 0.25", {"characters.ShowCharacter(@mila,happy,10,-20,1.5,0,0,0)"}},
        {"showr @otto smile 2", {"characters.ShowCharacter(@otto,smile,0,1)"}},
        {"remove @mila", {"characters.RemoveCharacter(@mila)"}},
        {"@mila look sad", {}},
        {"@mila say \"Hello\"", {}},
        {"@@tranbg on", {}},
    };
    for (const auto& [line, calls] : cases) {
        // The command is taken from the compiled line and run by hand, so its normal execution
        // never adds a call to the list.
        std::shared_ptr<ICommand> command = world.Compile(line)->Commands()->front();
        command->ExecuteSkipMode(world.Env(), {});
        // Taking the calls also empties the record, which lets one world serve the whole loop.
        EXPECT_EQ(world.TakeCalls(), calls) << line;
        EXPECT_TRUE(command->IsCompleted()) << line;
    }
}

// The last number in the expected call tells whether the line waits for a tap: 1 waits, 0 does
// not.
struct SayCase {
    const char* script;
    const char* call;
};

class SayLines : public ::testing::TestWithParam<SayCase> {};

TEST_P(SayLines, TheLineIsFormattedAndWaitsForATapUnlessEmptyOrAConfirmationFollows) {
    CommandWorld world;
    // The variable has to be set before the start, because {name} is filled in while the script
    // runs.
    world.Player().SetVarSafe("name", "Sam");
    world.Start(GetParam().script);
    const Calls calls = world.TakeCalls();
    ASSERT_FALSE(calls.empty());
    // Just the first call is compared, so whatever the statement after the line records does not
    // matter here.
    EXPECT_EQ(calls.front(), GetParam().call);
}

// The last two rows have the same text and differ in the next statement: confirm gives 0, while
// @@wait gives 1. The first row also checks that escaped quotes reach the characters as plain
// quotes.
INSTANTIATE_TEST_SUITE_P(
    Table, SayLines,
    ::testing::Values(SayCase{R"(@mila say "Hi {name}, \"welcome\" home")",
                              "characters.Say(@mila,Hi Sam, \"welcome\" home,1)"},
                      SayCase{R"(@mila say "")", "characters.Say(@mila,,0)"},
                      SayCase{"@mila say \"Ready?\"\nconfirm \"Yes\"", "characters.Say(@mila,Ready?,0)"},
                      SayCase{"@mila say \"Ready?\"\n@@wait 1", "characters.Say(@mila,Ready?,1)"}));

// The first check finds One alone, which proves the script is held. Completing that line lets the
// next frames reach Two, and the program ends after the second completion.
TEST(SayCommand, TheScriptGoesOnOnlyWhenTheLineEnds) {
    CommandWorld world;
    auto program = world.Start("@mila say \"One\"\n@otto say \"Two\"", 5);
    EXPECT_EQ(world.TakeCalls(), Calls{"characters.Say(@mila,One,1)"});
    // The newest completion belongs to the line now showing, so back() must be read again after
    // the second line has started.
    world.links->characters->completions.back()->SetCompleted();
    world.Frames(3);
    EXPECT_EQ(world.TakeCalls(), Calls{"characters.Say(@otto,Two,1)"});
    world.links->characters->completions.back()->SetCompleted();
    EXPECT_TRUE(world.RunToEnd(program));
}

TEST(SayCommand, WithoutACharacterControllerTheLineDoesNotHoldTheScript) {
    CommandWorld world;
    // Set before the start, so the line already finds no controller when it runs.
    world.links->withCharacters = false;
    // The leading wait puts the line on the script's second row, which checks that the warning
    // counts rows from 1 and names the right one.
    auto program = world.Start("@@wait 0\n@mila say \"Hello\"");
    EXPECT_TRUE(world.RunToEnd(program, 5));
    EXPECT_TRUE(world.Logged("say (line 2) does not wait: no character controller"));
}

// The three calls left come from commands whose storySkippable is false in the table above. Nobody
// completes the spoken line here, so reaching the end also proves that it does not wait under
// story skip.
TEST(SceneCommands, UnderStorySkipOnlyTheLayerFadesTheClearingAndTheCurtainsGoingOutRun) {
    CommandWorld world;
    world.Player().SetShouldSkipStory(true);
    ASSERT_TRUE(world.Player().ShouldSkipStory());
    auto program = world.Start("@@curtainson\nshow @mila happy 1 2 1 0\n@mila say \"Hi\"\n@@tranbg on\n"
                               "@@removeall\nhideall\n@@hidecurtains");
    EXPECT_TRUE(world.RunToEnd(program));
    EXPECT_EQ(world.TakeCalls(),
              (Calls{"novel.RemoveAllCharacters(1,1)", "novel.FadeAll(0,0)", "novel.SetCurtains(0)"}));
}

} // namespace
} // namespace Corvella::Story::Testing
