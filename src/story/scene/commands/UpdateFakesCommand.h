#pragma once

// Initialises the placeholder ("fake") of a farm location that is not shown ("updatefake").

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class UpdateFakesCommand final : public BaseCommand {
public:
    explicit UpdateFakesCommand(std::string locID);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string locID_;
};

} // namespace Corvella::Story
