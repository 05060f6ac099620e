#pragma once

// One set of interchangeable animation names of an in-level character (its idles, or its happy, sad or
// surprised reactions), with the draw of one of them.

#include "framework/core/Random.h"

#include <string>
#include <vector>

namespace Corvella::Story {

class EmotionsVariants {
public:
    std::vector<std::string> Emotions;
    // The working copy the draws index into (Init fills it from Emotions).
    std::vector<std::string> PlayedEmotions;
    // The set's animations play looped.
    bool looped_ = false;
    // The last name drawn.
    std::string previes_Emotion;

    void Init();
    // A name at a uniformly random index of the set, remembered as the last one drawn; empty for an empty set.
    std::string Emotion(IRandom& random);
};

} // namespace Corvella::Story
