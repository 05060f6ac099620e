#pragma once

// "@@wait 2": the run loop waits that many seconds after it; in skip mode and under story skip it passes at
// once.

#include "story/BaseCommand.h"

namespace Corvella::Story {

class WaitCommand final : public BaseCommand {
public:
    explicit WaitCommand(float seconds);

    float Time() const noexcept { return execDelay_; }

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;
};

} // namespace Corvella::Story
