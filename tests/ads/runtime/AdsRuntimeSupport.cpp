#include "ads/runtime/AdsRuntimeSupport.h"

#include "ads/core/AdInfo.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/core/AdPresentResult.h"
#include "ads/core/IAdUnit.h"
#include "ads/core/IAdUnitContext.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Ads::Testing {

DismissibleView::~DismissibleView() = default;

ScriptedLoadResult::~ScriptedLoadResult() = default;

std::shared_ptr<AdPresentResult> ScriptedLoadResult::PresentAd(const AdPlacement& placement,
                                                               std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                                               std::optional<std::string> funnel,
                                                               CancellationToken cancellationToken) {
    // Recorded before the throw, so a refused attempt still shows up in placements.
    placements.push_back(placement);
    if (raise) {
        throw InvalidOperationException("The SDK refused to show the ad");
    }
    auto result = std::make_shared<AdPresentResult>(this, std::move(originalAdUnit), placement, std::move(funnel));
    result->SetCancellationToken(std::move(cancellationToken));
    if (view) {
        result->SetView(view);
    }
    return result;
}

ScriptedLoader::~ScriptedLoader() = default;

std::shared_ptr<AdLoadResult> ScriptedLoader::Pop() {
    if (!held) {
        throw InvalidOperationException("Ad is not loaded.");
    }
    // The exchange empties the slot as it returns the ad: IsLoaded turns false, and a second Pop
    // without a new Hold throws.
    return std::exchange(held, nullptr);
}

std::shared_ptr<ScriptedLoadResult> ScriptedLoader::Hold(double revenue, std::string adId) {
    std::shared_ptr<IAdUnitInfo> unit = LockAdUnit();
    auto request = std::make_shared<AdLoadRequest>(unit, "load-funnel");
    // An empty adId is replaced by one derived from the unit, so unit "video-0" gets the ad
    // "video-0-ad".
    auto ad = std::make_shared<AdInfo>(unit.get(), adId.empty() ? unit->AdUnitId() + "-ad" : std::move(adId),
                                       "load-funnel", std::nullopt, Context().Runtime().Clock);
    ad->SetRevenue(revenue);
    // Null when the unit does not also implement IAdUnitContext; the load result is then built
    // with a null context.
    std::shared_ptr<IAdUnitContext> context = std::dynamic_pointer_cast<IAdUnitContext>(unit);
    // Replaces an ad that was still held. The caller gets the same object, so expired, raise or
    // view set on it later still take effect.
    held = std::make_shared<ScriptedLoadResult>(std::move(request), std::move(ad), std::move(context));
    return held;
}

ScriptedClient::~ScriptedClient() = default;

std::shared_ptr<AdLoader> ScriptedClient::CreateLoader(const std::shared_ptr<IAdUnit>& adUnit,
                                                       const std::shared_ptr<IAdUnitContext>& context) {
    auto loader = std::make_shared<ScriptedLoader>(adUnit, context);
    // Keyed by ad unit id: a second loader for the same id takes the first one's place in the map.
    loaders[adUnit->AdUnitId()] = loader;
    return loader;
}

ScriptedPlatform::~ScriptedPlatform() = default;

Task<> ScriptedPlatform::InitializeAsync(CancellationToken) {
    ++initializeCalls;
    if (fail) {
        // The failure travels inside the returned task instead of being thrown from the call, and
        // the attempt is already counted.
        return Task<>::FromException(std::make_exception_ptr(InvalidOperationException("The SDK did not start")));
    }
    return Task<>::CompletedTask();
}

ScriptedBuilder::ScriptedBuilder(std::shared_ptr<Logging::ILoggerFactory> loggers, std::string providerId)
    : AdProviderBuilder(std::move(providerId), std::move(loggers), nullptr) {}

ScriptedBuilder::~ScriptedBuilder() = default;

std::shared_ptr<IAdPlatform> ScriptedBuilder::BuildPlatform(const std::vector<std::shared_ptr<IAdUnitInfo>>& adUnits) {
    for (const auto& unit : adUnits) {
        // One "name/segment/id" line per unit, such as "RewardedVideo/1/video-1". Lines are
        // appended, so a second build adds to those of the first.
        platformUnits.push_back(unit->AdUnitName() + "/" + std::to_string(unit->Segment()) + "/" + unit->AdUnitId());
    }
    return platform;
}

std::shared_ptr<AdUnitOptions> UnitOptions(const std::vector<std::string>& ids, std::string defaultPlacement,
                                           AdViewPosition defaultPosition) {
    auto options = std::make_shared<AdUnitOptions>();
    options->SetAdUnitIds(ids);
    options->SetDefaultPlacement(std::move(defaultPlacement));
    options->SetDefaultPosition(defaultPosition);
    return options;
}

} // namespace Corvella::Ads::Testing
