/*
 * Reads the token list by recursive descent and hands each recognised statement to the compiler,
 * one call per command. ParseScript repeats ParseStatement, which picks a form by the first token,
 * collects the arguments, and lets ExpectStatementEnd finish. The position, the start of the
 * current statement and its collected text are shared by these methods. In strict mode the first
 * syntax error leaves as NLangSyntaxError; otherwise errors are logged and counted, small ones are
 * patched in place, and for the rest Unpatchable unwinds to ParseStatement, where Resync looks for
 * the next statement.
 */
#include "story/NLangParser.h"

#include "story/NLangCompiler.h"
#include "story/NLangSyntaxError.h"

#include <algorithm>
#include <array>

namespace Corvella::Story {

namespace {

using Kind = NLangTokenKind;

// The EndOfInput token has empty text, which would leave a message with nothing between its
// quotes.
std::string Shown(const NLangToken& token) {
    return token.Kind == Kind::EndOfInput ? std::string("<EOF>") : std::string(token.Text);
}

} // namespace

// The tokens must be non-empty and end with EndOfInput, as Tokenize leaves them: Peek falls back
// on the last token, and the parsing loops stop on that kind.
NLangParser::NLangParser(std::span<const NLangToken> tokens, NLangCompiler& compiler, Mode mode, Logging::ILogger& log)
    : tokens_(tokens), compiler_(compiler), mode_(mode), log_(log) {}

const NLangToken& NLangParser::Peek(std::size_t ahead) const noexcept {
    // Looking past the end gives the last token again, so callers may look ahead any distance
    // without checking the size.
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
}

std::string_view NLangParser::Take() {
    const NLangToken& token = tokens_[pos_];
    // Texts are joined without the blanks between them, so the compiler's context for @hero say
    // "Hi" reads @herosay"Hi".
    statementText_.append(token.Text);
    // The position never moves past EndOfInput, which keeps tokens_[pos_] valid.
    if (token.Kind != Kind::EndOfInput) {
        ++pos_;
    }
    return token.Text;
}

// An absent argument is no error: nothing is consumed or reported, and nullopt tells the compiler
// that it was left out.
std::optional<std::string_view> NLangParser::Optional(TokenSet kinds) {
    if (kinds.Has(Cur().Kind)) {
        return Take();
    }
    return std::nullopt;
}

// Takes a required token or, outside strict mode, tries two repairs in order: drop one surplus
// token, then pretend the missing one was there. The follow set holds the kinds that may come
// right after the wanted token and serves only the second repair.
std::string_view NLangParser::Expect(TokenSet kinds, TokenSet follow, std::string_view what) {
    if (kinds.Has(Cur().Kind)) {
        return Take();
    }
    if (mode_ == Mode::Strict) {
        // Mismatch throws, so the repairs below are never reached in strict mode.
        Mismatch(what);
    }
    // In "hide hero @hero" the name is no character but the token after it is, so "hero" is
    // reported and "@hero" returned. The surplus token is skipped without Take, which keeps it out
    // of the statement text.
    if (kinds.Has(Peek(1).Kind)) {
        Report("line " + std::to_string(Cur().Line) + ": extraneous input '" + Shown(Cur()) + "' expecting " +
               std::string(what));
        ++pos_;
        return Take();
    }
    // In "@cam 1 2 1;" the speed is missing, but ";" may follow it. The error is reported, ";"
    // stays for ExpectStatementEnd, and the compiler receives an empty view as the speed.
    if (follow.Has(Cur().Kind)) {
        Report("line " + std::to_string(Cur().Line) + ": missing " + std::string(what) + " at '" + Shown(Cur()) + "'");
        return {};
    }
    Report("line " + std::to_string(Cur().Line) + ": mismatched input '" + Shown(Cur()) + "' expecting " +
           std::string(what));
    throw Unpatchable{};
}

// Gives the compiler the line and text of the statement just before a command is added. Call it
// after the last argument has been taken, since the text holds just the tokens taken so far.
NLangCompiler& NLangParser::Compile() {
    compiler_.SetCurrentContext(tokens_[statementStart_].Line, statementText_);
    return compiler_;
}

// Throws in both modes, and callers count on that: the code after their call assumes a valid form.
// The message names the first token of the statement, not the current one.
void NLangParser::NoViableAlternative() {
    const NLangToken& start = tokens_[statementStart_];
    if (mode_ == Mode::Strict) {
        throw NLangSyntaxError("line " + std::to_string(start.Line) + ": no viable alternative at input '" +
                                   Shown(start) + "'",
                               start.Line, Shown(start), true);
    }
    Report("line " + std::to_string(start.Line) + ": no viable alternative at input '" + Shown(start) + "'");
    throw Unpatchable{};
}

// Names the current token, where the input stopped fitting. Its final argument is false, which
// tells this error apart from the one NoViableAlternative throws.
void NLangParser::Mismatch(std::string_view what) {
    const NLangToken& token = Cur();
    throw NLangSyntaxError("line " + std::to_string(token.Line) + ": mismatched input '" + Shown(token) +
                               "' expecting " + std::string(what),
                           token.Line, Shown(token), false);
}

void NLangParser::Report(std::string message) {
    // This count is what ParseScript returns; ParseScript itself does not set it back to zero.
    ++errors_;
    log_.LogWarning("NLang syntax error: {Error}", message);
}

// Moves to a point where parsing can go on: past the next statement end, or onto a token that can
// begin a statement. EndOfInput is among the ends, so the search is bound to stop.
void NLangParser::Resync() {
    constexpr TokenSet ends = Set(Kind::Newline, Kind::Semicolon, Kind::EndOfInput);
    constexpr TokenSet starts =
        Set(Kind::Hide, Kind::HideAll, Kind::ShowAll, Kind::HideDialog, Kind::ShowDialog, Kind::ShowChar,
            Kind::RemoveChar, Kind::Char, Kind::Confirm, Kind::Execute, Kind::Camera, Kind::UserVar, Kind::AddTask,
            Kind::UserSelect, Kind::GotoLabel, Kind::Fake, Kind::Label, Kind::Message, Kind::RunTask, Kind::Place,
            Kind::Move, Kind::ShowLChar, Kind::ShowRChar, Kind::VarV, Kind::DeclareF, Kind::CallF);
    // When nothing of the failed statement was consumed, its first token has to be skipped here.
    // Otherwise a Char token with an unknown form, itself a valid start, would stop the search at
    // once and be parsed again forever. In "5 hide @hero" this skips the 5, and the search then
    // halts at "hide".
    if (pos_ == statementStart_ && Cur().Kind != Kind::EndOfInput) {
        ++pos_;
    }
    while (!(ends | starts).Has(Cur().Kind)) {
        ++pos_;
    }
    // The end belongs to the failed statement, so it is consumed: a whole run of newlines, or one
    // semicolon. A token that starts a statement is left for the next ParseStatement.
    if (Cur().Kind == Kind::Newline) {
        while (Cur().Kind == Kind::Newline) {
            ++pos_;
        }
    } else if (Cur().Kind == Kind::Semicolon) {
        ++pos_;
    }
}

std::int32_t NLangParser::ParseScript() {
    pos_ = 0;
    if (Cur().Kind == Kind::EndOfInput) {
        // A script is one statement or more.
        statementStart_ = 0;
        if (mode_ == Mode::Strict) {
            NoViableAlternative();
        }
        Report("line " + std::to_string(Cur().Line) + ": the script holds no statement");
        return errors_;
    }
    // Finishes because ParseStatement consumes at least one token on each path that returns,
    // Resync seeing to it when a statement fails early.
    while (Cur().Kind != Kind::EndOfInput) {
        ParseStatement();
    }
    return errors_;
}

// Each case takes its arguments before it calls Compile, so a statement given up halfway adds no
// command. The end is checked after the command was added, so an error there leaves the command in
// place.
void NLangParser::ParseStatement() {
    constexpr TokenSet end = Set(Kind::Newline, Kind::Semicolon, Kind::EndOfInput);
    constexpr TokenSet number = Set(Kind::Int, Kind::Float, Kind::VarV);
    constexpr TokenSet value = Set(Kind::Path, Kind::VarV, Kind::Var, Kind::Int, Kind::Float, Kind::String);
    constexpr TokenSet var = Set(Kind::Var);
    constexpr TokenSet str = Set(Kind::String);
    constexpr TokenSet chr = Set(Kind::Char);
    constexpr TokenSet param = Set(Kind::Param);
    constexpr std::string_view aNumber = "a number";
    constexpr std::string_view aName = "a name";
    constexpr std::string_view aString = "a string";
    constexpr std::string_view aCharacter = "a character";
    constexpr std::string_view aParam = "a keyed argument";

    // Both values must be reset before the first Take: errors, Resync and the compiler's context
    // all refer to them.
    statementStart_ = pos_;
    statementText_.clear();
    try {
        switch (Cur().Kind) {
        case Kind::Hide: {
            Take();
            const auto character = Expect(chr, end, aCharacter);
            Compile().AddHideCommand(character);
            break;
        }
        case Kind::HideAll: {
            Take();
            const auto duration = Optional(Set(Kind::Float));
            Compile().AddHideNovelCommand(duration);
            break;
        }
        case Kind::ShowAll: {
            Take();
            const auto duration = Optional(Set(Kind::Float));
            Compile().AddShowNovelCommand(duration);
            break;
        }
        case Kind::HideDialog:
            Take();
            Compile().AddHideDialogCommand();
            break;
        case Kind::ShowDialog:
            Take();
            Compile().AddShowDialogCommand();
            break;
        case Kind::ShowChar: {
            Take();
            const auto character = Expect(chr, var, aCharacter);
            const auto impression = Expect(var, number, aName);
            const auto x = Expect(number, number, aNumber);
            const auto y = Expect(number, number, aNumber);
            const auto scale = Expect(number, number, aNumber);
            // The last required argument also lists what may come after it, here the optional flip
            // name or a statement end. For "show @hero happy 10 20 1 0.5" the duration is 0.5 and
            // flip stays nullopt.
            const auto duration = Expect(number, var | end, aNumber);
            const auto flip = Optional(var);
            Compile().AddShowCommand(character, impression, x, y, scale, duration, flip);
            break;
        }
        case Kind::ShowLChar:
        case Kind::ShowRChar: {
            // Has to be read before Take, which moves the current token on.
            const bool right = Cur().Kind == Kind::ShowRChar;
            Take();
            const auto character = Expect(chr, var, aCharacter);
            const auto impression = Expect(var, number | end, aName);
            const auto duration = Optional(number);
            Compile().AddShowCommand(character, impression, duration, right);
            break;
        }
        case Kind::RemoveChar: {
            Take();
            const auto character = Expect(chr, end, aCharacter);
            Compile().AddRemoveCommand(character);
            break;
        }
        case Kind::Char:
            ParseCharStatement();
            break;
        case Kind::Confirm: {
            Take();
            const auto text = Expect(str, end, aString);
            Compile().AddShowConfirmationPopupCommand(text);
            break;
        }
        case Kind::Execute:
            ParseExecute();
            break;
        case Kind::Camera: {
            Take();
            const auto x = Expect(number, number, aNumber);
            const auto y = Expect(number, number, aNumber);
            const auto zoom = Expect(number, number, aNumber);
            const auto speed = Expect(number, end, aNumber);
            Compile().AddRollCameraCommand(x, y, zoom, speed);
            break;
        }
        case Kind::UserVar: {
            Take();
            const auto variable = Expect(var, str, aName);
            const auto header = Expect(str, str, aString);
            const auto button = Expect(str, end, aString);
            Compile().AddShowUserVariablePopupCommand(variable, header, button);
            break;
        }
        case Kind::AddTask: {
            Take();
            const auto group = Expect(var, var, aName);
            const auto task = Expect(var, end, aName);
            Compile().AddAddTaskCommand(group, task);
            break;
        }
        case Kind::UserSelect: {
            Take();
            const auto variable = Expect(var, str, aName);
            const auto question = Expect(str, param, aString);
            const auto option1 = Expect(param, param, aParam);
            const auto option2 = Expect(param, end, aParam);
            Compile().AddShowUserChoicePopupCommand(variable, question, option1, option2);
            break;
        }
        case Kind::GotoLabel: {
            Take();
            // The name comes without a colon, while the Label case below passes its token whole,
            // colon included, as in "start:".
            const auto label = Expect(Set(Kind::Var, Kind::VarV), end, "a label");
            Compile().AddGotoCommand(label);
            break;
        }
        case Kind::Fake:
            Take();
            Compile().AddFakeCommand();
            break;
        case Kind::Label: {
            const auto label = Take();
            Compile().AddLabelCommand(label);
            break;
        }
        case Kind::Message: {
            Take();
            const auto header = Expect(str, str, aString);
            const auto text = Expect(str, str, aString);
            const auto button = Expect(str, number | end, aString);
            const auto coins = Optional(number);
            Compile().AddMessageCommand(header, text, button, coins);
            break;
        }
        case Kind::RunTask:
            ParseRunTask();
            break;
        case Kind::Place:
        case Kind::Move: {
            const bool place = Cur().Kind == Kind::Place;
            Take();
            // Place needs four keyed arguments and move three. The array has room for the larger
            // form, and the span passed on is cut to the count in use.
            const std::size_t count = place ? 4 : 3;
            std::array<std::string_view, 4> params{};
            for (std::size_t i = 0; i < count; ++i) {
                // Between arguments another keyed one may follow; after the last, just a statement
                // end.
                params[i] = Expect(param, i + 1 < count ? param : end, aParam);
            }
            if (place) {
                Compile().AddPlaceObjectCommand(std::span(params.data(), count));
            } else {
                Compile().AddMoveObjectCommand(std::span(params.data(), count));
            }
            break;
        }
        case Kind::Newline:
            // An empty statement; it needs a statement end of its own.
            Take();
            break;
        case Kind::VarV: {
            const auto variable = Take();
            // The text of the sign itself is not needed. Outside strict mode "$x 5" is reported as
            // missing its "=" and still assigns 5, because a value may follow the sign.
            Expect(Set(Kind::Eq), value, "'='");
            const auto assigned = Expect(value, end, "a value");
            Compile().AddAssignVarCommand(variable, assigned);
            break;
        }
        case Kind::DeclareF: {
            Take();
            const auto name = Expect(var, var | end, aName);
            std::array<std::string_view, 5> parameters{};
            std::size_t count = 0;
            // Stops at the first token that is not a name or after five of them. A sixth name
            // stays unread and is judged by ExpectStatementEnd: an error in strict mode, otherwise
            // reported and skipped if the statement ends right after it.
            while (count < parameters.size()) {
                const auto parameter = Optional(var);
                if (!parameter) {
                    break;
                }
                parameters[count++] = *parameter;
            }
            Compile().DeclareFunction(name, std::span(parameters.data(), count));
            break;
        }
        case Kind::CallF: {
            Take();
            const auto name = Expect(var, value | end, aName);
            std::array<std::string_view, 5> args{};
            std::size_t count = 0;
            // The same limit of five as for declared parameters, though here paths, numbers,
            // strings and variables count as well as names.
            while (count < args.size()) {
                const auto arg = Optional(value);
                if (!arg) {
                    break;
                }
                args[count++] = *arg;
            }
            Compile().CallFunction(name, std::span(args.data(), count));
            break;
        }
        default:
            NoViableAlternative();
        }
    } catch (const Unpatchable&) {
        // Resync has already dealt with the statement end, so returning skips ExpectStatementEnd,
        // which would demand another one.
        Resync();
        return;
    }
    ExpectStatementEnd();
}

// Chooses by the token after the character and takes nothing until the form is known, so a failure
// leaves the position at the statement start, as Resync expects.
void NLangParser::ParseCharStatement() {
    constexpr TokenSet end = Set(Kind::Newline, Kind::Semicolon, Kind::EndOfInput);
    constexpr TokenSet number = Set(Kind::Int, Kind::Float, Kind::VarV);
    constexpr TokenSet var = Set(Kind::Var);
    switch (Peek(1).Kind) {
    case Kind::SayChar: {
        const auto character = Take();
        Take();
        const auto text = Expect(Set(Kind::String), end, "a string");
        Compile().AddSayCommand(character, text);
        return;
    }
    case Kind::Look: {
        const auto character = Take();
        Take();
        const auto impression = Expect(var, var | number | end, "a name");
        // The two optional arguments have no token kind in common, so either can be left out:
        // "@hero look happy 0.5" gives no flip and a duration of 0.5.
        const auto flip = Optional(var);
        const auto duration = Optional(number);
        Compile().AddImpressionCharCommand(character, impression, flip, duration);
        return;
    }
    case Kind::Var: {
        const auto character = Take();
        const auto command = Take();
        // A "$" variable is not among the accepted kinds here, unlike in the value of
        // ParseExecute.
        const auto value = Optional(Set(Kind::Path, Kind::Var, Kind::Int, Kind::Float, Kind::String));
        Compile().AddCharExecCommand(character, command, value);
        return;
    }
    default:
        NoViableAlternative();
    }
}

void NLangParser::ParseExecute() {
    constexpr std::size_t maxParams = 8;
    std::size_t params = 0;
    // Counts the keyed arguments ahead without consuming them. The loop ends at the latest at
    // EndOfInput, which Peek repeats and which is no Param.
    while (Peek(1 + params).Kind == Kind::Param) {
        ++params;
    }
    if (params == 0) {
        const auto verb = Take();
        const auto value = Optional(Set(Kind::Path, Kind::VarV, Kind::Var, Kind::Int, Kind::Float, Kind::String));
        Compile().AddExecuteCommand(verb, value);
        return;
    }
    // Eight keyed arguments are the limit. Outside strict mode a ninth is tolerated and dropped
    // further down; ten or more, or nine in strict mode, reject the statement while the position
    // is still on the verb.
    if (params > maxParams + 1 || (params > maxParams && mode_ == Mode::Strict)) {
        NoViableAlternative();
    }
    const auto verb = Take();
    std::array<std::string_view, maxParams> args{};
    const std::size_t count = std::min(params, maxParams);
    for (std::size_t i = 0; i < count; ++i) {
        args[i] = Take();
    }
    // Runs after eight arguments were taken, so the current token is the ninth. It is skipped
    // without Take and stays out of the statement text.
    if (params > maxParams) {
        // One keyed argument too many: dropped.
        Report("line " + std::to_string(Cur().Line) + ": extraneous input '" + std::string(Cur().Text) +
               "' after eight keyed arguments");
        ++pos_;
    }
    Compile().AddExecuteParamCommand(verb, std::span(args.data(), count));
}

void NLangParser::ParseRunTask() {
    constexpr TokenSet end = Set(Kind::Newline, Kind::Semicolon, Kind::EndOfInput);
    constexpr TokenSet param = Set(Kind::Param);
    const Kind second = Peek(1).Kind;
    // Accepts "runtask fix" and "runtask remove". The check comes before both Takes because the
    // kind is read by looking ahead from "runtask".
    if (second != Kind::FixToken && second != Kind::RemoveChar) {
        NoViableAlternative();
    }
    const bool remove = second == Kind::RemoveChar;
    Take();
    Take();
    // Removing takes four keyed arguments and fixing five; the flag passed to AddFixCommand tells
    // the compiler which of the two it received.
    const std::size_t count = remove ? 4 : 5;
    std::array<std::string_view, 5> params{};
    for (std::size_t i = 0; i < count; ++i) {
        params[i] = Expect(param, i + 1 < count ? param : end, "a keyed argument");
    }
    Compile().AddFixCommand(std::span(params.data(), count), remove);
}

// Consumes a run of newlines or a single semicolon, and leaves EndOfInput in place for the loop in
// ParseScript to see. Any other token is an error, with two repairs tried before the rest of the
// line is skipped.
void NLangParser::ExpectStatementEnd() {
    constexpr TokenSet end = Set(Kind::Newline, Kind::Semicolon, Kind::EndOfInput);
    constexpr TokenSet starts =
        Set(Kind::Hide, Kind::HideAll, Kind::ShowAll, Kind::HideDialog, Kind::ShowDialog, Kind::ShowChar,
            Kind::RemoveChar, Kind::Char, Kind::Confirm, Kind::Execute, Kind::Camera, Kind::UserVar, Kind::AddTask,
            Kind::UserSelect, Kind::GotoLabel, Kind::Fake, Kind::Label, Kind::Message, Kind::RunTask, Kind::Place,
            Kind::Move, Kind::ShowLChar, Kind::ShowRChar, Kind::VarV, Kind::DeclareF, Kind::CallF);
    switch (Cur().Kind) {
    case Kind::Newline:
        while (Cur().Kind == Kind::Newline) {
            ++pos_;
        }
        return;
    case Kind::Semicolon:
        ++pos_;
        return;
    case Kind::EndOfInput:
        return;
    default:
        break;
    }
    if (mode_ == Mode::Strict) {
        Mismatch("a statement end");
    }
    // Comes before the test for statement starts, so the token after the surplus one decides: in
    // "hide @a showall" at the end of a line, "showall" is dropped as extraneous, while in "hide
    // @a hide @b" the second "hide" begins a new statement.
    if (end.Has(Peek(1).Kind)) {
        Report("line " + std::to_string(Cur().Line) + ": extraneous input '" + Shown(Cur()) +
               "' expecting a statement end");
        ++pos_;
        // The current token is now a statement end, so this call returns through the switch and
        // goes no deeper.
        ExpectStatementEnd();
        return;
    }
    if (starts.Has(Cur().Kind)) {
        // Two statements run together: the next one starts here.
        Report("line " + std::to_string(Cur().Line) + ": missing statement end at '" + Shown(Cur()) + "'");
        return;
    }
    Report("line " + std::to_string(Cur().Line) + ": mismatched input '" + Shown(Cur()) +
           "' expecting a statement end");
    // Marks the stray token as the start of what is being skipped, so Resync steps over it first.
    // In "hide @hero 5 6" the command is already added, and 5, 6 and the line end are passed over.
    statementStart_ = pos_;
    Resync();
}

} // namespace Corvella::Story
