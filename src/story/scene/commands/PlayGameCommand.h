#pragma once

// Starts the next word-game level from the farm ("game") when it is loaded (the start-level popup, closable with
// `enableClosure`); otherwise "Level not loaded yet" is reported, the loading error is shown and the download
// retried.

#include "story/BaseCommand.h"
#include "story/scene/commands/StoryCommandServices.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class PlayGameCommand final : public BaseCommand {
public:
    PlayGameCommand(bool enableClosure, std::shared_ptr<const StoryCommandServices> services);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    bool enableClosure_;
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
