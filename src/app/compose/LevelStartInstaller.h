#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The out-of-lives and start-level popups (LevelStartInstaller.cpp; wordgame/popups), listed with the game's
// popups: "out_of_lives_popup", "start_game_popup" and "play_game_pboosters_popup", over the player's progress and
// inventory, the prices, the pre-game booster controller, the configuration's segment lists, the level screen, the
// game manager's switches and the placements for "OutOfCoins"; no rewarded video and no cloud sign-in. The farm
// switch's level start shows one through `StartLevelPopupRouting` (PlayGameStartLevel.h): the lobby's Play opens
// "Level N" with "[n] Play" and "[n] Close", or the booster form when the segments enable the pre-game boosters.
// Registers nothing.
std::unique_ptr<GameInstaller> MakeLevelStartInstaller();

} // namespace Corvella::App
