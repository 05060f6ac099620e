#pragma once

// "@@async": the next command starts without the run loop waiting for its completion or its delay (a camera
// move during which the script goes on). Made non-skippable ("@@async noskip"), it makes the next command
// non-skippable too.

#include "story/BaseCommand.h"

namespace Corvella::Story {

class AsyncCommand final : public BaseCommand {
public:
    AsyncCommand();

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;
};

} // namespace Corvella::Story
