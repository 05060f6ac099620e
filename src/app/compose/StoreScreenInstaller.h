#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The store screen the game has until a store is composed (StoreScreenInstaller.cpp): a message that the coins are
// missing and the store is not open yet, shown on the game's popup manager; registered with the root as
// Store::IStoreScreen as the player step begins (the booster bar's "+" and the out-of-coins store reach it there),
// and the "OutOfCoins" placement's listener that opens it (a StoreScreenAction from the lack of coins).
std::unique_ptr<GameInstaller> MakeStoreScreenInstaller();

} // namespace Corvella::App
