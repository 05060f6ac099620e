#pragma once

// Moves a character on stage to (x, y) over `duration` seconds, which the run loop waits. No statement builds it.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class MoveCharCommand final : public BaseCommand {
public:
    MoveCharCommand(std::string name, float x, float y, float duration);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string name_;
    float x_;
    float y_;
    float duration_;
};

} // namespace Corvella::Story
