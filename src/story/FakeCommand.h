#pragma once

// "@@fake": a skippable placeholder that does nothing.

#include "story/BaseCommand.h"

namespace Corvella::Story {

class FakeCommand final : public BaseCommand {
public:
    FakeCommand();

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;
};

} // namespace Corvella::Story
