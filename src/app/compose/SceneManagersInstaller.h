#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The game's scene managers (SceneManagersInstaller.cpp), made once as the player step has made the player and
// registered with the root as IGameSceneManagers (each also as the root's scene component): the audio controller of
// the game's music, the pre-game booster controller, the story scripts, the farm scene's camera; initialised in that
// order by the service composition's scene managers' step (each in its own guard). They are held for the game's life.
std::unique_ptr<GameInstaller> MakeSceneManagersInstaller();

} // namespace Corvella::App
