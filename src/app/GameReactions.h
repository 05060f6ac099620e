#pragma once

// The root's reactions over the game, connected once the game is composed: the inventory's awards and
// consumptions as analytics (with the profile's spent coins), and the root's pausing of live features and
// message reactions over what the game has (no pausable feature, gifts or local notifications yet). The root
// owns them and ends what feeds them when it is disposed; they hold the game weakly.

#include <memory>

namespace Corvella::App {

class AM;
class PlayGame;

void ConnectGameReactions(AM& root, const std::shared_ptr<PlayGame>& game);

} // namespace Corvella::App
