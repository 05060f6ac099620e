/*
 * Draws a random name from Emotions, limited to as many entries as PlayedEmotions holds, so draws
 * stay empty until that copy is filled.
 */
#include "story/characters/EmotionsVariants.h"

#include <algorithm>

namespace Corvella::Story {

void EmotionsVariants::Init() {
    PlayedEmotions.assign(Emotions.begin(), Emotions.end());
}

std::string EmotionsVariants::Emotion(IRandom& random) {
    // With 5 names but 3 copied, the draw covers indexes 0 to 2.
    const std::size_t count = std::min(PlayedEmotions.size(), Emotions.size());
    if (count == 0) {
        return {};
    }
    previes_Emotion = Emotions[static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(count)))];
    return previes_Emotion;
}

} // namespace Corvella::Story
