// The compiler's statement operations and verb tables, read through a factory that records what it was asked
// to build, and its functions.

#include "story/StoryTestSupport.h"

#include "story/CallFunctionCommand.h"
#include "story/LogEventCommand.h"
#include "story/NLUtil.h"
#include "story/NLangCompileException.h"
#include "story/NLangCompiler.h"
#include "story/NLangValues.h"
#include "story/NoSkipCommand.h"
#include "story/RecordingCommandFactory.h"
#include "story/WaitCommand.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace Corvella::Story::Testing {
namespace {

// One row of the verb table. A row that builds nothing must still compile without an error, which
// is how the table separates an ignored statement from a syntax error.
struct BuildCase {
    const char* script;
    // The factory calls, joined by "; " (empty: none), or the flow command built.
    const char* built;
};

// Each row runs as its own test with a new StoryWorld, so the factory's record holds the calls of
// that one script.
class VerbTables : public ::testing::TestWithParam<BuildCase> {};

// Writes the factory calls first, in call order, and then the flow commands in program order. The
// text therefore does not show how the two kinds interleave; a row that mixed them would have to
// list its factory calls first.
std::string Built(StoryWorld& world, const NLangProgram& program) {
    std::string text;
    for (const auto& call : world.factory->calls) {
        text += (text.empty() ? "" : "; ") + call;
    }
    // Flow commands are the compiler's own: name them with their arguments.
    for (const auto& command : *program.Commands()) {
        std::string flow;
        if (const auto* wait = dynamic_cast<const WaitCommand*>(command.get())) {
            // The stream prints a float in its shortest usual form, so one second reads "1" and
            // half a second "0.5"; std::to_string would give "1.000000" and match no row.
            std::ostringstream out;
            out << "wait(" << wait->Time() << ")";
            flow = out.str();
        } else if (const auto* log = dynamic_cast<const LogEventCommand*>(command.get())) {
            flow = "logevent(" + log->EventName() + ", " + log->EventTag() + ")";
        } else if (const auto* noSkip = dynamic_cast<const NoSkipCommand*>(command.get())) {
            // The digit is NextSkippable: "@@noskip" gives noskip(0) and "@@forceskip" gives
            // noskip(1).
            flow = std::string("noskip(") + (noSkip->NextSkippable() ? "1" : "0") + ")";
        } else if (command->Name() == "async" || command->Name() == "exit" || command->Name() == "stopskip" ||
                   command->Name() == "fake" || command->Name() == "load") {
            flow = command->Name();
        }
        // A command that came from the factory leaves `flow` empty here, because its call is
        // already in the text and would otherwise be counted twice.
        if (!flow.empty()) {
            text += (text.empty() ? "" : "; ") + flow;
        }
    }
    return text;
}

// The error flag is checked apart from the built text, since an empty result alone could also come
// from a script that failed to parse.
TEST_P(VerbTables, BuildsTheCommandWithItsArguments) {
    StoryWorld world;
    std::string message;
    bool error = false;
    const auto program = NLangCompiler::Compile(*world.context, GetParam().script, message, error);
    EXPECT_FALSE(error) << message;
    EXPECT_EQ(Built(world, *program), GetParam().built);
}

INSTANTIATE_TEST_SUITE_P(
    Table, VerbTables,
    ::testing::Values(
        // Waits.
        BuildCase{"@@wait", "wait(1)"}, BuildCase{"@@wait 0.5", "wait(0.5)"}, BuildCase{"@@wait noskip", "wait(1)"},
        BuildCase{"@@wait \"2\"", "wait(2)"},
        // The whole layer and the dialogue boxes, as statements and as verbs.
        BuildCase{"showall", "FadeNovel(1, 1)"}, BuildCase{"hideall", "FadeNovel(0, 0)"},
        BuildCase{"showall 2.5", "FadeNovel(1, 2.5)"}, BuildCase{"@@showall", "FadeNovel(1, 1)"},
        BuildCase{"@@hideall", "FadeNovel(0, 0)"}, BuildCase{"@@hideallinst 3", "FadeNovel(0, 3)"},
        BuildCase{"@@SHOWALL", "FadeNovel(1, 1)"}, BuildCase{"showdialog", "FadeDialog(1, 1)"},
        BuildCase{"hidedialog", "FadeDialog(0, 1)"}, BuildCase{"@@hidedialog 0.2", "FadeDialog(0, 0.2)"},
        // Popups.
        BuildCase{"@@popup name: single_choice", "ShowPopup(single_choice, 1, 0)"},
        BuildCase{"@@popup name: single_choice show: no", "ShowPopup(single_choice, 0, 0)"},
        BuildCase{"@@popup name: first name: second", "ShowPopup(first, 1, 0)"},
        BuildCase{"@@inapp id: 12369", "ShowInApp(12369, 0, 1)"}, BuildCase{"@@rateus", "ShowRateUsPopup(0, 0)"},
        BuildCase{"@@rateus force: yes", "ShowRateUsPopup(1, 0)"},
        BuildCase{"message \"h\" \"t\" \"b\"", "Message(h, t, b, 0)"},
        BuildCase{"message \"h\" \"t\" \"b\" 25", "Message(h, t, b, 25)"},
        BuildCase{"userselect answer \"Which?\" yes: \"Sure!\" no: \"Later\"",
                  "ShowUserChoicePopup(answer, Which?, yes, Sure!, no, Later)"},
        BuildCase{"uservar name \"Your name?\" \"OK\"", "UserVariablePopup(name, Your name?, OK)"},
        BuildCase{"@@taskcomplete", "TaskComplete(1)"}, BuildCase{"@@taskcomplete2", "TaskComplete(0)"},
        // The cloud save is a keyed verb: written without keys it builds nothing.
        BuildCase{"@@savetocloud", ""}, BuildCase{"@@savetocloud skip: no", "SaveAndPushToCloud()"},
        // Camera spots and zoom keys.
        BuildCase{"@@cam l: barn", "MoveToLocation(barn)"},
        BuildCase{"@@cam l: barn z: 3", "MoveToLocation(barn, 3, 3)"},
        BuildCase{"@@cam l: barn zMin: 1", "MoveToLocation(barn, 1, 2)"},
        BuildCase{"@@cam l: barn zMax: 5", "MoveToLocation(barn, 2, 5)"},
        BuildCase{"@@cam l: barn z: 3 zMin: 1", "MoveToLocation(barn, 1, 3)"},
        BuildCase{"@@movecam l: barn zMax: 8", "CustomMoveToLocation(barn, 6.6, 8, 0, 3, 1, 1)"},
        BuildCase{"@@movecam l: barn", "CustomMoveToLocation(barn, 6.6, 6.6, 1, 3, 1, 1)"},
        BuildCase{"@@movecam l: barn time: 1.5 zmode: Curve pmode: InOutSine",
                  "CustomMoveToLocation(barn, 6.6, 6.6, 1, 1.5, 2, 4)"},
        BuildCase{"@@movecam l: barn zmode: curve pmode: wobbly", "CustomMoveToLocation(barn, 6.6, 6.6, 1, 3, 0, 0)"},
        BuildCase{"@cam 1 2 3 9", "RollCamera(1, 2, 3)"}, BuildCase{"@cam $x 2 3 9", "RollCamera(0, 2, 3)"},
        // Characters.
        BuildCase{"hide @mila", "FadeCharacter(hide_character, @mila, 0, 0.5)"},
        BuildCase{"show @mila happy 10 -20 1.5 0.25", "ShowCharacter(@mila, happy, 10, -20, 1.5, 0.25, 0, 0)"},
        BuildCase{"show @mila happy 1 2 1 0.5 flipxy", "ShowCharacter(@mila, happy, 1, 2, 1, 0.5, 1, 1)"},
        BuildCase{"show @mila happy 1 2 1 0.5 xy", "ShowCharacter(@mila, happy, 1, 2, 1, 0.5, 0, 0)"},
        BuildCase{"showl @mila happy 0.3", "ShowCharacterShort(@mila, happy, 0.3, 0)"},
        BuildCase{"showr @mila happy", "ShowCharacterShort(@mila, happy, NaN, 1)"},
        BuildCase{"@mila say \"Hello, \\\"{name}\\\"!\"", "Say(@mila, Hello, \\\"{name}\\\"!)"},
        BuildCase{"@mila look sad Flipy 0.4", "ImpressionChar(@mila, sad, 0.4, 0, 1)"},
        BuildCase{"@mila MoveToBack", "MoveCharacterZ(@mila, 0)"}, BuildCase{"@mila wave 3", ""},
        BuildCase{"@@removeall", "RemoveAllCharacters(1, 1)"},
        BuildCase{"@@removeallc yes", "RemoveAllCharacters(0, 1)"}, BuildCase{"@@tranbg on", "TranBGOnOff(1)"},
        BuildCase{"@@curtainson", "ShowCurtains(1)"}, BuildCase{"@@hidecurtains", "ShowCurtains(0)"},
        // Farm, tasks and tutorials.
        BuildCase{"move obj: barn state: 2 duration: 0.5", "ChangeObjectState(barn, 2, 0.5)"},
        BuildCase{"@@state obj: barn state: 1", "ChangeObjectState(barn, 1, 0)"},
        BuildCase{"@@staten obj: barn state: open duration: 2", "ChangeObjectStateByName(barn, open, 2)"},
        BuildCase{"runtask fix object: fence image: new x: 1 y: 2 scale: 0.5", "FixRemove(fence, new, 1, 2, 0.5, 0)"},
        BuildCase{"runtask remove object: fence x: 1 y: 2 scale: 0.5", "FixRemove(fence, , 1, 2, 0.5, 1)"},
        BuildCase{"place obj: cart layer: 3 x: 1 y: 2", "PlaceObject(cart, 1, 2, 3)"},
        BuildCase{"place obj: cart layer: 3 location: pond x: 1", "PlaceObjectAtLocation(cart, pond, 3)"},
        BuildCase{"addtask group1 paint_barn", "AddTask(group1, paint_barn)"},
        BuildCase{"@@runtask paint_barn", "RunPreparedTask(paint_barn, 1)"},
        BuildCase{"@@runtask t: paint_barn waitanim: no", "RunPreparedTask(paint_barn, 0)"},
        BuildCase{"@@mt 4.9", "MoveToTask(4)"}, BuildCase{"@@mtg -2.5", "MoveToTaskGroup(-2)"},
        BuildCase{"@@nextbatch 101", "NextBatch(101)"}, BuildCase{"@@tutorial Intro", "RunTutorial(Intro, 0)"},
        BuildCase{"@@forcetutorial Intro", "RunTutorial(Intro, 1)"}, BuildCase{"@@loadfarm 1", "MoveToFarm(Villa)"},
        BuildCase{"@@loadfarm Rome", "MoveToFarm(Rome)"}, BuildCase{"@@loadfarm 2", "MoveToFarm(2)"},
        BuildCase{"@@setvistara f: 1 l: 2", "SetVistaraAvailability(1, null, null); "
                                            "SetVistaraAvailability(null, 2, null)"},
        BuildCase{"@@updatefake", ""}, BuildCase{"@@updatefake l: pond", "UpdateFakes(pond)"},
        BuildCase{"@@enablefade l: pond setstate: yes enable: 0", "EnableLocationFade(pond, 1, 0)"},
        // Economy.
        BuildCase{"@@addcoins 25", "AddCoins(25)"}, BuildCase{"@@sh 3", "AddShovels(3)"},
        BuildCase{"@@addunlimitedlives 30", "AddLives(30, 1)"},
        BuildCase{"@@addsku sku: coins amount: 5", "AddSku(1, 5)"},
        BuildCase{"@@addsku sku: 14 amount: 2.0", "AddSku(14, 2)"}, BuildCase{"@@addsku sku: \"1e3\" amount: 1", ""},
        BuildCase{"@@addsku sku: nothing amount: 1", ""}, BuildCase{"@@addsku sku: coins amount: 2.5", ""},
        BuildCase{"@@addsku sku: coins", ""},
        BuildCase{"@@reducesku sku: Shovel amount: 30 min: 10", "ReduceSku(14, 30, 10, 1)"},
        BuildCase{"@@game no", "PlayGame(0)"}, BuildCase{"@@game", "PlayGame(1)"},
        BuildCase{"@@setskip s: off", "SetStoryActive(1)"}, BuildCase{"@@setdiff b", "SetDiffGroup(b)"},
        // Flow.
        BuildCase{"@@log intro_seen", "logevent(script_log, intro_seen)"},
        BuildCase{"@@log event: chapter_done tag: one", "logevent(chapter_done, one)"},
        BuildCase{"@@noskip", "noskip(0)"}, BuildCase{"@@forceskip", "noskip(1)"}, BuildCase{"@@async", "async"},
        BuildCase{"@@exit", "exit"}, BuildCase{"@@stopskip", "stopskip"}, BuildCase{"@@fake", "fake"},
        BuildCase{"@@@fake", ""}, BuildCase{"@@load Chapter2", "load"},
        // Verbs outside the tables, and verbs written in the other table's form.
        BuildCase{"@@dance 3", ""}, BuildCase{"@@wait t: 1", ""}, BuildCase{"@@popup", ""}));

// The noskip word and the skip key affect their own command and not the ones after it, so the
// plain wait in second place is skippable again. A skip value that cannot be read, such as
// "maybe", makes the command non-skippable.
TEST(Compiler, NoskipAndSkipKeysSetSkippable) {
    StoryWorld world;
    const auto program =
        world.Compile("@@wait noskip\n@@wait 1\n@@tranbg noskip\n@@runtask t: a skip: yes\n@@runtask t: b skip: maybe");
    const CommandList& commands = *program->Commands();
    // Five statements give five commands, so an index is the script line minus one. The assertion
    // stops the test before a shorter list is indexed.
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_FALSE(commands[0]->Skippable());
    EXPECT_TRUE(commands[1]->Skippable());
    EXPECT_FALSE(commands[2]->Skippable());
    EXPECT_TRUE(commands[3]->Skippable());
    EXPECT_FALSE(commands[4]->Skippable());
}

// The verb is matched without regard to case, but the warning must repeat the author's spelling,
// with the capital W, so that it can be found in the script. A bad number here is a warning and
// does not make the compile throw.
TEST(Compiler, AWaitWithoutANumberWarnsWithTheVerbAsWritten) {
    StoryWorld world;
    world.Compile("@@Wait soon");
    EXPECT_TRUE(world.Logged("Exec:@@Wait expecting a float received :soon"));
}

// One script that must fail by exception, with the line of the failing statement counted from 1.
struct FailureCase {
    const char* what;
    const char* script;
    std::int32_t line;
};

class CompileFailures : public ::testing::TestWithParam<FailureCase> {};

// These failures are thrown, unlike the syntax errors, which come back through the error flag and
// the message. The exception has to carry the line both as a number and in its text, and keep the
// original exception as its inner one.
TEST_P(CompileFailures, ReachTheCallerWithTheLine) {
    StoryWorld world;
    std::string message;
    bool error = false;
    try {
        NLangCompiler::Compile(*world.context, GetParam().script, message, error);
        // Reached when Compile returns normally, which would mean that the bad statement was
        // accepted.
        FAIL() << "compiled";
    } catch (const NLangCompileException& failure) {
        EXPECT_EQ(failure.LineNo(), GetParam().line);
        EXPECT_NE(failure.Message().find("Line " + std::to_string(GetParam().line)), std::string::npos)
            << failure.Message();
        EXPECT_TRUE(failure.InnerException());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompileFailures,
    ::testing::Values(FailureCase{"popup without its name", "@@wait 1\n@@popup show: yes", 2},
                      FailureCase{"a keyed argument whose value is an empty string", "@@popup name: \"\"", 1},
                      FailureCase{"enablefade without enable", "@@enablefade l: a setstate: 1", 1},
                      FailureCase{"move without a duration", "\n\nmove obj: a state: 1 x: 2", 3},
                      FailureCase{"loadfarm past the farm list", "@@wait 1\n@@wait 2\n@@loadfarm 3", 3},
                      FailureCase{"loadfarm before the farm list", "@@loadfarm -1", 1},
                      FailureCase{"a failure after a syntax error", "@@wait 1 2 3\n@@popup show: yes", 2}));

// Here Compile returns instead of throwing, with the flag set and the reason in the message. The
// text has two forms: one names the line and the offending word, the other starts with "Parse
// failed" and says what was expected there.
TEST(Compiler, AStrictPassThatFailsReportsWhy) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c :
         {Case{"@mila 5", "Line: 1, Text:@mila"}, Case{"@@wait 1\n\nGoto x", "Line: 3, Text:Goto"},
          Case{"", "Line: 1, Text:<EOF>"},
          Case{"show @mila 1", "Parse failed : line 1: mismatched input '1' expecting a name"},
          Case{"@@wait 1 2", "Parse failed : line 1: mismatched input '2' expecting a statement end"}}) {
        // A new world for each script keeps the log check below from being satisfied by an earlier
        // case's message.
        StoryWorld world;
        std::string message;
        bool error = false;
        NLangCompiler::Compile(*world.context, c.script, message, error);
        EXPECT_TRUE(error) << c.script;
        EXPECT_EQ(message, c.message) << c.script;
        EXPECT_TRUE(world.Logged(c.message));
    }
}

