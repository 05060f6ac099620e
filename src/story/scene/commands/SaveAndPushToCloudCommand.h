#pragma once

// Saves the profile locally and pushes it to the cloud store ("savetocloud").

#include "story/BaseCommand.h"
#include "story/scene/commands/StoryCommandServices.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class SaveAndPushToCloudCommand final : public BaseCommand {
public:
    explicit SaveAndPushToCloudCommand(std::shared_ptr<const StoryCommandServices> services);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
