/*
 * Turns an incomplete farm load into a popup for the player. A listener on the "AppLoaded"
 * placement reads the loader's last result and, when that is incomplete, queues an action that
 * logs an analytics event and then runs the inherited message popup.
 */
#include "farm/loading/FarmLoadErrorAction.h"

#include "backend/localization/LocalizationExtensions.h"

namespace Corvella::Tillora {

using Localization::LocalizationExtensions;

FarmLoadErrorAction::FarmLoadErrorAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                         std::shared_ptr<Analytics::IAnalyticsProvider> analytics,
                                         const Localization::ILocalizationProvider* localization)
    : MessageAction(
          LocalizationExtensions::Localized(localization, "message.popup.loading_error", "Loading Error"),
          LocalizationExtensions::Localized(localization, "message.popup.farm_load_err",
                                            "Farm download incomplete. Some items may not be displayed correctly."),
          "Ok", std::move(placement), std::move(funnel)),
      analytics_(std::move(analytics)) {}

// The listener shares ownership of the loader and the analytics but keeps `localization` as a bare
// pointer, which must therefore outlive the listener.
void FarmLoadErrorAction::RegisterPlacements(PlacementCollection& placements, std::shared_ptr<IFarmLoader> farmLoader,
                                             std::shared_ptr<Analytics::IAnalyticsProvider> analytics,
                                             const Localization::ILocalizationProvider* localization) {
    placements["AppLoaded"]->AddListener(
        [farmLoader, analytics, localization](IUiActionQueue& queue, PlacementArgs& args) {
            if (!farmLoader) {
                return;
            }
            // The result is read when the placement fires, not at registration, so the latest load
            // counts; with no result yet, nothing is queued.
            const auto last = farmLoader->LastLoadResult();
            if (last && last->IsIncomplete()) {
                queue.Add(
                    std::make_shared<FarmLoadErrorAction>(args.GetPlacement(), args.Funnel(), analytics, localization));
            }
        });
}

Task<> FarmLoadErrorAction::InvokeAsync(CancellationToken cancellationToken) {
    if (analytics_) {
        analytics_->LogEvent(ShownEvent, {});
    }
    return MessageAction::InvokeAsync(std::move(cancellationToken));
}

} // namespace Corvella::Tillora