// The words are read without regard to case or surrounding spaces. An integer is true only when it
// equals 1, so "+1" is true and "2" is false even with a true fallback. An unknown word returns
// the fallback and warns; missing text returns the fallback silently.
TEST(Compiler, ParseBReadsWordsAndIntegers) {
    struct Case {
        std::optional<std::string_view> text;
        bool fallback;
        bool expected;
        bool warns;
    };
    for (const Case& c :
         {Case{"yes ", false, true, false}, Case{" 1", false, true, false}, Case{"TRUE", false, true, false},
          Case{"Y", false, true, false}, Case{"no", true, false, false}, Case{" False ", true, false, false},
          Case{"2", true, false, false}, Case{"+1", false, true, false}, Case{"maybe", true, true, true},
          Case{"maybe", false, false, true}, Case{"", true, true, false}, Case{std::nullopt, false, false, false}}) {
        // A new log for each case, so that the count below is that of a single call.
        auto [factory, logs] = Logging::RecordingLoggerTarget::CreateFactory();
        const auto log = factory->CreateLogger("NLang");
        EXPECT_EQ(NLangValues::ParseB(c.text, c.fallback, log.get()), c.expected) << c.text.value_or("<none>");
        EXPECT_EQ(logs->Count(), c.warns ? 1u : 0u) << c.text.value_or("<none>");
    }
}

