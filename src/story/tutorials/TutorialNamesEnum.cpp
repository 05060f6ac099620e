/*
 * Converts between tutorial enum values and their text through one table searched in both
 * directions.
 */
#include "story/tutorials/TutorialNamesEnum.h"

#include <array>
#include <utility>

namespace Corvella::Story {

namespace {

// A new member needs a row here and a higher count. A count above the rows would leave slots with
// value 0 and empty text, which TryParse("") would match.
constexpr std::array<std::pair<TutorialNamesEnum, std::string_view>, 14> kNames{{
    {TutorialNamesEnum::Fireworks, "Fireworks"},
    {TutorialNamesEnum::Hammer, "Hammer"},
    {TutorialNamesEnum::Moves, "Moves"},
    {TutorialNamesEnum::Shuffle, "Shuffle"},
    {TutorialNamesEnum::Dictionary, "Dictionary"},
    {TutorialNamesEnum::WordsLevel, "WordsLevel"},
    {TutorialNamesEnum::Tasks, "Tasks"},
    {TutorialNamesEnum::BonusLevel, "BonusLevel"},
    {TutorialNamesEnum::Rechoices, "Rechoices"},
    {TutorialNamesEnum::MagicWand, "MagicWand"},
    {TutorialNamesEnum::CountyFairComplete, "CountyFairComplete"},
    {TutorialNamesEnum::IslandWord, "IslandWord"},
    {TutorialNamesEnum::ChangeTileInGame, "ChangeTileInGame"},
    {TutorialNamesEnum::SagaFirstWord, "SagaFirstWord"},
}};

} // namespace

std::string TutorialNames::ToString(TutorialNamesEnum name) {
    for (const auto& [value, text] : kNames) {
        if (value == name) {
            return std::string(text);
        }
    }
    // InGameTutorialController treats an empty name as unknown when starting a tutorial.
    return {};
}

// On failure out keeps its value, so a caller can preset a default.
bool TutorialNames::TryParse(std::string_view text, TutorialNamesEnum& out) {
    for (const auto& [value, name] : kNames) {
        if (name == text) {
            out = value;
            return true;
        }
    }
    return false;
}

} // namespace Corvella::Story
