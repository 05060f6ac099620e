#pragma once

// The purchase side of the game: its billing service and what the purchase manager takes from the platform.
// The game's steps build them when the services are composed (PlayGame's purchasing part), before the store
// installer (StoreInstaller.h) shows what they sell. Main thread only.

#include "platform/billing/BillingStandIn.h"
#include "store/engine/EnginePurchaseManager.h"

#include <memory>

namespace Corvella::Tillora {
class PaymentPageCollection;
} // namespace Corvella::Tillora

namespace Corvella::Tillora::Save {
class SaveManager;
} // namespace Corvella::Tillora::Save

namespace Corvella::App {

struct GameContext;

// The billing stand-in as the game's store: its ledger in the player's data folder, its answers on the engine's
// frames, the store's sheet over the screen for the player's answer, the facts' scripted answers first ("--billing";
// answers that do not read are logged and dropped), selling what the payment pages price, on the game's clock.
std::shared_ptr<Billing::BillingStandIn>
MakeGameBillingService(const GameContext& facts, std::weak_ptr<const Tillora::PaymentPageCollection> pages);

// What the purchase manager takes of the platform in the game: `store`, the game's clock, no connection check (the
// stand-in sells offline), and the save file written at once by the save manager (step 5 of a delivered purchase;
// refused while the save manager is starting or gone, so the store keeps the transaction open); it holds what the
// store delivers until the game's features, the pages' consumers, are composed and initialized
// (EnginePurchaseManager::ConsumersReady).
Store::EnginePurchaseManagerServices GamePurchaseServices(const GameContext& facts,
                                                          std::shared_ptr<Billing::IStoreService> store,
                                                          std::weak_ptr<Tillora::Save::SaveManager> saves);

// With the facts' "--kill-at-purchase-step N": the process ends at once (SIGKILL) when a purchase reaches step N.
void HookPurchaseKillStep(const GameContext& facts, Store::EnginePurchaseManager& manager);

} // namespace Corvella::App
