#pragma once

// The store's list in a terminal session: the pack the sessions buy, the list opened from the lobby's store button,
// and the lobby waited for once a purchase has been presented.

#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Corvella::App::Testing {

// The pack the sessions buy: the store page's "Bag of coins".
inline constexpr const char* BoughtPack = "Bag of coins";
inline constexpr std::int64_t BoughtCoins = 1400;
inline constexpr const char* PurchaseThanks = "Thank you for your purchase, enjoy!";

inline bool ShowsStoreList(const std::string& screen) {
    return Contains(screen, std::string(BoughtPack) + "\n") && Contains(screen, "] Close\n");
}

// From the lobby (stories skipped), the store's list: its screen. `coins`: the lobby's balance before.
inline std::string OpenStore(GameProcess& game, std::int64_t& coins) {
    const std::string lobby = WaitForLobbyPlaySkippingStories(game);
    coins = CounterOf(lobby, "Coins").value_or(-1);
    EXPECT_FALSE(ButtonNumber(lobby, "Store").empty()) << "the lobby's coin panel has its store button\n" << lobby;
    // By its label: a screen written after the one read (a button of the lobby come or gone) numbers it otherwise.
    game.Type("Store");
    return game.WaitForScreen("the store's list", ShowsStoreList);
}

// The lobby with no popup over it showing `coins`.
inline std::string WaitForLobbyCoins(GameProcess& game, std::int64_t coins) {
    return WaitSkippingStories(game, "the lobby with " + std::to_string(coins) + " coins",
                               [coins](const std::string& s) {
                                   return ShowsLobbyPlay(s) && CounterOf(s, "Coins") == coins && !ShowsStoreList(s) &&
                                          !Contains(s, PurchaseThanks);
                               });
}

} // namespace Corvella::App::Testing
