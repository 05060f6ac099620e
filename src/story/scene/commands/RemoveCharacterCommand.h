#pragma once

// Takes a character off stage ("remove"); skipping a story removes it as well, so the stage stays right.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class RemoveCharacterCommand final : public BaseCommand {
public:
    explicit RemoveCharacterCommand(std::string name);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;
    Engine::Routine OnExecuteSkipMode(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    void Remove(NLangEnv& env) const;

    std::string name_;
};

} // namespace Corvella::Story
