#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The store screen while the game has none (StoreScreenInstaller.cpp): a store opened for missing coins (the booster
// bar's, "OutOfCoins") tells the player in the message popup that the store is not open yet. Registers IStoreScreen.
std::unique_ptr<GameInstaller> MakeStoreScreenInstaller();

} // namespace Corvella::App
