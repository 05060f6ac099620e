/*
 * Turns story script text into a program of commands. The source is split into tokens once, and a
 * parser walks them with the compiler as its target: each statement's method reads its values and
 * appends a command to the list being filled, which is the main one, a function's body or a body
 * to be dropped. Commands for scene, popups, farm and economy come from the context's factories;
 * those of the language itself are built here. Function declarations and removals are collected as
 * edits and reach the context's table only after a parse has run through.
 */
#include "story/NLangCompiler.h"

#include "framework/core/AsciiText.h"
#include "story/AssignVarCommand.h"
#include "story/AsyncCommand.h"
#include "story/CallFunctionCommand.h"
#include "story/EmptyCommand.h"
#include "story/ExitCommand.h"
#include "story/FakeCommand.h"
#include "story/GotoCommand.h"
#include "story/LabelCommand.h"
#include "story/LoadScriptCommand.h"
#include "story/LogEventCommand.h"
#include "story/NLUtil.h"
#include "story/NLangCompileException.h"
#include "story/NLangContext.h"
#include "story/NLangLexer.h"
#include "story/NLangParser.h"
#include "story/NLangProgram.h"
#include "story/NLangSyntaxError.h"
#include "story/NoSkipCommand.h"
#include "story/StopSkipCommand.h"
#include "story/WaitCommand.h"

#include <array>
#include <cmath>
#include <limits>

