#pragma once

// The root's purchase reactions over the game: the purchasing service's store start (error event 9 when it
// fails) and its purchases: the loading circle while one runs, the
// "Thank you!" message of a deferred one, and the steps of a completed one over the game's player record,
// save, segments, placements and the root's messenger, with the attribution's purchase and first-purchase
// events. Each step holds the game weakly.

#include "app/root/AMPurchaseReactions.h"

#include "platform/billing/IStoreService.h"
#include "store/IPurchasingApi.h"
#include "store/engine/PurchaseEvents.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {
class PlacementCollection;
class Player2;
} // namespace Corvella::Tillora
namespace Corvella::Tillora::Save {
class SaveManager;
}
namespace Corvella::Segments {
class SegmentCollection;
}
namespace Corvella::App::Modes {
class GameManager;
}

namespace Corvella::Tillora::Presentation {
class SkuBundleRewardAction;
} // namespace Corvella::Tillora::Presentation

namespace Corvella::App {

class AM;

// The attribution provider the root has registered (its event manager's); null before the services have started.
std::shared_ptr<Analytics::ISingularAnalyticsImpl> GameAttribution(AM& root);

// What the reactions' steps reach of the game, each part asked for when a step runs (null once it has gone: the
// caller's hooks hold the game weakly).
struct GamePurchaseGame {
    std::shared_ptr<Analytics::IAnalyticsProvider> EventManager;
    std::function<Modes::GameManager*()> Manager;
    std::function<Tillora::Player2*()> Record;
    std::function<Tillora::Save::SaveManager*()> Saves;
    std::function<Tillora::PlacementCollection*()> Placements;
    std::function<Segments::SegmentCollection*()> Segments;
};

// The game's steps of the reactions, with the event manager and GameAttribution (the clock is not among them).
AMPurchaseSources GamePurchaseSources(AM& root, GamePurchaseGame game);

// The store's thanks above a purchased reward: the localized "welcome_back_gift_popup.thanks_for_purchase"
// of the installed popup services, else its English text.
std::string StorePurchaseText();

// The reward of a restored purchase (one the store delivered without a purchase waiting for it: a deferred
// payment that cleared, a purchase a restart interrupted): the reward popup's action (SkuBundleRewardAction) of
// its option's bundle with the store's thanks as header, no body, collected by itself at once. A purchase without
// option, or whose option grants nothing, gets an action that shows nothing. It presents only: the purchase
// manager granted the bundle.
std::shared_ptr<Tillora::Presentation::SkuBundleRewardAction> RestoredPurchaseReward(const AMPurchase& purchase);
// That action, queued at priority 0 on the default queue.
void QueueRestoredPurchaseReward(Tillora::PlacementCollection& placements, const AMPurchase& purchase);

// A completed purchase as the root's reaction reads it; the event's arguments are its `Source`.
AMPurchase ToAMPurchase(const Tillora::PurchaseCompletedEventArgs& args);

// Makes the root's purchase reactions over `sources` (the engine's clock where none is given) and feeds them
// the purchasing service's events, from its store's start on (connect them before the store answers: a
// purchase a kill interrupted is delivered again before the store is ready). Held by the root.
void ConnectPurchaseReactions(AM& root, const std::shared_ptr<Tillora::IPurchasingApi>& purchasing,
                              AMPurchaseSources sources);

} // namespace Corvella::App
