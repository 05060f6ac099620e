#pragma once

// "$name = value": sets the player's variable `name` (written without blanks and without "$" at either end)
// to the value as written; a value that begins with "$" is stored as it is.

#include "story/BaseCommand.h"

namespace Corvella::Story {

class AssignVarCommand final : public BaseCommand {
public:
    AssignVarCommand(std::string variable, std::string value);

    // The variable's bare name.
    std::string VariableName() const;
    const std::string& Value() const noexcept { return value_; }

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string variable_;
    std::string value_;
};

} // namespace Corvella::Story
