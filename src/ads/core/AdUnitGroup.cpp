/*
 * Decides in one pass over a format's units whether the shown ad should give way, and to which
 * unit. The loop finds the visible unit and the best loaded one among the rest; the outcome
 * selects the target and the logged reason, and then the swap is made. Each early return leaves
 * the units as they were.
 */
#include "ads/core/AdUnitGroup.h"

#include "ads/core/AdExtensions.h"
#include "ads/core/AdInfo.h"
#include "ads/core/AdLoggerExtensions.h"
#include "ads/core/AdPresentResult.h"
#include "ads/core/IAdUnit.h"
#include "framework/logging/InvariantFormat.h"

namespace Corvella::Ads {

bool AdUnitGroup::TryRotate(const std::vector<std::shared_ptr<IAdUnit>>& adUnits,
                            std::chrono::milliseconds minRotateInterval, std::chrono::milliseconds maxRotateInterval) {
    if (adUnits.size() < 2 || !adUnits.front() || !AdExtensions::IsRefreshable(*adUnits.front())) {
        return false;
    }
    std::shared_ptr<IAdUnit> visible;
    std::shared_ptr<AdPresentResult> visibleResult;
    std::shared_ptr<IAdUnit> best;
    for (const std::shared_ptr<IAdUnit>& adUnit : adUnits) {
        if (!adUnit) {
            continue;
        }
        if (std::shared_ptr<AdPresentResult> result = adUnit->PresentResult()) {
            visible = adUnit;
            visibleResult = std::move(result);
        } else if (const std::shared_ptr<AdInfo> loaded = adUnit->LoadedAd()) {
            // The comparison is strict, so on a tie the earlier unit stays the best.
            if (!best || best->Value() < loaded->Revenue()) {
                best = adUnit;
            }
        }
    }
    if (!visible) {
        return false;
    }

    std::shared_ptr<IAdUnit> target;
    std::string reason;
    if (best) {
        // Too early a moment or a refused placement ends the attempt here; it does not fall
        // through to the default unit's branch.
        if (visibleResult->TimeSinceRefresh() < minRotateInterval ||
            !AdExtensions::CanPresent(*best, visibleResult->Placement())) {
            return false;
        }
        target = best;
        reason = AnotherAdLoaded;
    } else {
        // With a maximum of 60 s, exactly 60 s since the refresh still returns false, while 75.5 s
        // goes on.
        if (AdExtensions::IsDefault(*visible) || maxRotateInterval <= std::chrono::milliseconds::zero() ||
            visibleResult->TimeSinceRefresh() <= maxRotateInterval) {
            return false;
        }
        target = adUnits.front();
        if (!AdExtensions::CanPresent(*target, visibleResult->Placement())) {
            return false;
        }
        reason = "ad has not been refreshed for ";
        Logging::InvariantFormat::AppendDouble(reason, visibleResult->TimeSinceRefreshMs() / 1000.0, "N");
        reason += 's';
    }
    AdLoggerExtensions::LogRotate(visibleResult->Logger(), *visibleResult, *target, reason);

    // The visible unit is dismissed before the target presents. The local visibleResult keeps the
    // old result alive, so its placement, funnel and token can still be read afterwards.
    visible->Dismiss();
    target->Present(visibleResult->Placement(), nullptr, visibleResult->Funnel(), visibleResult->CancellationToken());
    return true;
}

} // namespace Corvella::Ads
