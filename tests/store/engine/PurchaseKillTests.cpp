// A child process buys the pack in a loop over real files (the engine's preferences, the billing stand-in's
// ledger, the save file) and is killed: right after each step of a purchase, and at random moments from a fixed
// seed, a quarter of them timed from the fork so that they land in the start's handling too. After every restart
// each charge of the store is granted exactly once.

#include "store/engine/PurchaseKillRounds.h"

#include <gtest/gtest.h>

namespace Corvella::Store::Testing {
namespace {

TEST(PurchaseKillTest, KilledAtAnyMomentEveryChargeIsGrantedOnceAfterTheRestart) {
    PurchaseKillTest<NoFeatureShop>{
        .seed = 20261227,
        .randomRounds = 40,
        .killDuringStart = 0.25,
        .coinsPerCharge = CoinsOfThePack,
        .buyOne = [](ShopGame<NoFeatureShop>& game) { game.game.BuyOne(); },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
