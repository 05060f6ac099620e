#pragma once

// The root's purchase reactions over the game: the purchasing service's store start (error event 9 when it
// fails) and, when it is the game's purchase manager, its purchases: the loading circle while one runs, the
// "Thank you!" message of a deferred one, and the steps of a completed one over the game's player record,
// save, segments, placements and the root's messenger. Each step holds the game weakly.

#include "app/root/AMPurchaseReactions.h"

#include "store/engine/IPurchaseProvider.h"
#include "store/engine/PurchaseEvents.h"
#include "ui/popups/framework/PopupServices.h"

#include <memory>

namespace Corvella::App {

class AM;
class PlayGame;

// The game's steps of the reactions (the event manager, the clock and the attribution are not among them).
AMPurchaseSources GamePurchaseSources(AM& root, const std::shared_ptr<PlayGame>& game);

// A completed purchase as the root's reaction reads it; the event's arguments are its `Source`.
AMPurchase ToAMPurchase(const Store::PurchaseCompletedEventArgs& args);

// Makes the root's purchase reactions over `sources` (the engine's clock where none is given) and feeds them
// the purchasing service's events. The game's billing stand-in (GamePurchaseProvider) answers its start
// before anyone can subscribe: its recorded answer is taken; any other provider's answer comes through the
// service's event. Held by the root.
void ConnectPurchaseReactions(AM& root, const std::shared_ptr<Popups::IPurchasingApi>& purchasing,
                              const std::shared_ptr<Store::IPurchaseProvider>& provider, AMPurchaseSources sources);

} // namespace Corvella::App
