#pragma once

// A camera flight to a named spot of the farm at a given speed and with the given zoom and pan curves
// ("@@movecam"); the script goes on when it ends. A spot the farm does not have is logged and not waited for.

#include "platform/tween/Ease.h"
#include "story/BaseCommand.h"
#include "story/IPinchZoom.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class CustomMoveToLocationCommand final : public BaseCommand {
public:
    CustomMoveToLocationCommand(std::string camLocationID, float zMin, float zMax, bool useCamlocationZoom, float speed,
                                ZoomMovementMode zoomMode, Engine::Ease panMode);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string camLocationID_;
    float zMin_;
    float zMax_;
    bool useCamlocationZoom_;
    float speed_;
    ZoomMovementMode zoomMode_;
    Engine::Ease panMode_;
};

} // namespace Corvella::Story
