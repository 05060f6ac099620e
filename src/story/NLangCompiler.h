#pragma once

// The story compiler: turns a script text into a program. The parser calls one statement operation per
// statement, in text order, after telling the compiler the statement's line and text; each operation builds
// one command (through the family's factory of the story context for the scene, popup, farm and economy
// commands) and appends it to the current list: the main program's, or a function body's between a
// declaration and its "endf".
//
// Compile runs two passes over the text: a strict one that stops at the first syntax error, and, only when
// that fails, a tolerant one that reports every error and recovers. The program comes from the pass that
// succeeded; the functions a compile declares (and the ones its "remf" removes) reach the shared function
// table only from that pass. A missing required key or a "loadfarm" index outside the farm list fails the
// compile with an NLangCompileException that names the line.
//
// One compiler serves one pass.

#include "story/ICommand.h"
#include "story/NLangFunction.h"
#include "story/NLangValues.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Story {

class NLangContext;
class NLangProgram;

class NLangCompiler {
public:
    static constexpr std::string_view MainFunction = "MAIN";

    explicit NLangCompiler(NLangContext& context);

    // The program of the source, named "program"; a failed strict pass is only logged.
    static std::shared_ptr<NLangProgram> Compile(NLangContext& context, std::string_view source);
    // The same, with the strict pass's error flag and message ("Parse failed : ..." or "Line: {0},
    // Text:{1}"; empty when it succeeded).
    static std::shared_ptr<NLangProgram> Compile(NLangContext& context, std::string_view source,
                                                 std::string& errorMessage, bool& error);

    // The statement being compiled: its first token's line and its token texts joined.
    void SetCurrentContext(std::int32_t line, std::string text);

    // --- statement operations ---
    NLangCompiler& AddHideCommand(std::string_view character);
    NLangCompiler& AddHideNovelCommand(std::optional<std::string_view> duration);
    NLangCompiler& AddShowNovelCommand(std::optional<std::string_view> duration);
    NLangCompiler& AddHideDialogCommand();
    NLangCompiler& AddShowDialogCommand();
    // The full form: at a position and scale.
    NLangCompiler& AddShowCommand(std::string_view character, std::string_view impression, std::string_view x,
                                  std::string_view y, std::string_view scale, std::string_view duration,
                                  std::optional<std::string_view> flip);
    // The short form: on the left or the right.
    NLangCompiler& AddShowCommand(std::string_view character, std::string_view impression,
                                  std::optional<std::string_view> duration, bool right);
    NLangCompiler& AddRemoveCommand(std::string_view character);
    NLangCompiler& AddSayCommand(std::string_view character, std::string_view text);
    NLangCompiler& AddImpressionCharCommand(std::string_view character, std::string_view impression,
                                            std::optional<std::string_view> flip,
                                            std::optional<std::string_view> duration);
    NLangCompiler& AddCharExecCommand(std::string_view character, std::string_view command,
                                      std::optional<std::string_view> value);
    NLangCompiler& AddShowConfirmationPopupCommand(std::string_view text);
    NLangCompiler& AddRollCameraCommand(std::string_view x, std::string_view y, std::string_view zoom,
                                        std::string_view speed);
    NLangCompiler& AddShowUserVariablePopupCommand(std::string_view variable, std::string_view header,
                                                   std::string_view button);
    NLangCompiler& AddAddTaskCommand(std::string_view group, std::string_view task);
    NLangCompiler& AddShowUserChoicePopupCommand(std::string_view variable, std::string_view question,
                                                 std::string_view option1, std::string_view option2);
    NLangCompiler& AddGotoCommand(std::string_view label);
    NLangCompiler& AddLabelCommand(std::string_view label);
    NLangCompiler& AddMessageCommand(std::string_view header, std::string_view text, std::string_view button,
                                     std::optional<std::string_view> coins);
    NLangCompiler& AddFixCommand(std::span<const std::string_view> params, bool remove);
    NLangCompiler& AddPlaceObjectCommand(std::span<const std::string_view> params);
    NLangCompiler& AddMoveObjectCommand(std::span<const std::string_view> params);
    NLangCompiler& AddAssignVarCommand(std::string_view variable, std::string_view value);
    NLangCompiler& AddExecuteCommand(std::string_view verb, std::optional<std::string_view> value);
    NLangCompiler& AddExecuteParamCommand(std::string_view verb, std::span<const std::string_view> params);
    NLangCompiler& AddFakeCommand();
    NLangCompiler& CallFunction(std::string_view name, std::span<const std::string_view> args);
    NLangCompiler& DeclareFunction(std::string_view name, std::span<const std::string_view> parameters);

    // Makes the rest of the current function body non-skippable, as "fnoskip" does.
    void MarkFunctionNoSkip() noexcept { functionSkippable_ = false; }

    // The main program's commands.
    const std::shared_ptr<CommandList>& Commands() const noexcept { return mainCommands_; }
    const std::string& CurrentFunction() const noexcept { return currentFunction_; }
    bool FunctionSkippable() const noexcept { return functionSkippable_; }
    // Whether `name` is declared, counting this compile's own declarations and removals.
    bool IsFunctionDeclared(const std::string& name) const;
    // Puts this compile's declarations and removals into the shared function table, in order.
    void CommitFunctions();

private:
    struct FunctionEdit {
        std::string name;
        std::shared_ptr<NLangFunction> function; // null: a removal
    };

    void AddCommand(std::shared_ptr<ICommand> command);
    void EndFunction();
    void RemFunction(const std::string& name);
    const std::string& Required(const NLangValues::Params& params, const std::string& key) const;
    Logging::ILogger* Log() const noexcept;

    NLangContext& context_;
    std::int32_t contextLine_ = 0;
    std::string contextText_;
    std::string currentFunction_{MainFunction};
    std::shared_ptr<CommandList> mainCommands_ = std::make_shared<CommandList>();
    // The list new commands go to: the main list, a function body's, or the dropped body of a declaration
    // that was refused.
    CommandList* currentCommandsStack_ = mainCommands_.get();
    CommandList refusedBody_;
    bool functionRefused_ = false;
    bool functionSkippable_ = true;
    std::vector<FunctionEdit> functionEdits_;
};

} // namespace Corvella::Story
