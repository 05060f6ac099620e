#pragma once

// Places a tagged farm object at a position, or at a named spot of the story's spot list ("place"); with a sorting
// layer above 0 its sprite takes that order. A position taken from a spot is kept for later executions; an unknown
// spot keeps the last position.

#include "story/BaseCommand.h"
#include <cstdint>

#include <memory>
#include <string>

namespace Corvella::Story {

class PlaceObjectCommand final : public BaseCommand {
public:
    PlaceObjectCommand(std::string obj, float x, float y, std::int32_t layer);
    PlaceObjectCommand(std::string obj, std::string location, std::int32_t layer);

protected:
    Engine::Routine OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) override;

private:
    std::string obj_;
    std::string location_;
    float x_ = 0.0f;
    float y_ = 0.0f;
    std::int32_t layer_;
    bool useLocation_ = false;
};

} // namespace Corvella::Story
