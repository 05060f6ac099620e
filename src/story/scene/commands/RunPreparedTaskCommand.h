#pragma once

// Runs a farm task by name with its choices, scripts and animation ("runtask"); the farm completes the command
// when the task has run (after its animation with `waitForAnimComplete`), so the script resumes exactly when the
// farm is done. Without a farm scene it does not wait.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class RunPreparedTaskCommand final : public BaseCommand {
public:
    RunPreparedTaskCommand(std::string task, bool waitForAnimComplete);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string task_;
    bool waitForAnimComplete_;
};

} // namespace Corvella::Story
