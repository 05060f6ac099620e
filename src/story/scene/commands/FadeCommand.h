#pragma once

// The farm's fade image covers ("fadeout") or uncovers ("fadein") the farm over `duration` seconds, which the run
// loop waits. Skipping applies a fade in (so the farm is never left covered) and drops a fade out.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class FadeCommand final : public BaseCommand {
public:
    FadeCommand(float duration, bool isOut);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;
    Engine::Routine OnExecuteSkipMode(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    float duration_;
    bool isOut_;
};

} // namespace Corvella::Story
