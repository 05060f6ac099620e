#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The scene managers of the game (SceneManagersInstaller.cpp), made once with the player objects and registered with
// the root as its scene components (AM::AudioController, AM::PreGameBoosterController, AM::ScriptManager,
// AM::SceneCamera): the audio controller on its own scene object, the pre-game booster controller, the story script
// manager and the farm scene's camera; the service composition's scene-manager step initialises them, in that order,
// and the later installers give them their data.
std::unique_ptr<GameInstaller> MakeSceneManagersInstaller();

} // namespace Corvella::App
