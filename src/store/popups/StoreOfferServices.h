#pragma once

// What the store offer popup and the lobby's offer button use of the application: the store offer feature, the
// placements (the reward after a purchase, the button's popup), the coin panel the closed popup flies to (the
// lobby HUD's while it shows, else the level screen's) with its reaction, and the lobby button's icon address.
// The application installs one set (StoreOfferEnvironment); a missing part is skipped. Main thread only.

#include "store/offers/StoreOfferFeature.h"

#include "framework/common/InstalledServices.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/Transform.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct StoreOfferServices {
    std::shared_ptr<StoreOfferFeature> feature;
    std::shared_ptr<PlacementCollection> placements;
    // The coin panel to fly to; null when none shows.
    std::function<Engine::Transform*()> coinPanel;
    // The coin panel's reaction to the arrival (0.24 s).
    std::function<void()> coinPanelReaction;
    // "store_offer_lobby_icon_url".
    std::string lobbyIconUrl;
};

using StoreOfferEnvironment = InstalledServices<StoreOfferServices>;

} // namespace Corvella::Tillora
