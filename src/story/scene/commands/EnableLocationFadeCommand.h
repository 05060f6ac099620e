#pragma once

// Turns a farm location's automatic fade on or off and sets its faded state ("enablefade").

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class EnableLocationFadeCommand final : public BaseCommand {
public:
    EnableLocationFadeCommand(std::string locationID, bool goToState, bool enableFade);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string locationID_;
    bool goToState_;
    bool enableFade_;
};

} // namespace Corvella::Story
