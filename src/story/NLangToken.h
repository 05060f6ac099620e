#pragma once

// The tokens of the story script language. The kinds are numbered in the lexer's order of preference: when
// two forms match the same length of text, the one with the lower number wins (see NLangLexer).

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Story {

enum class NLangTokenKind : std::int32_t {
    EndOfInput = 0,
    Semicolon = 1,   // ";"
    CallF = 2,       // "call", "@call", "@@call"
    DeclareF = 3,    // "function", "@function", "@@function"
    Eq = 4,          // "="
    Execute = 5,     // "@@" and a name: a verb
    Camera = 6,      // "@cam"
    UserSelect = 7,  // "userselect"
    UserVar = 8,     // "uservar"
    Confirm = 9,     // "confirm"
    Place = 10,      // "place"
    Move = 11,       // "move"
    Message = 12,    // "message"
    Fake = 13,       // "@@@fake"
    GotoLabel = 14,  // "goto"
    AddTask = 15,    // "addtask"
    HideAll = 16,    // "hideall"
    ShowAll = 17,    // "showall"
    HideDialog = 18, // "hidedialog"
    ShowDialog = 19, // "showdialog"
    Hide = 20,       // "hide"
    RunTask = 21,    // "runtask"
    Label = 22,      // a name, blanks, ":"
    Look = 23,       // "look"
    SayChar = 24,    // "say"
    MoveChar = 25,   // "move" again: kind 11 always wins, so this kind is never produced
    ShowChar = 26,   // "show"
    ShowLChar = 27,  // "showl"
    ShowRChar = 28,  // "showr"
    RemoveChar = 29, // "remove"
    FixToken = 30,   // "fix"
    Param = 31,      // "key: value" as one token
    Char = 32,       // "@" and a name
    Path = 33,       // names joined by "/"
    VarV = 34,       // "$" and a name
    Var = 35,        // a name
    Int = 36,
    Float = 37,
    String = 38,     // with its quotes
    Newline = 39,    // a line feed, a carriage return or "?"
    Dot = 40,        // "."
    Whitespace = 41, // hidden
    LineComment = 42 // hidden; holds the line feed that ends it
};

// "VAR", "PARAM", ...: the kind as error reports name it.
std::string_view TokenKindName(NLangTokenKind kind) noexcept;

struct NLangToken {
    NLangTokenKind Kind = NLangTokenKind::EndOfInput;
    // The exact text; a view into the compiled source (empty for the end of input and for tokens the tolerant
    // pass inserts).
    std::string_view Text;
    // The line of the token's first character, from 1.
    std::int32_t Line = 1;
};

} // namespace Corvella::Story
