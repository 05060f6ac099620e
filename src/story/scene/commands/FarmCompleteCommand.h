#pragma once

// Marks a farm completed ("farmcomplete", "fc").

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class FarmCompleteCommand final : public BaseCommand {
public:
    explicit FarmCompleteCommand(std::string farm);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string farm_;
};

} // namespace Corvella::Story
