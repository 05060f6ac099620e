#pragma once

// "@@exit": ends the running program (its Finished event reports Cancelled) and, when that program is the
// one the story scene controller runs now, closes the story layer.

#include "story/BaseCommand.h"

namespace Corvella::Story {

class ExitCommand final : public BaseCommand {
public:
    ExitCommand();

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;
};

} // namespace Corvella::Story
