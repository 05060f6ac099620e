#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The game's purchasing (PurchasingInstaller.cpp), registered with the root as IGamePurchasing from the services step
// on: the payment pages and the purchase manager over the billing stand-in (GamePurchasing.h), which the service
// composition makes through this part, with the root's purchase reactions; the pages read after the segments, then the
// bundle and store cards' services installed; those go as the game ends, the manager with the game.
std::unique_ptr<GameInstaller> MakePurchasingInstaller();

} // namespace Corvella::App
