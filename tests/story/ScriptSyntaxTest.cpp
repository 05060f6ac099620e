// The lexer and the parser through the compiler: script text to whether the strict pass accepts it and the
// commands (with their lines) of the program that is kept.

#include "story/StoryTestSupport.h"

#include "story/NLangCompiler.h"
#include "story/NLangLexer.h"

namespace Corvella::Story::Testing {
namespace {

// One row of the table. A refused script may still keep commands, so strictOk and commands are
// independent: "@@wait 1 // note\n@@wait 2" fails the strict pass, as the comment takes the line
// end that should part the statements, yet keeps "wait:1 wait:2".
struct SyntaxCase {
    const char* what;
    const char* script;
    bool strictOk;
    // In the form Describe writes, parted by single blanks; an empty string expects a program
    // without commands.
    const char* commands;
};

// The table's cases run under the name "Table/ScriptSyntax", while the plain tests below run as
// "ScriptSyntax". A filter of "ScriptSyntax.*" therefore leaves the table out, and
// "*ScriptSyntax.*" takes both.
class ScriptSyntax : public ::testing::TestWithParam<SyntaxCase> {};

// The line numbers in the expected text are part of the check. In "@@wait 1\r\n@@wait 2\r@@wait 3"
// the lone carriage return ends a statement but does not advance the line, hence "wait:1 wait:2
// wait:2".
TEST_P(ScriptSyntax, StrictPassAndCommands) {
    const SyntaxCase& c = GetParam();
    // A new world for each row, so no runtime or context state carries over from one script to the
    // next.
    StoryWorld world;
    std::string message;
    bool error = false;
    const auto program = NLangCompiler::Compile(*world.context, c.script, message, error);
    // EXPECT rather than ASSERT, so a wrong verdict still lets the command list be compared and
    // both differences show in one run.
    EXPECT_EQ(!error, c.strictOk) << message;
    // The flag and the message must agree: a refused script has to say why, and an accepted one
    // has to leave the message empty.
    EXPECT_EQ(error, !message.empty());
    // Runs for refused scripts too, so Compile must return a program even after an error; for the
    // empty script that program has an empty list.
    EXPECT_EQ(Describe(*program->Commands()), c.commands);
}

// Factory names: "say", "show", "cam" (RollCamera), "runtaskx", "changestate", "pushtocloud", ...
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptSyntax,
    ::testing::Values(
        SyntaxCase{"@cam with four numbers is the camera statement", "@cam 1 2 3 4", true, "cam:1"},
        SyntaxCase{"@camera is a character", "@camera say \"hi\"", true, "say:1"},
        SyntaxCase{"hideall2 is a name, usable as a label", "goto hideall2\nhideall2:\n@@wait 1", true,
                   "goto[hideall2]:1 label[hideall2]:2 wait:3"},
        SyntaxCase{"a keyword followed by digits starts no statement", "hideall2", false, ""},
        SyntaxCase{"'start: show' is one keyed argument", "@@runtask start: show", true, "runtaskx:1"},
        SyntaxCase{"... so it is no label before a show", "start: show @mila happy 0 0 1 1", false, ""},
        SyntaxCase{"a label and a show on two lines", "start:\nshow @mila happy 0 0 1 1", true,
                   "label[start]:1 show:2"},
        SyntaxCase{"'?' outside a string ends a statement", "@@wait 1 ? @@wait 2", true, "wait:1 wait:1"},
        SyntaxCase{"'?' inside a string is text", "@mila say \"Really?\"", true, "say:1"},
        SyntaxCase{"a comment swallows its line end", "@@wait 1 // note\n@@wait 2", false, "wait:1 wait:2"},
        SyntaxCase{"a comment on a line of its own", "// note\n@@wait 2", true, "wait:2"},
        SyntaxCase{"'//' without a later line feed is no comment", "@@wait 1 //", true, "wait:1"},
        SyntaxCase{"';' then a new line leaves an empty statement without its end", "@@wait 1;\n@@wait 2", false,
                   "wait:1 wait:2"},
        SyntaxCase{"';' between statements on one line", "@@wait 1; @@wait 2", true, "wait:1 wait:1"},
        SyntaxCase{"a blank before the colon stays in the label", "goto start\nstart :\n@@wait 1", true,
                   "goto[start]:1 label[start ]:2 wait:3"},
        SyntaxCase{"eight keyed arguments", "@@savetocloud a: 1 b: 2 c: 3 d: 4 e: 5 f: 6 g: 7 h: 8", true,
                   "pushtocloud:1"},
        SyntaxCase{"nine keyed arguments are a syntax error (the tolerant pass drops the ninth)",
                   "@@savetocloud a: 1 b: 2 c: 3 d: 4 e: 5 f: 6 g: 7 h: 8 i: 9", false, "pushtocloud:1"},
        SyntaxCase{"an escaped quote stays inside its string", "@mila say \"She said \\\"hi\\\" twice\"", true,
                   "say:1"},
        SyntaxCase{"an unclosed string is no string", "@mila say \"hello\n@@wait 1", false, "wait:2"},
        SyntaxCase{"a letter outside ASCII outside a string is dropped", "@@wait 1 \xC3\xA9", true, "wait:1"},
        SyntaxCase{"a letter outside ASCII inside a string is text", "@mila say \"caf\xC3\xA9\"", true, "say:1"},
        SyntaxCase{"verbs ignore capitals", "@@WAIT 2\n@@ShowAll", true, "wait:1 showall:2"},
        SyntaxCase{"keywords do not: 'Say' is a character command word", "@mila Say \"x\"", true, ""},
        SyntaxCase{"... and 'Goto' starts no statement", "Goto start", false, ""},
        SyntaxCase{"an empty script", "", false, ""},
        SyntaxCase{"blanks and comments only", "  \t// nothing\n", false, ""},
        SyntaxCase{"one line feed before the first statement", "\n@@wait 1", false, "wait:2"},
        SyntaxCase{"two line feeds before the first statement", "\n\n@@wait 1", true, "wait:3"},
        SyntaxCase{"a carriage return and a line feed before it", "\r\n@@wait 1", true, "wait:2"},
        SyntaxCase{"carriage returns count no lines", "@@wait 1\r\n@@wait 2\r@@wait 3", true, "wait:1 wait:2 wait:2"},
        SyntaxCase{"'move' with keyed arguments changes an object's state", "move obj: barn state: 1 duration: 2", true,
                   "changestate:1"},
        SyntaxCase{"'move' with a character and numbers is a syntax error", "move @mila 1 2 3\n@@wait 1", false,
                   "wait:2"},
        SyntaxCase{"a stray dot", "@@wait 1 .\n@@wait 2", false, "wait:1 wait:2"},
        SyntaxCase{"a missing string is inserted by the tolerant pass", "@mila say\n@@wait 1", false, "say:1 wait:2"},
        SyntaxCase{"an unknown second word of a character statement", "@mila 5\n@@wait 1", false, "wait:2"},
        SyntaxCase{"a keyword cannot be a label name", "goto say", false, ""},
        SyntaxCase{"every statement form",
                   "hide @a\nhideall 0.5\nshowall\nhidedialog\nshowdialog\n"
                   "show @a happy 1 2 1 0.5 flipx\nshowl @a happy 0.3\nshowr @a happy\nremove @a\n"
                   "@a say \"x\"\n@a look sad flipy 0.2\n@a movetofront\nconfirm \"ok\"\n@@wait\n@cam 1 2 3 4\n"
                   "uservar name \"Header\" \"OK\"\naddtask g1 t1\nuserselect v \"Q\" a: \"A\" b: \"B\"\n"
                   "goto end\n@@@fake\nmessage \"h\" \"t\" \"b\" 5\n"
                   "runtask fix object: o image: i x: 1 y: 2 scale: 1\nruntask remove object: o x: 1 y: 2 scale: 1\n"
                   "place obj: o layer: 1 x: 1 y: 2\nmove obj: o state: 1 duration: 1\n$v = 5\n"
                   "function fn p1 p2\n@@endf\ncall fn 1 \"two\" a/b\nend:\n@@popup name: x",
                   true,
                   "hide_character:1 hideall:2 showall:3 hidedialog:4 showdialog:5 show:6 show:7 show:8 remove:9 "
                   "say:10 impression:11 movecharz:12 confirmation-popup:13 wait:14 cam:15 user-variable-popup:16 "
                   "addtask:17 showchoice2:18 goto[end]:19 message:21 fix:22 fix:23 placeobj:24 changestate:25 "
                   "assign:26 endf:28 callf:29 label[end]:30 showPopup:31"}));

TEST(ScriptSyntax, TheCommandCarriesItsStatementTextWithoutBlanksOrComments) {
    StoryWorld world;
    const auto program = world.Compile("@@wait 1\n  @mila   say \"Hi there\"  // greeting\n");
    // ASSERT, because the lines below index the second command and a shorter list would be read
    // out of bounds.
    ASSERT_EQ(program->CommandCount(), 2);
    // The blanks around the words and the trailing comment are gone, but the blank inside the
    // quotes stays, since it belongs to the string token.
    EXPECT_EQ((*program->Commands())[1]->LineText(), "@milasay\"Hi there\"");
    // Lines count from 1, and one line feed comes before this statement.
    EXPECT_EQ((*program->Commands())[1]->LineNo(), 2);
}

// Covers both halves of the lexer's result: what it reports as dropped and what it still returns
// as tokens.
TEST(ScriptSyntax, TheLexerReportsEachCharacterThatStartsNoToken) {
    std::vector<NLangLexError> errors;
    // "-" has no digit after it and "@" no name, so neither starts a token here. The last two
    // bytes are a single letter in UTF-8.
    const auto tokens = NLangLexer::Tokenize("@@wait 1 # ! , - @\n\"open\n\xC3\xA9", errors);
    std::vector<std::string> dropped;
    for (const auto& e : errors) {
        dropped.push_back(std::string(e.Text) + "@" + std::to_string(e.Line));
    }
    // The two bytes of the last letter must come as one error, not two.
    EXPECT_EQ(dropped, (std::vector<std::string>{"#@1", "!@1", ",@1", "-@1", "@@1", "\"@2", "\xC3\xA9@3"}));
    // The rest lexes on: the unclosed string's word is a name.
    std::vector<NLangTokenKind> kinds;
    for (const auto& t : tokens) {
        kinds.push_back(t.Kind);
    }
    using K = NLangTokenKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Execute, K::Int, K::Newline, K::Var, K::Newline, K::EndOfInput}));
}

