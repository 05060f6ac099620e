#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The purchases (PurchasingInstaller.cpp): the payment pages over the configuration archive, priced by the stand-in
// products, and the purchase manager (EnginePurchaseManager) over the player, the segments and the pages on the
// desktop's billing service (GamePurchaseProvider: its start fails with "purchasing unavailable", so the manager stays
// uninitialized and a buy shows the store's error); the bundle and store cards' services; "OutOfCoins" opens the
// registered store screen. Registers EnginePurchaseManager and GamePurchaseProvider.
std::unique_ptr<GameInstaller> MakePurchasingInstaller();

} // namespace Corvella::App
