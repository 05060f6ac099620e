/*
 * Counts store closings in a process-wide counter while the configured frequency is at least 1.
 * The listener holds the feature weakly, so a closing after the feature has gone changes nothing.
 */
#include "ads/actions/AdsOffersAction.h"

#include "ads/rules/AdsFeature.h"
#include "features/config/ConfigExtensions.h"

#include "platform/engine/Debug.h"

namespace Corvella::Tillora {

void AdsOffersAction::RegisterPlacements(PlacementCollection& placements, const std::shared_ptr<AdsFeature>& feature) {
    if (!feature) {
        return;
    }
    std::weak_ptr<AdsFeature> weak = feature;
    placements["StoreClosed"]->AddListener([weak](IUiActionQueue&, PlacementArgs&) {
        const auto held = weak.lock();
        if (!held) {
            return;
        }
        // Read anew on each closing: 1 counts, 0 logs the error and leaves the count as it was.
        if (ConfigExtensions::GetAdsOffersFrequency(held->GameConfig()) < 1) {
            Engine::Debug::LogError(InvalidFrequencyError);
            return;
        }
        ++Count();
    });
}

} // namespace Corvella::Tillora
