#pragma once

// The achievement popup of a found story item ("achievement"), for players in a segment listed by the remote
// configuration "achievements_vistara_segments"; the script goes on when it has closed. Any other player, a
// missing popup manager or popup, and a refused show let the script go on at once.

#include "story/BaseCommand.h"
#include "story/scene/commands/StoryCommandServices.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class AchivementPopupCommand final : public BaseCommand {
public:
    AchivementPopupCommand(std::string achivementId, std::shared_ptr<const StoryCommandServices> services);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string achivementId_;
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
