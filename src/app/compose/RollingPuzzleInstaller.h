#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The rolling puzzle (RollingPuzzleInstaller.cpp). With the game configuration's "rolling_puzzle_screens" on (on
// in the shipped files; its popup opens over a quiet lobby through the lobby's placement queue): the feature handed to
// the feature composition in place of the dormant one (step 64: the "rolling_puzzle" data set, its state in the
// player's feature states, the consumer of payment page 15) over the store, the RollingPuzzle payment page for the
// player's segments and the analytics event manager (its content key "RollingPuzzle" listed in the catalogue: the
// popup's layout), the "RollingPuzzleAction" row's listeners over it and the lobby's "Rolling puzzle" button. Always:
// the popup `rolling_puzzle_popup` (211) listed with the game's popups, and its services (the composed feature, the
// "RollingPuzzle" video, the inventory's out-of-coins event, the time left). With "rolling_shop_screens" on (off in
// the shipped files): the rolling shop in place of the dormant one (step 67: the "rolling_shop" data set, the consumer
// of payment page 16) over the store and the RollingShop page, and the store's rolling shop answering its campaign
// and taking its offers through it. With "rolling_inapps_challenge_enabled" on (on in the shipped files): the rolling
// in-app challenge in place of the dormant one (step 28: the "rollingInnapsChallenge" data set, its state in the
// player's feature states), whose campaigns the store's "RollingInappsChallengeAction" listeners count and tell
// through the in-app messages.
std::unique_ptr<GameInstaller> MakeRollingPuzzleInstaller();

} // namespace Corvella::App
