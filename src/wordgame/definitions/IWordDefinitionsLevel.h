#pragma once

// What the definitions button reads of the game around it: the daily chase, the player's language, the
// running level screen's definitions and the board words revealed so far. The application implements it
// over the game manager, the player and the loaded level screen; tests give fakes.

#include "wordgame/game/IWordDefinitions.h"

#include <string>
#include <vector>

namespace Corvella::Tillora {

class IWordDefinitionsLevel {
public:
    virtual ~IWordDefinitionsLevel() = default;
    // A daily-chase level is being played.
    virtual bool IsDailyChaseActive() const = 0;
    // The player's language code (for example "en").
    virtual std::string PlayerLanguageCode() const = 0;
    // The definitions of the running level screen; null while no level screen exists.
    virtual const IWordDefinitions* LevelScreenDefinitions() const = 0;
    // The texts of the board words revealed so far, in the board's order of revealed words.
    virtual std::vector<std::string> RevealedWords() const = 0;
};

} // namespace Corvella::Tillora
