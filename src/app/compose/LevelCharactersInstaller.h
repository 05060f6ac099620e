#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The in-level character (LevelCharactersInstaller.cpp): the character stage of PlayGameCharacters under each level
// screen once it stands, its figures from resources/characters/ingame, the player's known story characters read
// through the game (held weakly) and the developed ones asked of the root's story character controller.
std::unique_ptr<GameInstaller> MakeLevelCharactersInstaller();

} // namespace Corvella::App
