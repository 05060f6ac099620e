#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The daily word puzzle (DailyWordInstaller.cpp): the feature (segment 528, configuration "dailyword") made by
// step 31 of the feature composition over the word lists and keyboards of resources/dailyword, its lists loaded
// through the addressable system from the build's shipped "dailyword" folder (a catalogue of its own loader
// type); each change of the player's puzzle state written to the save file at once, before it shows; the popup
// "dailyword_popup" and its controller listed with the game's popup manager (the hammer's purchase through
// "booster_buy"); the "DailyWord" placement queuing the popup, whose claimed reward the reward popup shows.
std::unique_ptr<GameInstaller> MakeDailyWordInstaller();

} // namespace Corvella::App
