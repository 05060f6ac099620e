#pragma once

// Opens the system's notification settings for the application ("notifsetting") when the system has its
// notifications off; the script does not wait.

#include "story/BaseCommand.h"
#include "story/scene/commands/StoryCommandServices.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class OpenNotificationsSystemSettings final : public BaseCommand {
public:
    explicit OpenNotificationsSystemSettings(std::shared_ptr<const StoryCommandServices> services);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