namespace Corvella::Story {

namespace {

// The fallback for numbers that have no sensible default, so that a missing coordinate can be told
// from a real 0. It compares unequal even to itself, so test it with std::isnan.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The member names of the tween layer's eases, in order of their values.
constexpr std::array<std::string_view, 32> EaseNames{
    "Unset",      "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce"};

// The index found is cast straight to the enum, so "Linear" at index 1 becomes the ease with value
// 1. The table's order must therefore follow the enum's values. Matching is case-sensitive.
std::optional<Engine::Ease> ParseEase(std::string_view name) {
    for (std::size_t i = 0; i < EaseNames.size(); ++i) {
        if (EaseNames[i] == name) {
            return static_cast<Engine::Ease>(i);
        }
    }
    return std::nullopt;
}

// The view points into the map's own string, so it is valid only while `params` lives and stays
// unchanged. A key given with an empty value is still found, unlike a missing key.
std::optional<std::string_view> Get(const NLangValues::Params& params, const std::string& key) {
    const auto found = params.find(key);
    if (found == params.end()) {
        return std::nullopt;
    }
    return std::string_view(found->second);
}

// After this a missing value and an empty one look the same, so it suits only keys where that
// difference does not matter.
std::string Text(std::optional<std::string_view> value) {
    return value ? std::string(*value) : std::string();
}

// Text the lexer cannot read is a warning only: it does not set the error flag, and parsing goes
// on with the tokens that were recognised.
void ReportLexErrors(NLangContext& context, const std::vector<NLangLexError>& errors) {
    for (const auto& error : errors) {
        context.Logger().LogWarning("NLang lexer error: line {Line}: token recognition error at: '{Text}'", error.Line,
                                    error.Text);
    }
}

} // namespace

NLangCompiler::NLangCompiler(NLangContext& context) : context_(context) {}

// Lets the value parsers report unreadable numbers to the same log as the compiler. The pointer is
// never null.
Logging::ILogger* NLangCompiler::Log() const noexcept {
    return &context_.Logger();
}

// --- compiling ---

std::shared_ptr<NLangProgram> NLangCompiler::Compile(NLangContext& context, std::string_view source) {
    // These two results are dropped with the call. A caller of this overload learns of a
    // strict-pass failure from the log only, since a program still comes back when the tolerant
    // pass gets through.
    std::string errorMessage;
    bool error = false;
    return Compile(context, source, errorMessage, error);
}

// Parses strictly first and, if that fails, once more tolerantly over the same tokens. `error`
// stays true after a successful second pass, so a caller can get a usable program together with an
// error message. Only a failure of the second pass is thrown.
std::shared_ptr<NLangProgram> NLangCompiler::Compile(NLangContext& context, std::string_view source,
                                                     std::string& errorMessage, bool& error) {
    errorMessage.clear();
    error = false;
    std::vector<NLangLexError> lexErrors;
    const std::vector<NLangToken> tokens = NLangLexer::Tokenize(source, lexErrors);
    ReportLexErrors(context, lexErrors);

    // Held by pointer so that the second pass can start with a wholly new compiler, without
    // commands, function edits or a half-open function from the first.
    auto compiler = std::make_unique<NLangCompiler>(context);
    try {
        NLangParser(tokens, *compiler, NLangParser::Mode::Strict, context.Logger()).ParseScript();
    } catch (const NLangSyntaxError& syntax) {
        // A syntax error brings its own line and token, so the compiler's current statement is not
        // needed here. This handler must stay ahead of the catch-all below, which would otherwise
        // take it.
        error = true;
        errorMessage = syntax.IsNoViableAlternative()
                           ? "Line: " + std::to_string(syntax.Line()) + ", Text:" + syntax.TokenText()
                           : "Parse failed : " + syntax.Message();
    } catch (...) {
        error = true;
        // Built only for its message and not thrown: it puts the current statement's line and text
        // in front of the original error, and the tolerant pass still gets its turn.
        const NLangCompileException failure(compiler->contextLine_, compiler->contextText_, std::current_exception());
        errorMessage = "Parse failed : " + failure.Message();
    }
    if (error) {
        context.Logger().LogError("{Error}", errorMessage);
        // The strict pass's commands and functions are dropped; the tolerant pass's are kept.
        compiler = std::make_unique<NLangCompiler>(context);
        try {
            NLangParser(tokens, *compiler, NLangParser::Mode::Tolerant, context.Logger()).ParseScript();
        } catch (...) {
            // Leaving here skips CommitFunctions, so a script that fails both passes leaves the
            // context's function table as it was.
            throw NLangCompileException(compiler->contextLine_, compiler->contextText_, std::current_exception());
        }
    }
    // Only the compiler that got through is committed, which is the second one after a strict
    // failure. The first one's edits went away with it.
    compiler->CommitFunctions();
    return std::make_shared<NLangProgram>(context, compiler->Commands());
}

// Has to be called before the statement's own method: AddCommand stamps these values on new
// commands, and Compile quotes them when a statement throws.
void NLangCompiler::SetCurrentContext(std::int32_t line, std::string text) {
    contextLine_ = line;
    contextText_ = std::move(text);
}

// The single way into the current list. Statement methods may pass null when they recognised
// nothing or lacked a value; the statement then leaves no command.
void NLangCompiler::AddCommand(std::shared_ptr<ICommand> command) {
    if (!command) {
        return;
    }
    command->SetLineNo(contextLine_);
    command->SetLineText(contextText_);
    // Checked as each command is added, so "fnoskip" affects the commands from that point to the
    // end of the body and not the ones before it. Main commands are exempt because the flag is
    // also false after a function has ended.
    if (!functionSkippable_ && currentFunction_ != MainFunction) {
        command->SetSkippable(false);
    }
    currentCommandsStack_->push_back(std::move(command));
}

// Returns a reference into `params`, so the map must outlive its use. The exception thrown for a
// missing key abandons the whole statement before any command is added, since callers read their
// keys first.
const std::string& NLangCompiler::Required(const NLangValues::Params& params, const std::string& key) const {
    const auto found = params.find(key);
    if (found == params.end()) {
        throw KeyNotFoundException::ForKey(key);
    }
    return found->second;
}

// --- functions ---

bool NLangCompiler::IsFunctionDeclared(const std::string& name) const {
    // Edits are searched from the newest back, so the last word on a name wins: after a
    // declaration and then a removal the name is free again, even though the first edit is still
    // in the list.
    for (auto edit = functionEdits_.rbegin(); edit != functionEdits_.rend(); ++edit) {
        if (edit->name == name) {
            return edit->function != nullptr;
        }
    }
    // Reached only when this pass has not touched the name, so functions committed by scripts
    // compiled earlier count as declared too.
    return context_.KnownFunctions().contains(name);
}

// Replays the edits in script order, which matters when a name occurs more than once: declare,
// remove, declare ends with the second function in the table, whereas another order could end with
// none.
void NLangCompiler::CommitFunctions() {
    auto& table = context_.KnownFunctions();
    for (auto& edit : functionEdits_) {
        if (edit.function) {
            table.insert_or_assign(edit.name, std::move(edit.function));
        } else {
            table.erase(edit.name);
        }
    }
    // The functions were moved out above, so the remaining entries are husks that would read as
    // removals if they were replayed.
    functionEdits_.clear();
}

// Redirects AddCommand to the new function's body until EndFunction. There is one current function
// at a time and no stack of outer ones, because EndFunction goes back to the main list.
NLangCompiler& NLangCompiler::DeclareFunction(std::string_view name, std::span<const std::string_view> parameters) {
    const std::string functionName(name);
    currentFunction_ = functionName;
    // Every body starts skippable until its "fnoskip".
    functionSkippable_ = true;
    // Must be asked before the new edit is pushed, or the function would find itself. To replace a
    // function, a script has to remove it first.
    if (IsFunctionDeclared(functionName)) {
        context_.Logger().LogError("Compiler error  :This function already exists : {Name}", functionName);
        // The body of a refused declaration is compiled and dropped: it never runs in place of the call.
        functionRefused_ = true;
        // Emptied here as well as at the end, so that the count logged by EndFunction covers this
        // body alone.
        refusedBody_.clear();
        currentCommandsStack_ = &refusedBody_;
        return *this;
    }
    context_.Logger().LogInformation("Creating Function {Name}", functionName);
    auto function = std::make_shared<NLangFunction>();
    function->name = functionName;
    for (const auto parameter : parameters) {
        function->paramNames.emplace_back(parameter);
    }
    // A raw pointer into the function's own command list. It stays valid while the body is filled
    // because the edit below keeps the function alive, and a removal appends another edit instead
    // of erasing this one.
    currentCommandsStack_ = function->commands.get();
    functionRefused_ = false;
    // Recorded at the declaration and not at the end, so the name already counts as declared
    // within its own body.
    functionEdits_.push_back({functionName, std::move(function)});
    return *this;
}

// Closes either kind of body and restores the main list. The log lines need the function's name
// and list, so both are reset last.
void NLangCompiler::EndFunction() {
    functionSkippable_ = false;
    if (functionRefused_) {
        context_.Logger().LogWarning("Function {Name} was not created: its {Count} commands are dropped",
                                     currentFunction_, refusedBody_.size());
        refusedBody_.clear();
        functionRefused_ = false;
    } else {
        context_.Logger().LogInformation("Function {Name} created with {Count} commands", currentFunction_,
                                         currentCommandsStack_->size());
    }
    currentFunction_ = std::string(MainFunction);
    currentCommandsStack_ = mainCommands_.get();
}

// Removes nothing yet: the null function marks the removal for IsFunctionDeclared at once and for
// the context's table on commit. An unknown name is ignored without a log line.
void NLangCompiler::RemFunction(const std::string& name) {
    if (IsFunctionDeclared(name)) {
        functionEdits_.push_back({name, nullptr});
    }
}

// Does not check that the function exists; the call keeps only the name and its arguments.
NLangCompiler& NLangCompiler::CallFunction(std::string_view name, std::span<const std::string_view> args) {
    CallFunctionCommand::Arguments arguments;
    // The command has a fixed number of argument slots. Arguments beyond them are dropped without
    // a warning, and slots without an argument keep their initial value.
    for (std::size_t i = 0; i < args.size() && i < arguments.size(); ++i) {
        arguments[i] = NLUtil::Strip(args[i]);
    }
    AddCommand(std::make_shared<CallFunctionCommand>(NLUtil::Strip(name), std::move(arguments)));
    return *this;
}

// --- statements ---

NLangCompiler& NLangCompiler::AddHideCommand(std::string_view character) {
    // Hiding is a fade to alpha 0 over half a second; the statement has no way to give another
    // duration.
    AddCommand(context_.SceneCommands().FadeCharacter("hide_character", std::string(character), 0.0f, 0.5f));
    return *this;
}

NLangCompiler& NLangCompiler::AddHideNovelCommand(std::optional<std::string_view> duration) {
    context_.Logger().LogDebug("NLangParser adding command :: hideall");
    // Without a duration the layer is hidden at once, whereas showing it below falls back to one
    // second.
    AddCommand(context_.SceneCommands().FadeNovel(false, NLangValues::ParseF(duration, 0.0f, Log())));
    return *this;
}

NLangCompiler& NLangCompiler::AddShowNovelCommand(std::optional<std::string_view> duration) {
    context_.Logger().LogDebug("NLangParser adding command :: showall");
    AddCommand(context_.SceneCommands().FadeNovel(true, NLangValues::ParseF(duration, 1.0f, Log())));
    return *this;
}

NLangCompiler& NLangCompiler::AddHideDialogCommand() {
    AddCommand(context_.SceneCommands().FadeDialog(false, 1.0f));
    return *this;
}

NLangCompiler& NLangCompiler::AddShowDialogCommand() {
    AddCommand(context_.SceneCommands().FadeDialog(true, 1.0f));
    return *this;
}

// The long form, with position and scale. Only the duration has a usable fallback, one second; x,
// y and scale fall back to NaN, which is left to the command to interpret.
NLangCompiler& NLangCompiler::AddShowCommand(std::string_view character, std::string_view impression,
                                             std::string_view x, std::string_view y, std::string_view scale,
                                             std::string_view duration, std::optional<std::string_view> flip) {
    // Stripping turns a missing flip into the empty string, so the flip parser gets text in either
    // case.
    const auto [flipX, flipY] = NLangValues::ParseFlipString(NLUtil::Strip(flip));
    AddCommand(context_.SceneCommands().ShowCharacter(
        std::string(character), std::string(impression), NLangValues::ParseF(x, NaN, Log()),
        NLangValues::ParseF(y, NaN, Log()), NLangValues::ParseF(scale, NaN, Log()),
        NLangValues::ParseF(duration, 1.0f, Log()), flipX, flipY));
    return *this;
}

// The short form passes a side in place of a position, and NaN instead of one second when no
// duration is given, leaving that choice to the command.
NLangCompiler& NLangCompiler::AddShowCommand(std::string_view character, std::string_view impression,
                                             std::optional<std::string_view> duration, bool right) {
    AddCommand(context_.SceneCommands().ShowCharacterShort(std::string(character), std::string(impression),
                                                           NLangValues::ParseF(duration, NaN, Log()), right));
    return *this;
}

NLangCompiler& NLangCompiler::AddRemoveCommand(std::string_view character) {
    AddCommand(context_.SceneCommands().RemoveCharacter(std::string(character)));
    return *this;
}

NLangCompiler& NLangCompiler::AddSayCommand(std::string_view character, std::string_view text) {
    // Quotes and blanks go from both ends only: a line written as "Hi, Bob " with its quotes
    // arrives as Hi, Bob, and quotes inside the sentence are kept.
    AddCommand(context_.SceneCommands().Say(std::string(character), NLUtil::Strip(text)));
    return *this;
}

NLangCompiler& NLangCompiler::AddImpressionCharCommand(std::string_view character, std::string_view impression,
                                                       std::optional<std::string_view> flip,
                                                       std::optional<std::string_view> duration) {
    const auto [flipX, flipY] = NLangValues::ParseFlipString(NLUtil::Strip(flip));
    // NaN is used here only as a marker for "no duration" and does not reach the command.
    float seconds = NLangValues::ParseF(duration, NaN, Log());
    if (std::isnan(seconds)) {
        // The smallest positive float: far too short to be seen, yet still greater than zero and
        // therefore distinct from a written 0, which is passed on as it is.
        seconds = std::numeric_limits<float>::denorm_min();
    }
    AddCommand(context_.SceneCommands().ImpressionChar(std::string(character), std::string(impression), seconds, flipX,
                                                       flipY));
    return *this;
}

NLangCompiler& NLangCompiler::AddCharExecCommand(std::string_view character, std::string_view command,
                                                 std::optional<std::string_view>) {
    const std::string word = AsciiText::ToLower(NLUtil::Strip(command));
    // The verb is matched in lower case, so "MoveToFront" works. Other words add no command, and
    // the optional third argument is not used.
    if (word == "movetofront" || word == "movetoback") {
        AddCommand(context_.SceneCommands().MoveCharacterZ(std::string(character), word == "movetofront"));
    }
    return *this;
}

NLangCompiler& NLangCompiler::AddShowConfirmationPopupCommand(std::string_view text) {
    AddCommand(context_.PopupCommands().ShowConfirmationPopup(NLUtil::Strip(text)));
    return *this;
}

// The last argument is accepted but not used, so whatever the script writes there has no effect on
// the move.
NLangCompiler& NLangCompiler::AddRollCameraCommand(std::string_view x, std::string_view y, std::string_view zoom,
                                                   std::string_view) {
    AddCommand(context_.FarmCommands().RollCamera(
        NLangValues::ParseF(x, NaN, Log()), NLangValues::ParseF(y, NaN, Log()), NLangValues::ParseF(zoom, NaN, Log())));
    return *this;
}

NLangCompiler& NLangCompiler::AddShowUserVariablePopupCommand(std::string_view variable, std::string_view header,
                                                              std::string_view button) {
    AddCommand(context_.PopupCommands().UserVariablePopup(std::string(variable), NLUtil::Strip(header),
                                                          NLUtil::Strip(button)));
    return *this;
}

NLangCompiler& NLangCompiler::AddAddTaskCommand(std::string_view group, std::string_view task) {
    AddCommand(context_.FarmCommands().AddTask(std::string(group), std::string(task)));
    return *this;
}

NLangCompiler& NLangCompiler::AddShowUserChoicePopupCommand(std::string_view variable, std::string_view question,
                                                            std::string_view option1, std::string_view option2) {
    // Each option carries a key and a text in one piece. Both are split before the command is
    // built, so it receives the four parts separately.
    const auto [key1, text1] = NLangValues::SplitParam(option1, Log());
    const auto [key2, text2] = NLangValues::SplitParam(option2, Log());
    AddCommand(context_.PopupCommands().ShowUserChoicePopup(std::string(variable), NLUtil::Strip(question), key1, text1,
                                                            key2, text2));
    return *this;
}

NLangCompiler& NLangCompiler::AddGotoCommand(std::string_view label) {
    AddCommand(std::make_shared<GotoCommand>(std::string(label)));
    return *this;
}

NLangCompiler& NLangCompiler::AddLabelCommand(std::string_view label) {
    AddCommand(std::make_shared<LabelCommand>(label));
    return *this;
}

NLangCompiler& NLangCompiler::AddMessageCommand(std::string_view header, std::string_view text, std::string_view button,
                                                std::optional<std::string_view> coins) {
    // The coins are optional: when absent the parser is not called at all and the amount is 0,
    // which is also the fallback for unreadable text.
    const std::int32_t amount = coins ? NLangValues::ParseI(NLUtil::Strip(coins), 0, Log()) : 0;
    AddCommand(
        context_.PopupCommands().Message(NLUtil::Strip(header), NLUtil::Strip(text), NLUtil::Strip(button), amount));
    return *this;
}

NLangCompiler& NLangCompiler::AddFixCommand(std::span<const std::string_view> params, bool remove) {
    // Must stay a named local until the command is made, because `object` below is a reference
    // into it.
    const auto keys = NLangValues::Getparams(params, Log());
    const std::string& object = Required(keys, "object");
    // The only optional key of this statement: a missing image becomes the empty string, while a
    // missing object, x, y or scale throws.
    const std::string image = Text(Get(keys, "image"));
    const float x = NLangValues::ParseF(Required(keys, "x"), 0.0f, Log());
    const float y = NLangValues::ParseF(Required(keys, "y"), 0.0f, Log());
    const float scale = NLangValues::ParseF(Required(keys, "scale"), 0.0f, Log());
    AddCommand(context_.FarmCommands().FixRemove(object, image, x, y, scale, remove));
    return *this;
}

NLangCompiler& NLangCompiler::AddPlaceObjectCommand(std::span<const std::string_view> params) {
    const auto keys = NLangValues::Getparams(params, Log());
    const std::string& object = Required(keys, "obj");
    const std::int32_t layer = NLangValues::ParseI(Required(keys, "layer"), 0, Log());
    // A location takes precedence over coordinates. With it x and y are not read, so they may be
    // left out; without it both are required. The layer is required either way.
    if (const auto location = Get(keys, "location")) {
        AddCommand(context_.FarmCommands().PlaceObjectAtLocation(object, std::string(*location), layer));
    } else {
        const float x = NLangValues::ParseF(Required(keys, "x"), 0.0f, Log());
        const float y = NLangValues::ParseF(Required(keys, "y"), 0.0f, Log());
        AddCommand(context_.FarmCommands().PlaceObject(object, x, y, layer));
    }
    return *this;
}

NLangCompiler& NLangCompiler::AddMoveObjectCommand(std::span<const std::string_view> params) {
    const auto keys = NLangValues::Getparams(params, Log());
    const std::string& object = Required(keys, "obj");
    const std::int32_t state = NLangValues::ParseI(Required(keys, "state"), 0, Log());
    // Required in this statement, unlike the keyed "state" verb, where a missing duration means 0.
    const float duration = NLangValues::ParseF(Required(keys, "duration"), 0.0f, Log());
    AddCommand(context_.FarmCommands().ChangeObjectState(object, state, duration));
    return *this;
}

NLangCompiler& NLangCompiler::AddAssignVarCommand(std::string_view variable, std::string_view value) {
    // Only the value loses its outer quotes and blanks; the variable name is taken as written.
    AddCommand(std::make_shared<AssignVarCommand>(std::string(variable), NLUtil::Strip(value)));
    return *this;
}

NLangCompiler& NLangCompiler::AddFakeCommand() {
    // Accepts the statement without adding anything, so it leaves no trace in the program. The
    // "fake" verb, by contrast, adds a command.
    return *this;
}

// --- simple verbs ---

NLangCompiler& NLangCompiler::AddExecuteCommand(std::string_view verbText, std::optional<std::string_view> valueText) {
    // Leading "@" signs and upper case do not matter: "@@Wait" becomes "wait". A verb made only of
    // "@" becomes empty and matches no branch.
    const auto first = verbText.find_first_not_of('@');
    const std::string verb =
        AsciiText::ToLower(first == std::string_view::npos ? std::string_view() : verbText.substr(first));
    // Kept optional next to `text` because some verbs treat a missing value differently from an
    // empty one.
    std::optional<std::string> value;
    if (valueText) {
        value = NLUtil::Strip(valueText);
    }
    // The value is read as a number once for all verbs. `number` tells whether that worked, while
    // `n` is 0 otherwise, so verbs with another default must test `number` instead of `n`.
    const std::optional<float> number = value ? NLangValues::TryParseFloat(*value) : std::nullopt;
    const float n = number.value_or(0.0f);
    const std::int32_t whole = NLangValues::Whole(n);
    const std::string text = value.value_or(std::string());

    ISceneCommandFactory& scene = context_.SceneCommands();
    IPopupCommandFactory& popups = context_.PopupCommands();
    IFarmCommandFactory& farm = context_.FarmCommands();
    IEconomyCommandFactory& economy = context_.EconomyCommands();
    // Stays null when no branch matches, and AddCommand then ignores it. Each branch compares the
    // whole word, so their order does not decide the result.
    std::shared_ptr<ICommand> command;
    if (verb == "achievement") {
        command = popups.AchivementPopup(text);
    } else if (verb == "addcoins") {
        command = economy.AddCoins(whole);
    } else if (verb == "addlives") {
        command = economy.AddLives(whole, false);
    } else if (verb == "addshovels" || verb == "sh") {
        command = economy.AddShovels(whole);
    } else if (verb == "addunlimitedlives") {
        command = economy.AddLives(whole, true);
    } else if (verb == "async") {
        command = std::make_shared<AsyncCommand>();
    } else if (verb == "curtainsoff" || verb == "hidecurtains") {
        command = scene.ShowCurtains(false);
    } else if (verb == "curtainson" || verb == "showcurtains") {
        command = scene.ShowCurtains(true);
    } else if (verb == "endf") {
        // Done while compiling and before the marker command is made, so "endf" itself lands in
        // the main list and not at the end of the body it closes.
        EndFunction();
        command = std::make_shared<EmptyCommand>("endf");
    } else if (verb == "exit") {
        command = std::make_shared<ExitCommand>();
    } else if (verb == "fadein") {
        command = farm.Fade(n, false);
    } else if (verb == "fadeout") {
        command = farm.Fade(n, true);
    } else if (verb == "fadetext") {
        command = farm.FadeText(text);
    } else if (verb == "fake") {
        command = std::make_shared<FakeCommand>();
    } else if (verb == "farmcomplete" || verb == "fc") {
        command = farm.FarmComplete(text);
    } else if (verb == "fnoskip") {
        // Set before the marker is added, so inside a function the marker is already unskippable.
        // In the main script the flag has no effect, and the next declaration resets it.
        functionSkippable_ = false;
        command = std::make_shared<EmptyCommand>("function_" + text + "_noskip");
    } else if (verb == "forceskip") {
        command = std::make_shared<NoSkipCommand>(true);
    } else if (verb == "forcetutorial") {
        command = farm.RunTutorial(text, true);
    } else if (verb == "game") {
        command = economy.PlayGame(NLangValues::ParseB(value, true, Log()));
    } else if (verb == "hideall" || verb == "hideallinst") {
        command = scene.FadeNovel(false, number ? n : 0.0f);
    } else if (verb == "hidedialog") {
        command = scene.FadeDialog(false, number ? n : 1.0f);
    } else if (verb == "ingametutorial") {
        command = farm.RunInGameTutorial(text);
    } else if (verb == "load") {
        command = std::make_shared<LoadScriptCommand>(text, true);
    } else if (verb == "loadfarm") {
        std::string farmName = text;
        // A numeric value is a position in the list, anything else a farm name: "2" asks for the
        // third farm.
        if (number) {
            // The farm at that position of the farm data set's combined list.
            const IFarmsData* farms = context_.FarmsData();
            const std::size_t count = farms ? farms->CombinedCount() : 0;
            // The negative test comes first because the cast would turn -1 into a huge index. With
            // three farms 0 to 2 pass and 3 throws. Without farm data the count is 0, so every
            // index throws and `farms` is not dereferenced below.
            if (whole < 0 || static_cast<std::size_t>(whole) >= count) {
                throw IndexOutOfRangeException("The farm index " + std::to_string(whole) +
                                               " is outside the farm list of " + std::to_string(count) + " farms");
            }
            // A farm without a type leaves `farmName` as the number's own text.
            if (auto farmType = farms->CombinedFarmType(static_cast<std::size_t>(whole))) {
                farmName = std::move(*farmType);
            }
        }
        command = farm.MoveToFarm(farmName);
    } else if (verb == "log") {
        command = std::make_shared<LogEventCommand>(std::string(LogEventCommand::ScriptLogEvent), text);
    } else if (verb == "movetotask" || verb == "mt") {
        command = farm.MoveToTask(whole);
    } else if (verb == "movetotaskgroup" || verb == "mtg") {
        command = farm.MoveToTaskGroup(whole);
    } else if (verb == "nextbatch") {
        command = farm.NextBatch(whole);
    } else if (verb == "nexttasks") {
        command = farm.CheckForNextTasks();
    } else if (verb == "noskip") {
        command = std::make_shared<NoSkipCommand>(false);
    } else if (verb == "notifsetting") {
        command = popups.OpenNotificationsSystemSettings();
    } else if (verb == "pinchoff") {
        command = farm.SetPinch(false);
    } else if (verb == "pinchon") {
        command = farm.SetPinch(true);
    } else if (verb == "rateus") {
        command = popups.ShowRateUsPopup(false, false);
    } else if (verb == "remf") {
        // Takes effect for the rest of this compilation, not when the program runs: a later
        // declaration of the same name is accepted again. The empty command only keeps the
        // statement's place in the list.
        RemFunction(text);
        command = std::make_shared<EmptyCommand>("remf");
    } else if (verb == "removeall") {
        command = scene.RemoveAllCharacters(true, true);
    } else if (verb == "removeallc") {
        command = scene.RemoveAllCharacters(false, NLangValues::IsTrue(value));
    } else if (verb == "runtask") {
        command = farm.RunPreparedTask(text, true);
    } else if (verb == "scene") {
        command = farm.LoadScene(text);
    } else if (verb == "setdiff") {
        command = economy.SetDiffGroup(text);
    } else if (verb == "setlevel") {
        command = economy.SetLevel(whole);
    } else if (verb == "showall") {
        command = scene.FadeNovel(true, number ? n : 1.0f);
    } else if (verb == "showdialog") {
        command = scene.FadeDialog(true, number ? n : 1.0f);
    } else if (verb == "st") {
        command = farm.SkipInitialTutorial(text);
    } else if (verb == "stopskip") {
        command = std::make_shared<StopSkipCommand>();
    } else if (verb == "taskcomplete") {
        command = popups.TaskComplete(true);
    } else if (verb == "taskcomplete2") {
        command = popups.TaskComplete(false);
    } else if (verb == "tranbg") {
        command = scene.TranBGOnOff(NLangValues::IsTrue(value));
    } else if (verb == "tutorial") {
        command = farm.RunTutorial(text, false);
    } else if (verb == "wait") {
        // A missing or unreadable value is not an error: the script waits one second and the log
        // gets a warning that quotes the verb as written.
        if (!number) {
            context_.Logger().LogWarning("Exec:{0} expecting a float received :{1}", verbText, text);
        }
        command = std::make_shared<WaitCommand>(number ? n : 1.0f);
    }
    // The literal value "noskip" makes the command unskippable: "@@hideall noskip" is an instant
    // hide that cannot be skipped. A missing value compares unequal, and null is tested first
    // since unknown verbs get here too.
    if (command && value == "noskip") {
        command->SetSkippable(false);
    }
    AddCommand(std::move(command));
    return *this;
}

// --- keyed verbs ---

NLangCompiler& NLangCompiler::AddExecuteParamCommand(std::string_view verbText,
                                                     std::span<const std::string_view> params) {
    const auto first = verbText.find_first_not_of('@');
    const std::string verb =
        AsciiText::ToLower(first == std::string_view::npos ? std::string_view() : verbText.substr(first));
    // Owns the strings that the views and references in the branches below point to, so it has to
    // stay alive and unchanged until the command is built.
    const auto keys = NLangValues::Getparams(params, Log());
    const auto get = [&keys](const char* key) { return Get(keys, key); };

    IPopupCommandFactory& popups = context_.PopupCommands();
    IFarmCommandFactory& farm = context_.FarmCommands();
    IEconomyCommandFactory& economy = context_.EconomyCommands();
    std::shared_ptr<ICommand> command;
    if (verb == "addsku") {
        const auto sku = get("sku");
        std::int64_t amount = 0;
        // Missing keys, an unknown id or an unreadable amount leave `command` null, so the
        // statement is dropped without an exception. Verbs that use Required throw in the same
        // situation.
        if (sku && get("amount")) {
            const auto id = NLangValues::ParseSkuId(*sku);
            if (id && NLangValues::TryParseLong(get("amount"), amount, 0)) {
                command = economy.AddSku(*id, amount);
            }
        }
    } else if (verb == "reducesku") {
        const auto sku = get("sku");
        std::int64_t amount = 0;
        std::int64_t minimum = 0;
        if (sku && get("amount") && get("min")) {
            const auto id = NLangValues::ParseSkuId(*sku);
            // All three values must be readable: a bad minimum drops the command as well, so no
            // reduction is made with a guessed limit.
            if (id && NLangValues::TryParseLong(get("amount"), amount, 0) &&
                NLangValues::TryParseLong(get("min"), minimum, 0)) {
                command = economy.ReduceSku(*id, amount, minimum, true);
            }
        }
    } else if (verb == "cam") {
        const std::string location = Text(get("l"));
        const float z = NLangValues::ParseF(get("z"), 2.0f, Log());
        // `z` fills in for whichever bound is missing. With z 5, adding zMin 3 gives 3 to 5,
        // adding zMax 8 gives 5 to 8, and z alone gives 5 to 5. With none of the three keys the
        // overload without a zoom is called.
        if (get("zMin")) {
            const float zMin = NLangValues::ParseF(get("zMin"), 2.0f, Log());
            const float zMax = get("zMax") ? NLangValues::ParseF(get("zMax"), 2.0f, Log()) : z;
            command = farm.MoveToLocation(location, zMin, zMax);
        } else if (get("zMax")) {
            command = farm.MoveToLocation(location, z, NLangValues::ParseF(get("zMax"), 2.0f, Log()));
        } else if (get("z")) {
            command = farm.MoveToLocation(location, z, z);
        } else {
            command = farm.MoveToLocation(location);
        }
    } else if (verb == "enablefade") {
        // All three keys are read before the command is made, so a missing one throws and no
        // half-configured fade is added.
        const std::string& location = Required(keys, "l");
        const bool setState = NLangValues::ParseB(Required(keys, "setstate"), false, Log());
        const bool enable = NLangValues::ParseB(Required(keys, "enable"), false, Log());
        command = farm.EnableLocationFade(location, setState, enable);
    } else if (verb == "inapp") {
        const std::int32_t id = NLangValues::ParseI(Required(keys, "id"), 0, Log());
        command = popups.ShowInApp(id, false, NLangValues::ParseB(get("close"), true, Log()));
    } else if (verb == "log") {
        const std::string& eventName = Required(keys, "event");
        command = std::make_shared<LogEventCommand>(eventName, Text(get("tag")));
    } else if (verb == "movecam") {
        constexpr float defaultZoom = 6.6f;
        const std::string location = Text(get("l"));
        const float zMin = NLangValues::ParseF(get("zMin"), defaultZoom, Log());
        const float zMax = NLangValues::ParseF(get("zMax"), defaultZoom, Log());
        // True only when both bounds are missing. One given bound is enough to use explicit zooms,
        // with 6.6 standing in for the other: zMin 4 alone gives 4 to 6.6.
        const bool useLocationZoom = !get("zMin") && !get("zMax");
        // The "time" key is what fills the command's speed argument, with 3 as its fallback.
        const float speed = NLangValues::ParseF(get("time"), 3.0f, Log());
        ZoomMovementMode zoomMode = ZoomMovementMode::Linear;
        // A missing key and an unknown name end differently: no "zmode" keeps Linear, while a
        // misspelt one such as "linear" becomes Auto.
        if (const auto mode = get("zmode")) {
            zoomMode = ParseZoomMovementMode(*mode).value_or(ZoomMovementMode::Auto);
        }
        Engine::Ease panMode = Engine::Ease::Linear;
        // The same distinction for the pan: no "pmode" keeps Linear, an unknown name gives Unset.
        if (const auto mode = get("pmode")) {
            panMode = ParseEase(*mode).value_or(Engine::Ease::Unset);
        }
        command = farm.CustomMoveToLocation(location, zMin, zMax, useLocationZoom, speed, zoomMode, panMode);
    } else if (verb == "popup") {
        const std::string& name = Required(keys, "name");
        command = popups.ShowPopup(name, NLangValues::ParseB(get("show"), true, Log()), false);
    } else if (verb == "rateus") {
        command = popups.ShowRateUsPopup(NLangValues::ParseB(get("force"), false, Log()), false);
    } else if (verb == "runtask") {
        // Without the key the task waits for its animation, as in the unkeyed form; a value that
        // is given but unreadable falls back to false instead.
        const bool wait = get("waitanim") ? NLangValues::ParseB(get("waitanim"), false, Log()) : true;
        command = farm.RunPreparedTask(Text(get("t")), wait);
    } else if (verb == "savetocloud") {
        command = economy.SaveAndPushToCloud();
    } else if (verb == "setvistara") {
        // One command per given key, in this order; the last one stays.
        if (const auto f = get("f")) {
            command = farm.SetVistaraAvailability(std::string(*f), std::nullopt, std::nullopt);
        }
        if (const auto l = get("l")) {
            command = farm.SetVistaraAvailability(std::nullopt, std::string(*l), std::nullopt);
        }
        if (const auto sl = get("sl")) {
            command = farm.SetVistaraAvailability(std::nullopt, std::nullopt, std::string(*sl));
        }
    } else if (verb == "setskip") {
        command = economy.SetStoryActive(NLangValues::ParseB(get("s"), true, Log()));
    } else if (verb == "state") {
        // Here the state is a number. "staten" below takes the same keys but passes the state on
        // as a name, without parsing it.
        const std::string& object = Required(keys, "obj");
        const std::int32_t state = NLangValues::ParseI(Required(keys, "state"), 0, Log());
        command = farm.ChangeObjectState(object, state, NLangValues::ParseF(get("duration"), 0.0f, Log()));
    } else if (verb == "staten") {
        const std::string& object = Required(keys, "obj");
        const std::string& state = Required(keys, "state");
        command = farm.ChangeObjectStateByName(object, state, NLangValues::ParseF(get("duration"), 0.0f, Log()));
    } else if (verb == "updatefake") {
        // The one optional key whose absence is reported: a warning is logged and nothing is
        // added.
        if (const auto location = get("l")) {
            command = farm.UpdateFakes(std::string(*location));
        } else {
            context_.Logger().LogWarning("No Location is set in @@updatefake command");
        }
    }
    if (command) {
        // Without a "skip" key the command keeps its own setting. With one, a value that does not
        // count as true makes it unskippable.
        if (const auto skip = get("skip")) {
            command->SetSkippable(NLangValues::IsTrue(skip));
        }
    }
    // Comes after the "skip" key is applied, so in a function body after "fnoskip" AddCommand has
    // the last word and even a true "skip" ends up unskippable.
    AddCommand(std::move(command));
    return *this;
}

} // namespace Corvella::Story
