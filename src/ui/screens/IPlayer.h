#pragma once

// What the screens read of the game's player facade. The player subsystem implements it.

#include <cstdint>
#include <string>

namespace Corvella::Screens {

class IPlayer {
public:
    virtual ~IPlayer() = default;
    // True during the first run of the game on the device.
    virtual bool FirstRun() const = 0;
    // The player's chosen language code ("en", "zh-Latn-pinyin").
    virtual std::string LanguageCode() const = 0;
    virtual std::int32_t LastLevelWon() const = 0;
    // True when the player's task statuses hold a non-empty list for that farm string type.
    virtual bool DidCompleteOrHasTasksForFarm(const std::string& farm) const = 0;
};

} // namespace Corvella::Screens
