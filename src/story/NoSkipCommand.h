#pragma once

// "@@noskip" / "@@forceskip": makes the next command non-skippable (it plays even in skip mode) or
// skippable. The change stays on that command for later executions.

#include "story/BaseCommand.h"

namespace Corvella::Story {

class NoSkipCommand final : public BaseCommand {
public:
    // The Skippable value the next command gets.
    explicit NoSkipCommand(bool skippable);

    bool NextSkippable() const noexcept { return nextSkippable_; }

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    bool nextSkippable_;
};

} // namespace Corvella::Story
