#pragma once

// Turns the player's pinch and pan of the farm camera on or off ("pinchon", "pinchoff").

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class SetPinchCommand final : public BaseCommand {
public:
    explicit SetPinchCommand(bool enable);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    bool enable_;
};

} // namespace Corvella::Story
