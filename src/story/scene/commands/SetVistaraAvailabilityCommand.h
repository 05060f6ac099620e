#pragma once

// A debugging aid that overrides which farm, location and sub-location are open ("setvistara"): the numbers given
// are stored in the local preferences "QAF", "QAL" and "QASL", and the farm re-creates its placeholders, reloads
// its state and continues its task flow. Only builds with the debug console act on it; elsewhere it is logged and
// changes nothing.

#include "story/BaseCommand.h"
#include "story/scene/commands/StoryCommandServices.h"
#include <optional>

#include <memory>
#include <string>

namespace Corvella::Story {

class SetVistaraAvailabilityCommand final : public BaseCommand {
public:
    SetVistaraAvailabilityCommand(std::optional<std::string> farmID, std::optional<std::string> locID,
                                  std::optional<std::string> slocID,
                                  std::shared_ptr<const StoryCommandServices> services);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::optional<std::string> farmID_;
    std::optional<std::string> locID_;
    std::optional<std::string> slocID_;
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
