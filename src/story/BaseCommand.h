#pragma once

// The base of every story command: the name, the completion flags and delay, the line the compiler records,
// and the environment of the last execution. A class sets its fixed name and flags in its constructor and
// implements OnExecute; a skip form overrides OnExecuteSkipMode.
//
// Completion patterns: immediate (no wait, no delay: the run loop goes on after one frame), timed (a delay,
// nothing signalled), handed over (WaitForCompletion: the service that does the work calls SetCompleted),
// popup (completes when its popup has closed) and self-completing (calls SetCompleted inside OnExecute, so
// the run loop's first test finds it completed).

#include "story/ICommand.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Story {

class BaseCommand : public ICommand, public std::enable_shared_from_this<BaseCommand> {
public:
    // StorySkippable follows `skippable`.
    BaseCommand(std::string name, bool waitForCompletion, bool skippable);
    BaseCommand(std::string name, bool waitForCompletion, bool skippable, bool storySkippable);

    const std::string& Name() const override { return cmd_; }
    std::string Label() const override { return {}; }
    bool Skippable() const override { return skippable_; }
    void SetSkippable(bool skippable) override { skippable_ = skippable; }
    bool StorySkippable() const override { return storySkippable_; }
    bool WaitForCompletion() const override { return waitForCompletion_; }
    bool IsCompleted() const override { return isCompleted_; }
    bool IsLabel() const override { return false; }
    bool IsGoto() const override { return false; }
    float ExecDelay() const override { return execDelay_; }
    std::int32_t LineNo() const override { return lineNo_; }
    void SetLineNo(std::int32_t line) override { lineNo_ = line; }
    const std::string& LineText() const override { return lineText_; }
    void SetLineText(std::string text) override { lineText_ = std::move(text); }
    ICommand* NextCommand() const override { return nextCommand_; }
    void SetNextCommand(ICommand* next) override { nextCommand_ = next; }
    bool IsPopupCommand() const override { return false; }

    // Stores the environment, clears IsCompleted and runs OnExecute.
    Engine::Routine Execute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;
    // Stores the environment, clears IsCompleted, runs OnExecuteSkipMode and sets IsCompleted.
    Engine::Routine ExecuteSkipMode(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;
    void SetCompleted() override { isCompleted_ = true; }

    // "Command : <name>".
    std::string ToString() const;

    // A text as the player is shown it: variable names between braces replaced from the player's and the
    // global environment's variables (never from a called function's own), then backslash-quote and
    // backslash-n turned into a double quote and a line break.
    static std::string FormatString(const NLangEnv& env, std::string_view text);

protected:
    virtual Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) = 0;
    // The skip form: nothing by default.
    virtual Engine::Routine OnExecuteSkipMode(const std::shared_ptr<NLangEnv>& env, CommandArgs args);

    // The environment of the last execution; null when it is gone.
    std::shared_ptr<NLangEnv> Env() const { return env_.lock(); }

    std::string cmd_;
    bool waitForCompletion_ = false;
    float execDelay_ = 0.0f;
    bool skippable_ = true;
    bool storySkippable_ = true;

private:
    std::weak_ptr<NLangEnv> env_;
    bool isCompleted_ = false;
    std::int32_t lineNo_ = 0;
    std::string lineText_;
    ICommand* nextCommand_ = nullptr;
};

} // namespace Corvella::Story
