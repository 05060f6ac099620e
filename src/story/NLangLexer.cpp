/*
 * Cuts a story script into tokens in a single pass from left to right. Tokenize asks a Scanner for
 * the kind and length of the token at the current position, stores it unless it is blank space or
 * a comment, and moves on by that length. The Scanner keeps nothing but a view of the text, and
 * its probes only measure lengths, so they can be tried at a position in any order. A length of
 * zero is the shared signal for "no match", which at the top level turns into a reported and
 * dropped character.
 */
#include "story/NLangLexer.h"

#include "framework/globalization/Unicode.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace Corvella::Story {

namespace {

using Kind = NLangTokenKind;

// Plain ASCII ranges, since std::isalpha depends on the locale and is undefined for negative char
// values. The underscore counts as a letter, so a name may begin with it.
bool IsLetter(char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}
// Line feeds and carriage returns are left out on purpose of meaning: they become Newline tokens,
// and a keyed argument cannot reach over them to a value on the next line.
bool IsBlank(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\f';
}

struct Keyword {
    std::string_view text;
    Kind kind;
};

// The keywords that are a whole name; "@cam", "@call", "@function" and the "@@" forms are matched apart.
constexpr std::array Keywords{
    Keyword{"call", Kind::CallF},
    Keyword{"function", Kind::DeclareF},
    Keyword{"userselect", Kind::UserSelect},
    Keyword{"uservar", Kind::UserVar},
    Keyword{"confirm", Kind::Confirm},
    Keyword{"place", Kind::Place},
    Keyword{"move", Kind::Move},
    Keyword{"message", Kind::Message},
    Keyword{"goto", Kind::GotoLabel},
    Keyword{"addtask", Kind::AddTask},
    Keyword{"hideall", Kind::HideAll},
    Keyword{"showall", Kind::ShowAll},
    Keyword{"hidedialog", Kind::HideDialog},
    Keyword{"showdialog", Kind::ShowDialog},
    Keyword{"hide", Kind::Hide},
    Keyword{"runtask", Kind::RunTask},
    Keyword{"look", Kind::Look},
    Keyword{"say", Kind::SayChar},
    Keyword{"show", Kind::ShowChar},
    Keyword{"showl", Kind::ShowLChar},
    Keyword{"showr", Kind::ShowRChar},
    Keyword{"remove", Kind::RemoveChar},
    Keyword{"fix", Kind::FixToken},
};

// Compares whole names, so the order of the table does not matter and "hideall" is never taken for
// "hide". A name that is no keyword becomes a Var.
Kind NameKind(std::string_view name) noexcept {
    for (const auto& keyword : Keywords) {
        if (keyword.text == name) {
            return keyword.kind;
        }
    }
    return Kind::Var;
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) {}

    // Reading past the end gives a zero character, which is no letter, digit, blank or sign. The
    // probes can therefore look ahead without bounds checks, and their loops stop at the end of
    // the text.
    char At(std::size_t i) const noexcept { return i < s_.size() ? s_[i] : '\0'; }

    // Length of the name (a letter, then letters and digits) at i; 0 when none starts there.
    std::size_t NameAt(std::size_t i) const noexcept {
        if (!IsLetter(At(i))) {
            return 0;
        }
        std::size_t j = i + 1;
        while (j < s_.size() && (IsLetter(s_[j]) || IsDigit(s_[j]))) {
            ++j;
        }
        return j - i;
    }

    // Length of an INT at i; 0 when none.
    std::size_t IntAt(std::size_t i) const noexcept {
        std::size_t j = i;
        if (At(j) == '+' || At(j) == '-') {
            ++j;
        }
        const std::size_t digits = j;
        while (IsDigit(At(j))) {
            ++j;
        }
        // A lone sign has no digits and gives 0; "-12" gives 3, the sign included.
        return j > digits ? j - i : 0;
    }

