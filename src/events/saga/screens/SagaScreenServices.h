#pragma once

// What the saga's screens (the map popup, the lock screen, the lobby button) use of the game, as the application
// installs it once (SagaScreenEnvironment); a missing part is skipped where a screen would use it. Main thread only.

#include "events/IVipOfferActions.h"
#include "events/saga/SagaFeature.h"
#include "events/saga/screens/SagaMainPopupRules.h"

#include "framework/common/Funnel.h"
#include "framework/common/InstalledServices.h"
#include "placements/IUiActionQueue.h"
#include "placements/PlacementCollection.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct SagaScreenServices {
    std::function<std::shared_ptr<SagaFeature>()> feature;
    std::weak_ptr<PlacementCollection> placements;
    // The player's last won main level.
    std::function<std::int32_t()> lastWonLevel;
    // The amount of a SKU the player owns.
    std::function<std::int64_t(std::uint16_t)> owned;
    std::shared_ptr<const IVipOfferActions> vipOffers;
    // The language of the saga bank's levels ("en" without one).
    std::function<std::string()> language;
    // Starts the feature's selected level: the saga background, a new game funnel id, the switch to the word game.
    // Not awaited.
    std::function<void()> playSelectedLevel;
    // The lobby's game mode (the farm) is shown, and the switch to it.
    std::function<bool()> inFarmMode;
    std::function<void()> switchToFarm;
    // Closes the VIP double reward popup when it is loaded.
    std::function<void()> closeVipDoubleReward;
    std::function<void(bool)> loadingIndicator;
    // The VIP benefits campaign's multipliers (none: inactive).
    std::function<SagaVipMultipliers()> vipMultipliers;
    // The reward presentation of a bundle (the non-blocking reward action), and the VIP double reward's with a
    // multiplier; none: the reward is not presented.
    std::function<UiActionPtr(const SkuBundle&, FunnelPtr)> rewardAction;
    std::function<UiActionPtr(const SkuBundle&, double, FunnelPtr)> vipDoubleRewardAction;
    // The brilliance widget: the points gained since the lobby last showed them (none: no widget, b = 0), and the
    // lobby's own award of them skipped once (they were shown with a VIP double reward here).
    std::function<std::int32_t()> brillianceGained;
    std::function<void()> skipBrillianceAward;
    // The lobby's two hooks: the farm camera's pinch zoom on or off, the lobby HUD shown.
    std::function<void(bool)> pinchZoom;
    std::function<void()> showLobbyHud;
};

using SagaScreenEnvironment = InstalledServices<SagaScreenServices>;

} // namespace Corvella::Tillora
