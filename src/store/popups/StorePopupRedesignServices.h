#pragma once

// What the redesigned store popup and the no-ads tutorial popup use of the application beyond the store's
// services (StoreEnvironment: the store feature, the placements, the no-ads time left), the store offers'
// (StoreOfferEnvironment: the store offer feature) and the cards' (BundleItemEnvironment: the purchasing service,
// the analytics, the application information, the rewarded videos, the award of a video's coins, the game's
// configuration with the free card's amount): the rolling shop, the player's inventory (the coin balance and its
// listener), the rolling shop's purchase, the sale badge's sources, and the lobby HUD's coin panel that the tutorial
// lifts. The application installs one set (StorePopupRedesignEnvironment); a missing part is skipped where it would be
// used. Main thread only.

#include "framework/common/Funnel.h"
#include "framework/common/InstalledServices.h"
#include "framework/core/Task.h"
#include "platform/ui/Button.h"
#include "player/state/PlayerInventory.h"
#include "promotions/RollingShop.h"
#include "store/badges/UIBadge.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

class VipBenefitsFeature;

struct StorePopupRedesignServices {
    std::shared_ptr<IRollingShop> rollingShop;
    std::shared_ptr<PlayerInventory> inventory;
    // The rolling shop's purchase of a slot's offer with its funnel and fallback flag; it fails (throws) for a
    // purchase refused, failed or cancelled. None: no rolling offer can be bought.
    std::function<Task<>(std::shared_ptr<const RollingShopOffer>, FunnelPtr, bool)> buyRollingOffer;
    // Where the coin panel's sale badge reads its pages; none: the badge shows nothing.
    std::shared_ptr<const UIBadgeSources> badgeSources;
    // The lobby HUD's coin panel above everything (true) or back in its place (false).
    std::function<void(bool)> setCoinsPanelOverAll;
    // The lobby HUD's coin store area button; null when none shows.
    std::function<Engine::UI::Button*()> coinStoreButton;
    // The VIP benefits feature for the VIP card; none: no card.
    std::function<std::shared_ptr<VipBenefitsFeature>()> vipBenefits;
};

using StorePopupRedesignEnvironment = InstalledServices<StorePopupRedesignServices>;

} // namespace Corvella::Tillora
