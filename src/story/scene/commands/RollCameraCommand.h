#pragma once

// The camera pans to a point at a zoom ("@cam x y zoom"); the script goes on when the pan ends. Without a camera
// it does not wait.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class RollCameraCommand final : public BaseCommand {
public:
    RollCameraCommand(float x, float y, float zoom);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    float x_;
    float y_;
    float zoom_;
};

} // namespace Corvella::Story