    // Length of a FLOAT at i; 0 when none.
    std::size_t FloatAt(std::size_t i) const noexcept {
        std::size_t j = i;
        if (At(j) == '+' || At(j) == '-') {
            ++j;
        }
        const std::size_t start = j;
        while (IsDigit(At(j))) {
            ++j;
        }
        if (j > start) {
            // Digits without a point are left to IntAt. Digits after the point are optional here,
            // so "1." is a FLOAT of length 2.
            if (At(j) != '.') {
                return 0;
            }
            ++j;
            while (IsDigit(At(j))) {
                ++j;
            }
            return j - i;
        }
        // With no digit before the point, one must follow it: "-.5" gives 3, while a lone "."
        // gives 0 and can become a Dot.
        if (At(j) != '.' || !IsDigit(At(j + 1))) {
            return 0;
        }
        j += 2;
        while (IsDigit(At(j))) {
            ++j;
        }
        return j - i;
    }

    // Length of a STRING at i: a quote, as few characters as possible (no line feed or carriage return), and
    // the first quote that does not follow a backslash. 0 when the string is not closed on its line.
    std::size_t StringAt(std::size_t i) const noexcept {
        if (At(i) != '"') {
            return 0;
        }
        for (std::size_t j = i + 1; j < s_.size(); ++j) {
            const char c = s_[j];
            if (c == '\n' || c == '\r') {
                return 0;
            }
            if (c == '"' && s_[j - 1] != '\\') {
                return j + 1 - i;
            }
            // A backslash followed by a quote is one unit of the string.
            if (c == '\\' && At(j + 1) == '"') {
                // Skips the quote as well, so it cannot close the string. In the six characters
                // "a\"b" the loop jumps from the backslash to b, and the last quote ends the
                // string with length 6.
                ++j;
            }
        }
        return 0;
    }

    // Length of the value of a keyed argument at i: the longest of a name, a FLOAT, an INT, a STRING and a
    // VAR_V.
    std::size_t ParamValueAt(std::size_t i) const noexcept {
        std::size_t best = NameAt(i);
        best = std::max(best, FloatAt(i));
        best = std::max(best, IntAt(i));
        best = std::max(best, StringAt(i));
        if (At(i) == '$') {
            if (const std::size_t name = NameAt(i + 1)) {
                best = std::max(best, name + 1);
            }
        }
        return best;
    }

    // The token starting with the name of length n at i: a keyword or name, a PATH, a LABEL or a PARAM,
    // whichever is longest.
    std::pair<Kind, std::size_t> NameToken(std::size_t i, std::size_t n) const noexcept {
        // The plain name is the candidate to beat. The later forms all begin with it, and a longer
        // one replaces it even when the name is a keyword, so "say: 5" is a PARAM and not the say
        // command.
        std::pair<Kind, std::size_t> best{NameKind(s_.substr(i, n)), n};
        // PATH: two or more names joined by "/".
        std::size_t j = i + n;
        while (At(j) == '/') {
            const std::size_t next = NameAt(j + 1);
            // A slash with no name behind it is not part of the path: "a/b/" yields the path "a/b"
            // and leaves the last slash for the next token.
            if (next == 0) {
                break;
            }
            j += 1 + next;
        }
        if (j > i + n) {
            best = {Kind::Path, j - i};
        }
        // LABEL: the name, blanks, ":"; PARAM: then blanks and a value.
        std::size_t k = i + n;
        while (IsBlank(At(k))) {
            ++k;
        }
        // This cannot compete with a path, because here the name is followed by blanks or a colon
        // and there by a slash. For "x: 5" the label "x:" has length 2, then the value brings the
        // PARAM to length 4. For "x:" at the end of a line no value is found and the LABEL stands.
        if (At(k) == ':') {
            ++k;
            if (k - i > best.second) {
                best = {Kind::Label, k - i};
            }
            std::size_t v = k;
            while (IsBlank(At(v))) {
                ++v;
            }
            if (const std::size_t value = ParamValueAt(v)) {
                if (v + value - i > best.second) {
                    best = {Kind::Param, v + value - i};
                }
            }
        }
        return best;
    }

    // Length of one UTF-8 code point at i (1 for a byte that starts none).
    std::size_t CodePointAt(std::size_t i) const noexcept {
        std::size_t end = i;
        char32_t codePoint = 0;
        // A failed decode counts as one byte, so the caller moves forward even on text that is not
        // UTF-8.
        return Globalization::Unicode::TryDecodeUtf8(s_, end, codePoint) ? end - i : 1;
    }

