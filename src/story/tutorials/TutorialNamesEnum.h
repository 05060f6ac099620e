#pragma once

// The in-game tutorials by name. Wherever a tutorial is named by text the text is the member's name, which is
// also its key in the player's watched set. The values 0, 1 and 4 are not used.

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Story {

enum class TutorialNamesEnum : std::int32_t {
    Fireworks = 2,
    Hammer = 3,
    Moves = 5,
    Shuffle = 6,
    Dictionary = 7,
    WordsLevel = 8,
    Tasks = 9,
    BonusLevel = 10,
    Rechoices = 11,
    MagicWand = 12,
    CountyFairComplete = 13,
    IslandWord = 14,
    ChangeTileInGame = 15,
    SagaFirstWord = 16
};

struct TutorialNames {
    // The member's name; "" for a value that names no member.
    static std::string ToString(TutorialNamesEnum name);
    // The member of exactly that name (case-sensitive).
    static bool TryParse(std::string_view text, TutorialNamesEnum& out);
};

} // namespace Corvella::Story
