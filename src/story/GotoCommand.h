#pragma once

// "goto label" / "goto $variable": a jump. The run loop performs it: it executes the command once (which
// binds the environment), reads Label and searches forward for that label. A label held in a player variable
// is read at that moment.

#include "story/BaseCommand.h"

namespace Corvella::Story {

class GotoCommand final : public BaseCommand {
public:
    // The label as written, a leading "$" kept.
    explicit GotoCommand(std::string label);

    bool IsGoto() const override { return true; }
    // For "$name": the player's variable `name` (empty when missing); otherwise the label; either without
    // double quotes.
    std::string Label() const override;

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string label_;
};

} // namespace Corvella::Story