    // The token at i as (kind, length); length 0 when no token starts there. Whitespace and comments are
    // returned as their hidden kinds.
    std::pair<Kind, std::size_t> TokenAt(std::size_t i) const noexcept {
        // Needs i inside the text; the loop in Tokenize guarantees it. When the length returned is
        // 0, the kind beside it carries no meaning.
        const char c = s_[i];
        if (IsLetter(c)) {
            return NameToken(i, NameAt(i));
        }
        switch (c) {
        case ';':
            return {Kind::Semicolon, 1};
        case '=':
            return {Kind::Eq, 1};
        case '\n':
        case '\r':
        case '?':
            // Each of these is a token by itself, so a carriage return and line feed pair gives
            // two Newline tokens, and a "?" separates statements like a line break without adding
            // to the line count.
            return {Kind::Newline, 1};
        case ' ':
        case '\t':
        case '\f': {
            std::size_t j = i;
            while (IsBlank(At(j))) {
                ++j;
            }
            return {Kind::Whitespace, j - i};
        }
        case '"':
            return {Kind::String, StringAt(i)};
        case '$': {
            const std::size_t name = NameAt(i + 1);
            return {Kind::VarV, name ? name + 1 : 0};
        }
        case '/': {
            if (At(i + 1) != '/') {
                return {Kind::Whitespace, 0};
            }
            const std::size_t end = s_.find('\n', i + 2);
            if (end == std::string_view::npos) {
                return {Kind::Whitespace, 0};
            }
            // The length takes in the closing line feed, so the comment leaves no Newline token
            // behind; Tokenize still counts that line.
            return {Kind::LineComment, end + 1 - i};
        }
        case '@':
            return AtToken(i);
        default:
            break;
        }
        if (IsDigit(c) || c == '+' || c == '-' || c == '.') {
            const std::size_t f = FloatAt(i);
            const std::size_t n = IntAt(i);
            // A FLOAT here contains the digits an INT would match plus a point, so the longer one
            // wins: "1.5" measures 3 against 1, and "15" measures 0 against 2. The test for n
            // above 0 keeps a lone sign or point from becoming an INT of length 0.
            if (n >= f && n > 0) {
                return {Kind::Int, n};
            }
            if (f > 0) {
                return {Kind::Float, f};
            }
            if (c == '.') {
                return {Kind::Dot, 1};
            }
        }
        return {Kind::Whitespace, 0};
    }

    std::pair<Kind, std::size_t> AtToken(std::size_t i) const noexcept {
        // Tested first because the "@@" branch needs a name right after the second "@" and would
        // reject the third one. substr shortens itself near the end of the text, so a short
        // remainder simply fails to compare equal.
        if (s_.substr(i, 7) == "@@@fake") {
            return {Kind::Fake, 7};
        }
        if (At(i + 1) == '@') {
            const std::size_t name = NameAt(i + 2);
            if (name == 0) {
                return {Kind::Whitespace, 0};
            }
            const std::string_view word = s_.substr(i + 2, name);
            if (word == "call") {
                return {Kind::CallF, name + 2};
            }
            if (word == "function") {
                return {Kind::DeclareF, name + 2};
            }
            // The token text keeps its "@@" prefix. "cam" is special only after a single "@", so
            // "@@cam" arrives here as an ordinary Execute.
            return {Kind::Execute, name + 2};
        }
        const std::size_t name = NameAt(i + 1);
        if (name == 0) {
            return {Kind::Whitespace, 0};
        }
        const std::string_view word = s_.substr(i + 1, name);
        if (word == "cam") {
            return {Kind::Camera, name + 1};
        }
        if (word == "call") {
            return {Kind::CallF, name + 1};
        }
        if (word == "function") {
            return {Kind::DeclareF, name + 1};
        }
        return {Kind::Char, name + 1};
    }

private:
    std::string_view s_;
};

} // namespace

