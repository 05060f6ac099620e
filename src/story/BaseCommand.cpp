/*
 * Runs a command in its normal or skip form around the subclass's hooks, and prepares texts for
 * display. Both forms keep only a weak reference to the environment, so a command does not keep it
 * alive.
 */
#include "story/BaseCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"

namespace Corvella::Story {

BaseCommand::BaseCommand(std::string name, bool waitForCompletion, bool skippable)
    : BaseCommand(std::move(name), waitForCompletion, skippable, skippable) {}

BaseCommand::BaseCommand(std::string name, bool waitForCompletion, bool skippable, bool storySkippable)
    : cmd_(std::move(name)), waitForCompletion_(waitForCompletion), skippable_(skippable),
      storySkippable_(storySkippable) {}

Engine::Routine BaseCommand::Execute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    env_ = env;
    // Cleared before OnExecute, because a command may call SetCompleted inside it; clearing
    // afterwards would lose that signal.
    isCompleted_ = false;
    return OnExecute(env, args);
}

Engine::Routine BaseCommand::ExecuteSkipMode(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    env_ = env;
    isCompleted_ = false;
    Engine::Routine routine = OnExecuteSkipMode(env, args);
    // Set here for every command, so a skip form need not call SetCompleted itself.
    isCompleted_ = true;
    return routine;
}

Engine::Routine BaseCommand::OnExecuteSkipMode(const std::shared_ptr<NLangEnv>&, CommandArgs) {
    return {};
}

std::string BaseCommand::ToString() const {
    return "Command : " + cmd_;
}

std::string BaseCommand::FormatString(const NLangEnv& env, std::string_view text) {
    // Variables are filled in first, so escapes inside their values are converted too.
    const std::string filled = env.Context().GlobalEnv()->AddVarsToString(text);
    std::string shown;
    shown.reserve(filled.size());
    for (std::size_t i = 0; i < filled.size(); ++i) {
        if (filled[i] == '\\' && i + 1 < filled.size()) {
            if (filled[i + 1] == '"') {
                shown.push_back('"');
                ++i;
                continue;
            }
            if (filled[i + 1] == 'n') {
                shown.push_back('\n');
                ++i;
                continue;
            }
        }
        // Any other backslash is kept, including one at the very end.
        shown.push_back(filled[i]);
    }
    return shown;
}

} // namespace Corvella::Story
