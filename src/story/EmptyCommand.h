#pragma once

// A named command that does nothing: what "endf", "fnoskip" and "remf" leave in the program.

#include "story/BaseCommand.h"

namespace Corvella::Story {

class EmptyCommand final : public BaseCommand {
public:
    explicit EmptyCommand(std::string name);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;
};

} // namespace Corvella::Story
