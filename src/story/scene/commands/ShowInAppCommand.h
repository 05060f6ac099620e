#pragma once

// An in-app message by id ("inapp"), run without holding the script. Without a network connection the player is
// told so in a message popup instead.

#include "story/BaseCommand.h"
#include "story/scene/commands/StoryCommandServices.h"
#include <cstdint>

#include <memory>
#include <string>

namespace Corvella::Story {

class ShowInAppCommand final : public BaseCommand {
public:
    ShowInAppCommand(std::int32_t inAppId, bool skippable, bool alowClosure,
                     std::shared_ptr<const StoryCommandServices> services);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::int32_t inAppId_;
    bool alowClosure_;
    std::shared_ptr<const StoryCommandServices> services_;
};

} // namespace Corvella::Story
