#pragma once

// One loaded ad that can be presented once, from the loader's Pop until its presentation ends or it is
// dismissed (the unit disposes it). Adapters derive one per format. The ad and the request always belong to
// the result's unit (the same unit id).

#include "ads/core/AdPlacement.h"
#include "framework/common/Disposable.h"
#include "framework/core/CancellationToken.h"
#include "framework/logging/ILogger.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Ads {

class AdInfo;
class AdLoadRequest;
class AdPresentResult;
class IAdLoadCallbacks;
class IAdUnitContext;
class IAdUnitInfo;

class AdLoadResult : public Disposable {
public:
    static constexpr const char* UnitMismatchMessage =
        "The original ad unit does not match the ad unit in this load result.";

    // ArgumentNullException "context", "adInfo" or "loadRequest" (in this order); ArgumentException "adInfo"
    // for an ad of another unit than the request's.
    AdLoadResult(std::shared_ptr<AdLoadRequest> loadRequest, std::shared_ptr<AdInfo> adInfo,
                 std::shared_ptr<IAdUnitContext> context);
    void Dispose() override { Disposable::Dispose(); }

    const std::shared_ptr<IAdUnitInfo>& AdUnit() const noexcept { return adUnit_; }
    const std::string& AdUnitId() const;
    const std::shared_ptr<AdInfo>& Ad() const noexcept { return ad_; }
    const std::shared_ptr<AdLoadRequest>& LoadRequest() const noexcept { return loadRequest_; }
    const std::shared_ptr<IAdUnitContext>& Context() const noexcept { return context_; }

    virtual bool IsExpired() const = 0;

    // The derived presentation; for an expired ad a presentation that has already failed with an
    // AdExpiredException, after the expiry was logged and told to the load callbacks. ObjectDisposedException
    // once disposed.
    std::shared_ptr<AdPresentResult> Present(const AdPlacement& placement, std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                             std::optional<std::string> funnel, CancellationToken cancellationToken);
    // Removes a shown ad by code; ObjectDisposedException once disposed.
    void Dismiss();

    // The ad's text.
    virtual std::string ToString() const;

protected:
    // ArgumentNullException / ArgumentException "Ad" as at construction.
    void SetAd(std::shared_ptr<AdInfo> ad);
    // ArgumentNullException / ArgumentException "LoadRequest" as at construction.
    void SetLoadRequest(std::shared_ptr<AdLoadRequest> request);

    virtual std::shared_ptr<AdPresentResult> PresentAd(const AdPlacement& placement,
                                                       std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                                       std::optional<std::string> funnel,
                                                       CancellationToken cancellationToken) = 0;
    // NotSupportedException "The {unit name} does not support procedural dismissal."; view ads override it.
    virtual void DismissAd();

    Logging::ILogger& Logger() const noexcept { return *logger_; }

private:
    std::shared_ptr<IAdUnitContext> context_;
    std::shared_ptr<AdInfo> ad_;
    std::shared_ptr<AdLoadRequest> loadRequest_;
    std::shared_ptr<IAdUnitInfo> adUnit_;
    std::shared_ptr<Logging::ILogger> logger_;
    IAdLoadCallbacks* loadCallbacks_ = nullptr;
};

} // namespace Corvella::Ads