// None of these calls passes a logger, so the readers must accept a null one on their failing
// paths too.
TEST(Compiler, NumbersAndKeyedArgumentsAreReadInTheInvariantCulture) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(NLangValues::ParseF(" -1.5e1 ", 0, nullptr), -15.0f);
    // The comma is no decimal separator, so the text is refused as a whole and the fallback 7
    // comes back, not 1 or 1.5.
    EXPECT_EQ(NLangValues::ParseF("1,5", 7, nullptr), 7.0f);
    // With NaN as the fallback, unreadable text gives 0 while missing text gives NaN. A caller can
    // therefore tell an omitted number from a bad one, as in the verb table, where "showr @mila
    // happy" passes NaN for its missing time.
    EXPECT_EQ(NLangValues::ParseF("x", nan, nullptr), 0.0f);
    EXPECT_TRUE(std::isnan(NLangValues::ParseF(std::nullopt, nan, nullptr)));
    // A number out of float range is not an error: too large becomes infinity and too small
    // becomes 0, and neither returns the fallback.
    EXPECT_EQ(NLangValues::ParseF("1e999", 0, nullptr), std::numeric_limits<float>::infinity());
    EXPECT_EQ(NLangValues::ParseF("1e-999", 5, nullptr), 0.0f);
    // One past the largest 32-bit integer is refused and gives the fallback 9; the smallest one,
    // in the next check, is still read.
    EXPECT_EQ(NLangValues::ParseI("2147483648", 9, nullptr), 9);
    EXPECT_EQ(NLangValues::ParseI(" -2147483648 ", 9, nullptr), -2147483647 - 1);
    // ParseI takes no decimal point, even for a whole value, unlike TryParseLong below, which
    // accepts "2.0".
    EXPECT_EQ(NLangValues::ParseI("1.0", 9, nullptr), 9);
    struct LongCase {
        const char* text;
        bool ok;
        std::int64_t value;
    };
    // What counts is the value and not the spelling: "150e-1" is 15 and passes, "15e-1" is 1.5 and
    // does not. The smallest value is written as a subtraction because its digits without the sign
    // do not fit a signed 64-bit literal.
    for (const LongCase& c :
         {LongCase{"2.0", true, 2}, LongCase{"1e3", true, 1000}, LongCase{"2.5", false, -1},
          LongCase{"15e-1", false, -1}, LongCase{"150e-1", true, 15},
          LongCase{"9223372036854775807", true, 9223372036854775807},
          LongCase{"-9223372036854775808", true, -9223372036854775807 - 1}, LongCase{"9223372036854775808", false, -1},
          LongCase{"1e19", false, -1}, LongCase{"abc", false, -1}}) {
        // Starts at 0 so that a failed read shows: it must overwrite the variable with the given
        // default, -1.
        std::int64_t value = 0;
        EXPECT_EQ(NLangValues::TryParseLong(c.text, value, -1), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    EXPECT_TRUE(NLangValues::IsTrue("On"));
    // IsTrue does not trim, so the leading space makes this false, whereas ParseB accepts "yes"
    // with a space around it.
    EXPECT_FALSE(NLangValues::IsTrue(" yes"));
    // The split is at the first colon, so the one inside the quotes stays in the value; both
    // halves lose their outer spaces, and the value its quotes.
    EXPECT_EQ(NLangValues::SplitParam("key : \"a:b\" ", nullptr), (std::pair<std::string, std::string>{"key", "a:b"}));
    EXPECT_EQ(NLangValues::SplitParam("no colon", nullptr), (std::pair<std::string, std::string>{}));
    // A colon with nothing after it throws, while text without a colon gives an empty pair.
    EXPECT_THROW(NLangValues::SplitParam("key:", nullptr), FormatException);
    // Spaces are removed outside the quotes and again inside them, a tab included.
    EXPECT_EQ(NLUtil::Strip(" \"\t quoted \" "), "quoted");
    EXPECT_EQ(NLUtil::Strip(std::nullopt), "");
}

// Describe writes a command as its name and script line. The table must still hold the first body,
// "wait:2", after the second declaration was refused with a logged error and no exception.
TEST(Compiler, ADuplicateFunctionKeepsTheFirstAndItsBodyDoesNotRunInline) {
    StoryWorld world;
    world.Compile("function greet\n@@wait 1\n@@endf");
    const auto second = world.Compile("function greet\n@@exit\n@@endf\n@@wait 2");
    EXPECT_TRUE(world.Logged("Compiler error  :This function already exists : greet"));
    const auto& table = world.context->KnownFunctions();
    ASSERT_TRUE(table.contains("greet"));
    EXPECT_EQ(Describe(*table.at("greet")->commands), "wait:2");
    // The refused body (the exit) is not part of the program.
    EXPECT_EQ(Describe(*second->Commands()), "endf:3 wait:4");
}

TEST(Compiler, RemfRemovesADeclaredFunctionWhenItIsCompiled) {
    StoryWorld world;
    world.Compile("function old a\n@@wait 1\n@@endf");
    const auto program = world.Compile("@@remf nothere\n@@remf old\ncall old");
    EXPECT_FALSE(world.context->KnownFunctions().contains("old"));
    EXPECT_EQ(Describe(*program->Commands()), "remf:1 remf:2 callf:3");
    // A later declaration of the name is accepted.
    world.Compile("function old\n@@exit\n@@endf");
    EXPECT_EQ(Describe(*world.context->KnownFunctions().at("old")->commands), "exit:2");
}

TEST(Compiler, AFailedStrictPassRegistersNoFunctionSoTheTolerantPassKeepsTheBodies) {
    StoryWorld world;
    std::string message;
    bool error = false;
    const auto program = NLangCompiler::Compile(
        *world.context, "function tidy x\n@@wait 1\n@@wait 2\n@@endf\ncall tidy\n@@wait 3 4 5\n@@exit", message, error);
    ASSERT_TRUE(error);
    const auto& table = world.context->KnownFunctions();
    ASSERT_TRUE(table.contains("tidy"));
    EXPECT_EQ(Describe(*table.at("tidy")->commands), "wait:2 wait:3");
    EXPECT_EQ(table.at("tidy")->paramNames, std::vector<std::string>{"x"});
    EXPECT_EQ(Describe(*program->Commands()), "endf:4 callf:5 wait:6 exit:7");
    EXPECT_FALSE(world.Logged("already exists"));
}

TEST(Compiler, ACompileThatFailsRegistersNothing) {
    StoryWorld world;
    EXPECT_THROW(world.Compile("function lost\n@@wait 1\n@@endf\n@@popup show: yes"), NLangCompileException);
    EXPECT_FALSE(world.context->KnownFunctions().contains("lost"));
}

// A fnoskip acts from its place to the end of its function: in "second" the wait before it stays
// skippable and the one after it does not. The state must start afresh with the next function, or
// "third" would inherit it from "second".
TEST(Compiler, EveryFunctionBodyStartsSkippableUntilItsFnoskip) {
    StoryWorld world;
    const auto main = world.Compile("function first\n@@fnoskip first\n@@wait 1\n@@endf\n"
                                    "function second\n@@wait 1\n@@fnoskip second\n@@wait 2\n@@endf\n"
                                    "function third\n@@wait 1\n@@endf\n@@wait 9");
    const auto& table = world.context->KnownFunctions();
    const CommandList& first = *table.at("first")->commands;
    // The fnoskip stays in the body as a command of its own, so "first" has two commands for its
    // single wait.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->Name(), "function_first_noskip");
    EXPECT_FALSE(first[1]->Skippable());
    const CommandList& second = *table.at("second")->commands;
    ASSERT_EQ(second.size(), 3u);
    EXPECT_TRUE(second[0]->Skippable());
    EXPECT_FALSE(second[2]->Skippable());
    EXPECT_TRUE((*table.at("third")->commands)[0]->Skippable());
    // The main program is never made non-skippable.
    EXPECT_TRUE(main->Commands()->back()->Skippable());
}

// A call has five argument slots. The three given here fill the first ones in order, without
// quotes, and the unused ones hold no value, which differs from an empty string. A path with a
// slash is read as one argument.
TEST(Compiler, ACallStripsItsArgumentsAndLeavesTheRestNone) {
    StoryWorld world;
    const auto program = world.Compile("call greet \"Mila\" 2 path/to");
    // The cast gives null for a command of another type, and the assertion then ends the test
    // before the pointer is used.
    const auto* call = dynamic_cast<const CallFunctionCommand*>((*program->Commands())[0].get());
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->FunctionName(), "greet");
    const CallFunctionCommand::Arguments expected{"Mila", "2", "path/to", std::nullopt, std::nullopt};
    EXPECT_EQ(call->FunctionArguments(), expected);
}

} // namespace
} // namespace Corvella::Story::Testing
