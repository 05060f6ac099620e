#pragma once

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

// How hard a level is, as the difficulty badges show it.
enum class WordGameLevelDifficultyStates : std::int32_t {
    Normal = 0,
    Hard = 1,
    Extreme = 2,
};

// "Normal", "Hard", "Extreme", or the number for any other value.
inline std::string ToString(WordGameLevelDifficultyStates state) {
    switch (state) {
    case WordGameLevelDifficultyStates::Normal:
        return "Normal";
    case WordGameLevelDifficultyStates::Hard:
        return "Hard";
    case WordGameLevelDifficultyStates::Extreme:
        return "Extreme";
    }
    return std::to_string(static_cast<std::int32_t>(state));
}

} // namespace Corvella::Tillora
