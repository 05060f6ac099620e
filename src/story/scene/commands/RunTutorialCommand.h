#pragma once

// Runs a story tutorial of the farm ("tutorial", "forcetutorial" even when seen); its script then replaces the
// running one. A tutorial that does not start (seen already, or no farm scene) does not hold the script.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class RunTutorialCommand final : public BaseCommand {
public:
    RunTutorialCommand(std::string tutorial, bool force);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string tutorial_;
    bool force_;
};

} // namespace Corvella::Story
