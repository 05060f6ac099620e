#pragma once

// Adds a task to the farm's task list with its animation, saving the player record when it was added ("addtask").

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class AddTaskCommand final : public BaseCommand {
public:
    AddTaskCommand(std::string group, std::string task);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string group_;
    std::string task_;
};

} // namespace Corvella::Story
