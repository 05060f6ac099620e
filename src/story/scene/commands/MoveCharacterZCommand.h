#pragma once

// Draws a character in front of ("movetofront") or behind ("movetoback") the others.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class MoveCharacterZCommand final : public BaseCommand {
public:
    MoveCharacterZCommand(std::string name, bool front);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string name_;
    bool front_;
};

} // namespace Corvella::Story
