#pragma once

// The root's reactions over the game, connected once the game is composed: the inventory's awards and
// consumptions as analytics (with the profile's spent coins), and the root's pausing of live features and
// message reactions over what the game has (no pausable feature or gifts feature yet; the stand-in local
// notifications). The root owns them and ends what feeds them when it is disposed; they hold the game weakly.

#include "account/LocalNotifications.h"

#include <memory>

namespace Corvella::App {

class AM;
class PlayGame;

// `notifications`: the local notifications of the word-tip reminder (null: none).
void ConnectGameReactions(AM& root, const std::shared_ptr<PlayGame>& game,
                          std::shared_ptr<Tillora::ILocalNotifications> notifications);

} // namespace Corvella::App
