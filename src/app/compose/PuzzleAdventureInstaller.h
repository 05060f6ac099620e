#pragma once

#include <memory>

namespace Corvella::Tillora {
struct EndLevelTaskServices;
class FarmsTabController;
} // namespace Corvella::Tillora

namespace Corvella::App {

class GameInstaller;
class PlayGame;

// The puzzle adventure (PuzzleAdventureInstaller.cpp): the placement listeners of the composed adventure and
// collection features, with the activation reading the farm through the game's farm switch, task data, player
// profile and content limit; the main popup, its congratulation and reward popups over the game's ads, store
// rewards, popups and tutorials; the two lobby buttons; the lobby tutorial's popup and its delayed listener.
std::unique_ptr<GameInstaller> MakePuzzleAdventureInstaller();

// The end-level task list's adventure card: the composed adventure, whether the card can offer its next piece
// (the activation rules), its next-level exit and its press (too few shovels: the out-of-shovels offer; else every
// popup closed and the main popup opening that piece). Nothing while the adventure is not composed.
void AddPuzzleAdventureTaskItem(const std::weak_ptr<PlayGame>& game, Tillora::EndLevelTaskServices& tasks);

// The farm map's puzzle-adventure tile: shown in place of a farm when a campaign can be made current (the
// activation rules), showing the campaign's progress; entering it over the main popup only closes the map, else
// the main popup opens unless the placement queue is busy. Nothing while the adventure is not composed.
void SetPuzzleAdventureStarter(const std::weak_ptr<PlayGame>& game, Tillora::FarmsTabController& tab);

} // namespace Corvella::App
