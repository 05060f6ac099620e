#pragma once

// The promotions the end of a level asks for: the rolling-banners offers of the level-completed popup and the
// multiple and three-parted promotions triggered by a completed level. A missing service means none.

#include "placements/IUiActionQueue.h"
#include "placements/Placement.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// One banner of an offers group as the level-completed popup shows it: its call to action (type as
// `RollingBannersCTAType`, id), the button's text key (empty: no button), the picture's address and whether the
// target answered available when the group was taken.
struct RollingBannerPage {
    std::int32_t ctaType = 0;
    std::int32_t ctaId = 0;
    std::string ctaTextKey;
    std::string backgroundImageUrl;
    bool ctaAvailable = false;
};

// The offers group taken for a trigger: the campaign it came from, the carousel's auto-swipe interval in seconds,
// the position flag and the banners in display order.
struct RollingBannersGroupPages {
    std::int32_t campaignId = 0;
    std::int32_t autoSwipeInSeconds = 0;
    bool aboveTaskLocation = false;
    std::vector<RollingBannerPage> banners;
};

class IRollingBannersFeature {
public:
    virtual ~IRollingBannersFeature() = default;
    // The offers group of the trigger holds an offer whose call-to-action offer is available; asking consumes
    // none of the group's capacity (it may fix the group's first level).
    virtual bool HasAvailableCtaOffer(const std::string& trigger) = 0;
    // The active offers group for the trigger; `decreaseCapacity` uses up one show of it and reports the choice.
    virtual std::optional<RollingBannersGroupPages> TryGetActiveOffersGroup(const std::string& trigger,
                                                                            bool decreaseCapacity) = 0;
};

class IMultiplePromotions {
public:
    virtual ~IMultiplePromotions() = default;
    // The promotion action triggered now, or null.
    virtual UiActionPtr TryCreateTriggeredPromotion(std::shared_ptr<Placement> placement,
                                                    std::shared_ptr<const Funnel> funnel) = 0;
    // Marks that a promotion was scheduled by the end of a level (the lobby does not run its own then).
    virtual void SetScheduledAfterLevelCompleted(bool value) = 0;
};

class IThreePartedPromotions {
public:
    virtual ~IThreePartedPromotions() = default;
    // Counts the completed level for the active campaign's trigger; the opening it fires now, or null. The end of
    // a level asks this itself: an opening queued by a placement listener would be dropped with the level's queue.
    virtual UiActionPtr TryCreateLevelCompletedPromotion(std::shared_ptr<Placement> placement,
                                                         std::shared_ptr<const Funnel> funnel) = 0;
};

} // namespace Corvella::Tillora
