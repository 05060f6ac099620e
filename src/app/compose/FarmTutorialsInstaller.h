#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The farm's in-game tutorials (FarmTutorialsInstaller.cpp): registered with the root as IFarmTutorials with the
// level services, which the story layer connects to its commands; then the farm's strategies (Tasks, Rechoices,
// Moves, Shuffle, CountyFairComplete) are registered once on the farm's tutorial controller before it starts. The
// tasks tutorial's popup waits for the queued placements and the open popups after a level, the lobby's
// "BottomBar/TasksButton" is lifted on a canvas sorting of its own and its press ends the tutorial (no button: the
// tutorial ends with a logged error); the re-choice tutorial rolls to the farm's "overview" spot, steps on with the
// popup's continue button and hears a re-choice's end when the choices popup closes. The tutorial popup
// ("game_tutorial_popup") is listed with the game's popup manager.
std::unique_ptr<GameInstaller> MakeFarmTutorialsInstaller();

} // namespace Corvella::App
