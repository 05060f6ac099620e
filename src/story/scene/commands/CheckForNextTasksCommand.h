#pragma once

// Continues the farm's task flow ("nexttasks"), showing the no-more-tasks state when there are none.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class CheckForNextTasksCommand final : public BaseCommand {
public:
    CheckForNextTasksCommand();

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
};

} // namespace Corvella::Story
