#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The game's music (MusicInstaller.cpp), registered with the root as IGameMusic from the player step on: the audio
// controller on its scene object (made when the player step first asks for it), and with the presentation, before
// the other parts present, the music switcher over the game manager and the farm switch's room loads; both go as
// the game ends.
std::unique_ptr<GameInstaller> MakeMusicInstaller();

} // namespace Corvella::App
