#pragma once

// Tells the player, once the application has loaded, that the farm came up incomplete: the message popup
// "Loading Error" / "Farm download incomplete. Some items may not be displayed correctly." with "Ok", after
// the analytics event "download_failed_dialog_shown".

#include "farm/loading/FarmLoader.h"

#include "analytics/IAnalyticsProvider.h"
#include "backend/localization/ILocalizationProvider.h"
#include "placements/PlacementCollection.h"
#include "ui/popups/actions/PopupAction.h"

#include <memory>

namespace Corvella::Tillora {

class FarmLoadErrorAction final : public Popups::MessageAction {
public:
    static constexpr const char* ShownEvent = "download_failed_dialog_shown";

    FarmLoadErrorAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                        std::shared_ptr<Analytics::IAnalyticsProvider> analytics,
                        const Localization::ILocalizationProvider* localization = nullptr);

    // At "AppLoaded": queues one action when the loader's last load is incomplete.
    static void RegisterPlacements(PlacementCollection& placements, std::shared_ptr<IFarmLoader> farmLoader,
                                   std::shared_ptr<Analytics::IAnalyticsProvider> analytics,
                                   const Localization::ILocalizationProvider* localization = nullptr);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

private:
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
};

} // namespace Corvella::Tillora
