#pragma once

// Sets the player's difficulty group ("setdiff"), upper-cased; only A, B and C are taken.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class SetDiffGroupCommand final : public BaseCommand {
public:
    explicit SetDiffGroupCommand(std::string group);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string group_;
};

} // namespace Corvella::Story
