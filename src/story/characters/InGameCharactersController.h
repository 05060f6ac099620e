#pragma once

// The level's word reactions as the in-level characters hear them: the word level raises the valid event after
// a valid word (and the bomb, hammer and woodpecker hints when they end) and the wrong event after a wrong
// word; every figure on screen listens to both. Main thread only.

#include "framework/core/Event.h"

namespace Corvella::Story {

struct InGameCharactersController {
    static Event<>& ValidWordEnteredVisualReactionEvent();
    static Event<>& NonValidWordEnteredVisualReactionEvent();

    static void ValidWordEnteredHandler();
    static void NonValidWordEnteredHandler();
};

} // namespace Corvella::Story
