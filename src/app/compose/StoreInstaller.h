#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The store of the game (StoreInstaller.cpp): one store screen registered with the root as Store::IStoreScreen
// as the player step begins (the booster bar's and the choices' way to the store): it records the source and
// invokes the "Store" placement, or for lack of coins the "OutOfCoins" placement, whose listener here runs the store
// with its out-of-coins line at once (a personal offer listening there queues behind it); the "Store" placement's
// registration (StoreAction's, once the features exist: the store popup over the store feature, or the
// purchasing-unavailable message); the store popup for "store" (the redesigned one while the game configuration's
// "store_popup_template" is "store_popup_redesign", as shipped, else the list popup; both with the shared panels of
// resources/layouts/store_popup_panels.json), the no-ads tutorial popup and the
// product-purchased popup (the reward popup is RewardPopupsInstaller's) with the game's
// popups; once the screens are presented, the store's services (StoreEnvironment: the store feature, the
// placements, the last won level), the reward actions' (SkuBundleRewardEnvironment) and the redesigned store's
// (StorePopupRedesignEnvironment: the rolling shop, the player's coins, the badge's pages, the lobby HUD's coin panel),
// and the lobby's store button beside the coins (resources/layouts/lobby.json "StoreButton", the last of its controls
// so that it numbers none of theirs), which is the lobby HUD's coin panel store button, with its sale badge beside it
// ("StoreButtonBadge": "Sale" while the store or the personal offer's page offers an option marked for the lobby, the
// free mark while the rolling shop, registered here as Tillora::IRollingShop with no campaign yet, has a free offer);
// on each level screen its store button beside the coins (resources/layouts/word_game_screen.json "StoreButton"), inert
// before the first won level and moved behind every control the other parts put there.
std::unique_ptr<GameInstaller> MakeStoreInstaller();

} // namespace Corvella::App
