#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The boosters (BoostersInstaller.cpp), once the features are composed: the five in-level boosters the level screens
// share (hammer, magic wand, fireworks, woodpecker, bomb) and the game manager they and the hint controller ask,
// registered with the root as ILevelBoosters with the buy popup's services ("booster_buy") and the out-of-moves
// offer's woodpecker; and the data of the one pre-game booster controller (made with the scene managers before the
// services, `FoundPreGameBoosters()`): the pre-game hints of resources/boosters/pregame_hints.json, the ants'
// template, the player's picks and the buy popup for one not owned, the level screen's data holder.
std::unique_ptr<GameInstaller> MakeBoostersInstaller();

} // namespace Corvella::App