// The text may run on past the token under test: "k: a/b" expects only "k: a", because a keyed
// value stops before the slash.
struct TokenCase {
    const char* text;
    NLangTokenKind kind;
    const char* tokenText;
};

class LongestMatch : public ::testing::TestWithParam<TokenCase> {};

// Looks at the first token alone; later tokens and the reported errors are left unchecked.
TEST_P(LongestMatch, FirstTokenOfTheText) {
    std::vector<NLangLexError> errors;
    const auto tokens = NLangLexer::Tokenize(GetParam().text, errors);
    // Guards the tokens[0] reads below, which would be undefined on an empty list.
    ASSERT_FALSE(tokens.empty());
    // Adds the name of the kind actually found to the failure message.
    EXPECT_EQ(tokens[0].Kind, GetParam().kind) << TokenKindName(tokens[0].Kind);
    // The kind alone would not show where the token ended: "k: 1.5x" must stop after "k: 1.5" and
    // "a/" after "a".
    EXPECT_EQ(tokens[0].Text, GetParam().tokenText);
}

// Many rows set a fixed word beside a longer neighbour. "@cam" is Camera, but in "@cam1" the
// five-character name beats the four-character keyword and gives Char. At equal length the keyword
// wins, so "move" is Move and not Var.
INSTANTIATE_TEST_SUITE_P(
    Table, LongestMatch,
    ::testing::Values(
        TokenCase{"@call f", NLangTokenKind::CallF, "@call"}, TokenCase{"@@call f", NLangTokenKind::CallF, "@@call"},
        TokenCase{"@@function f", NLangTokenKind::DeclareF, "@@function"},
        TokenCase{"@@caller", NLangTokenKind::Execute, "@@caller"},
        TokenCase{"@@@fake", NLangTokenKind::Fake, "@@@fake"}, TokenCase{"@@fake", NLangTokenKind::Execute, "@@fake"},
        TokenCase{"@cam", NLangTokenKind::Camera, "@cam"}, TokenCase{"@cam1", NLangTokenKind::Char, "@cam1"},
        TokenCase{"showl", NLangTokenKind::ShowLChar, "showl"}, TokenCase{"shows", NLangTokenKind::Var, "shows"},
        TokenCase{"move", NLangTokenKind::Move, "move"}, TokenCase{"say:", NLangTokenKind::Label, "say:"},
        TokenCase{"a  :  \"b c\"", NLangTokenKind::Param, "a  :  \"b c\""},
        TokenCase{"k: 1.5x", NLangTokenKind::Param, "k: 1.5"}, TokenCase{"k: $v", NLangTokenKind::Param, "k: $v"},
        TokenCase{"k: a/b", NLangTokenKind::Param, "k: a"}, TokenCase{"a/b/c", NLangTokenKind::Path, "a/b/c"},
        TokenCase{"a/", NLangTokenKind::Var, "a"}, TokenCase{"$v", NLangTokenKind::VarV, "$v"},
        TokenCase{"-12", NLangTokenKind::Int, "-12"}, TokenCase{"1.", NLangTokenKind::Float, "1."},
        TokenCase{".5", NLangTokenKind::Float, ".5"}, TokenCase{"+.5", NLangTokenKind::Float, "+.5"},
        TokenCase{".", NLangTokenKind::Dot, "."}, TokenCase{"\"a\\\"b\" \"c\"", NLangTokenKind::String, "\"a\\\"b\""},
        TokenCase{"?", NLangTokenKind::Newline, "?"}));

} // namespace
} // namespace Corvella::Story::Testing
