#pragma once

#include <exception>
#include <memory>
#include <string_view>

namespace Corvella::Ads {

class AdError;
class AdInfo;
class AdPresentResult;

// Told of every event of a presentation, with its result and the ad the event is about.
class IAdPresentCallbacks {
public:
    using Result = std::shared_ptr<AdPresentResult>;
    using Ad = std::shared_ptr<AdInfo>;

    virtual ~IAdPresentCallbacks() = default;
    virtual void OnAdPresentStarted(const Result& result, const Ad& ad) = 0;
    // The present error, or the exception the presentation failed with (each may be absent).
    virtual void OnAdPresentCompleted(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error,
                                      const std::exception_ptr& exception) = 0;
    virtual void OnAdPresented(const Result& result, const Ad& ad) = 0;
    virtual void OnAdRefreshed(const Result& result, const Ad& ad) = 0;
    virtual void OnAdPresentFailed(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error) = 0;
    // An invalid, unmatched or timed-out event: its text and the presentation's event log as text.
    virtual void OnAdPresentError(const Result& result, const Ad& ad, std::string_view error,
                                  std::string_view errorInfo) = 0;
    virtual void OnAdImpressionRecorded(const Result& result, const Ad& ad) = 0;
    virtual void OnAdPaid(const Result& result, const Ad& ad) = 0;
    virtual void OnAdRewarded(const Result& result, const Ad& ad) = 0;
    virtual void OnAdClicked(const Result& result, const Ad& ad) = 0;
    virtual void OnAdExpanded(const Result& result, const Ad& ad) = 0;
    virtual void OnAdCollapsed(const Result& result, const Ad& ad) = 0;
    virtual void OnAdDismissed(const Result& result, const Ad& ad) = 0;
};

} // namespace Corvella::Ads