// Each token gets the line of its first character, because the line feeds inside it are counted
// after it is stored. Errors are appended to the caller's list, which is not cleared first.
std::vector<NLangToken> NLangLexer::Tokenize(std::string_view source, std::vector<NLangLexError>& errors) {
    std::vector<NLangToken> tokens;
    tokens.reserve(source.size() / 4 + 1);
    const Scanner scanner(source);
    std::int32_t line = 1;
    std::size_t i = 0;
    const auto countLines = [&](std::size_t from, std::size_t length) {
        for (std::size_t k = from; k < from + length; ++k) {
            if (source[k] == '\n') {
                ++line;
            }
        }
    };
    while (i < source.size()) {
        const auto [kind, length] = scanner.TokenAt(i);
        if (length == 0) {
            const std::size_t dropped = scanner.CodePointAt(i);
            errors.push_back({line, source.substr(i, dropped)});
            // No line counting is needed here: a line feed always forms a Newline token, so it is
            // never among the dropped characters.
            i += dropped;
            continue;
        }
        if (kind != Kind::Whitespace && kind != Kind::LineComment) {
            tokens.push_back({kind, source.substr(i, length), line});
        }
        // Hidden tokens are counted too, since a comment contains a line feed.
        countLines(i, length);
        i += length;
    }
    // Added even for an empty source, so the result is never empty; the parser relies on this last
    // token to stop.
    tokens.push_back({Kind::EndOfInput, std::string_view(), line});
    return tokens;
}

// The names are string literals, so the returned views stay valid for the whole program. Leaving
// out a default case lets compilers that check enum switches point at a kind added without a name.
std::string_view TokenKindName(NLangTokenKind kind) noexcept {
    switch (kind) {
    case Kind::EndOfInput:
        return "<EOF>";
    case Kind::Semicolon:
        return "';'";
    case Kind::CallF:
        return "CALL_F";
    case Kind::DeclareF:
        return "DECLARE_F";
    case Kind::Eq:
        return "EQ";
    case Kind::Execute:
        return "EXECUTE";
    case Kind::Camera:
        return "CAMERA";
    case Kind::UserSelect:
        return "USER_SELECT";
    case Kind::UserVar:
        return "USER_VAR";
    case Kind::Confirm:
        return "CONFIRM";
    case Kind::Place:
        return "PLACE";
    case Kind::Move:
        return "MOVE";
    case Kind::Message:
        return "MESSAGE";
    case Kind::Fake:
        return "FAKE";
    case Kind::GotoLabel:
        return "GOTO_LABEL";
    case Kind::AddTask:
        return "ADD_TASK";
    case Kind::HideAll:
        return "HIDE_ALL";
    case Kind::ShowAll:
        return "SHOW_ALL";
    case Kind::HideDialog:
        return "HIDE_DIALOG";
    case Kind::ShowDialog:
        return "SHOW_DIALOG";
    case Kind::Hide:
        return "HIDE";
    case Kind::RunTask:
        return "RUNTASK";
    case Kind::Label:
        return "LABEL";
    case Kind::Look:
        return "LOOK";
    case Kind::SayChar:
        return "SAY_CHAR";
    case Kind::MoveChar:
        return "MOVE_CHAR";
    case Kind::ShowChar:
        return "SHOW_CHAR";
    case Kind::ShowLChar:
        return "SHOWL_CHAR";
    case Kind::ShowRChar:
        return "SHOWR_CHAR";
    case Kind::RemoveChar:
        return "REMOVE_CHAR";
    case Kind::FixToken:
        return "FIX_TOKEN";
    case Kind::Param:
        return "PARAM";
    case Kind::Char:
        return "CHAR";
    case Kind::Path:
        return "PATH";
    case Kind::VarV:
        return "VAR_V";
    case Kind::Var:
        return "VAR";
    case Kind::Int:
        return "INT";
    case Kind::Float:
        return "FLOAT";
    case Kind::String:
        return "STRING";
    case Kind::Newline:
        return "NEWLINE";
    case Kind::Dot:
        return "DOT";
    case Kind::Whitespace:
        return "WS";
    case Kind::LineComment:
        return "LINE_COMMENT";
    }
    return "?";
}

} // namespace Corvella::Story
