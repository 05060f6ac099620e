#pragma once

// Changes a character's impression ("look"), cross-fading over `duration` seconds without holding the script.

#include "story/BaseCommand.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class ImpressionCharCommand final : public BaseCommand {
public:
    ImpressionCharCommand(std::string name, std::string impression, float duration, bool flipx, bool flipy);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string name_;
    std::string impression_;
    float duration_;
    bool flipx_;
    bool flipy_;
};

} // namespace Corvella::Story
