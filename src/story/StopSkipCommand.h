#pragma once

// "@@stopskip": turns the running program's skip mode off.

#include "story/BaseCommand.h"

namespace Corvella::Story {

class StopSkipCommand final : public BaseCommand {
public:
    StopSkipCommand();

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;
};

} // namespace Corvella::Story
