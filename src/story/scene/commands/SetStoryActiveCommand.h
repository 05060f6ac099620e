#pragma once

// Toggles the player's story-skip setting ("setskip"), whatever its argument; the next script started reads the
// new value.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class SetStoryActiveCommand final : public BaseCommand {
public:
    explicit SetStoryActiveCommand(bool active);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    bool active_;
};

} // namespace Corvella::Story
