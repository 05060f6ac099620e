#pragma once

// The caption of the farm's fade image ("fadetext"), formatted when shown; the formatted text is kept for later
// executions.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class FadeTextCommand final : public BaseCommand {
public:
    explicit FadeTextCommand(std::string text);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string text_;
};

} // namespace Corvella::Story
