#pragma once

// The camera flies to a named spot of the farm ("@@cam l: ..."), with the spot's zoom bounds replaced when a zoom
// is given; the script goes on when the flight ends. A spot the farm does not have (or no farm scene) sends the
// camera to the default spot; without a camera the command does not wait.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class MoveToLocationCommand final : public BaseCommand {
public:
    // The spot's own zoom.
    explicit MoveToLocationCommand(std::string location);
    MoveToLocationCommand(std::string location, float zMin, float zMax);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string location_;
    float zMin_ = 2.0f;
    float zMax_ = 2.0f;
    bool customZoom_ = false;
};

} // namespace Corvella::Story
