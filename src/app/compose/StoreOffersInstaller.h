#pragma once

#include <memory>

namespace Corvella::App {

class GameInstaller;

// The store offers of the game (StoreOffersInstaller.cpp): the store offer listeners' row ("StoreOfferAction", once
// the features exist: over the store offer feature and the player's inventory); the offer popup
// ("store_offer_popup", resources/layouts/store_offer_popup.json with the store cards' layouts); once the screens are
// presented, the offer popup's services (StoreOfferEnvironment: the feature, the placements, the lobby HUD's coin
// panel as the closed popup's target, "store_offer_lobby_icon_url") and the lobby's offer button (resources/layouts/
// lobby.json "StoreOfferButton", after the store button so that it numbers none of the others). The flag of a
// session started straight into a level is the run-word-game row's.
std::unique_ptr<GameInstaller> MakeStoreOffersInstaller();

} // namespace Corvella::App
