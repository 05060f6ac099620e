#pragma once

// One row of a screen's level table: the in-game tutorial that belongs to a level.

#include "story/tutorials/TutorialNamesEnum.h"

#include <cstdint>

namespace Corvella::Story {

struct TutorialStartData {
    std::int32_t startOnLevel = 0;
    TutorialNamesEnum tutorialName = TutorialNamesEnum::Moves;
};

} // namespace Corvella::Story
