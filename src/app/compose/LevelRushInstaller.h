#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The level rush (LevelRushInstaller.cpp): the composed feature joins the level plugins' services with the device's
// connection for its team-tournament reward, and new levels carry its plugin ("LevelRush"); the plugin serializer's
// entry restores it with a saved level (the game's plugin serializer takes it at its construction). Each level screen
// gets the rush's element on the dropdown's "LevelRush" slot, with its tip, and the popups list the time-is-up
// popup (106); buying time there takes the coins, adds the time and saves the level in one change of the player
// record, and its video offer (shown while the ads feature can show a rewarded video at its placement) runs a
// rewarded video of the ads feature, whose time is granted once the video paid.
std::unique_ptr<GameInstaller> MakeLevelRushInstaller();

} // namespace Corvella::App
