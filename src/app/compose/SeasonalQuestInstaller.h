#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The seasonal quest (SeasonalQuestInstaller.cpp): the game's side of the quest (`Tillora::ISeasonalQuestHost`: the
// profile's quest members, the built-in bundles, the rewarded videos, the placements) registered before the
// features fetch, the season pass as the consumer of the store's Pass page (a pass bought there is granted inside
// the purchase manager's change of the player, before its save), the collectable items for the level plugins, the
// first game-mode switch, each level's keeping of the quest items on a win, the lobby's quest line, and the quest's
// and the season pass's popups.
std::unique_ptr<GameInstaller> MakeSeasonalQuestInstaller();

} // namespace Corvella::App
