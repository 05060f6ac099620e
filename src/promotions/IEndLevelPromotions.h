#pragma once

// The promotions the end of a level asks for: the rolling-banners offers of the level-completed popup and the
// multiple promotion triggered by a completed level. Neither is built yet; a missing service means none.

#include "placements/IUiActionQueue.h"
#include "placements/Placement.h"

#include "framework/common/Funnel.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class IRollingBannersFeature {
public:
    virtual ~IRollingBannersFeature() = default;
    // The offers group of the trigger holds an offer whose call-to-action offer is available; asking consumes
    // none of the group's capacity.
    virtual bool HasAvailableCtaOffer(const std::string& trigger) const = 0;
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

} // namespace Corvella::Tillora
