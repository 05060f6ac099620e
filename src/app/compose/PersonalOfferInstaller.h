#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The personal offers of the game (PersonalOfferInstaller.cpp): the feature at the composition's step 19 over the
// framework context (the PO page's options for the player's segments, the pages read first, the images prewarmed
// through the root's image loader from "po_images_folder", the degraded flag, the game mode); the offers' placement
// rows ("PersonalOfferAction", once the features exist: purchasing from the store and the reachability, the game
// manager's daily chase, the framework piggy bank's full piggy, the store for "TrailOutOfSpins"; "OutOfCoins" opens
// the store through the store's own listener); the offer popup ("personal_offer", resources/layouts/
// personal_offer_popup.json); once the screens are presented, the popup's and button's services
// (PersonalOfferEnvironment) and the lobby's offer button (resources/layouts/lobby.json "PersonalOfferButton", after
// every other control so that it numbers none of theirs). The shipped configuration leaves the feature off (no
// segment 51, no PO page).
std::unique_ptr<GameInstaller> MakePersonalOfferInstaller();

} // namespace Corvella::App
