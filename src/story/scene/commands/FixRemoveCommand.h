#pragma once

// The fix or remove animation of a farm object ("runtask fix", "runtask remove"); it never holds the script.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class FixRemoveCommand final : public BaseCommand {
public:
    FixRemoveCommand(std::string obj, std::string image, float x, float y, float scale, bool remove);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string obj_;
    std::string image_;
    float x_;
    float y_;
    float scale_;
    bool remove_;
};

} // namespace Corvella::Story
