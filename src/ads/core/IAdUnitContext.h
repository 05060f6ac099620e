#pragma once

#include "ads/core/AdRewardOptions.h"
#include "ads/core/AdRuntime.h"
#include "ads/core/AdWatchdogOptions.h"
#include "framework/logging/ILogger.h"

#include <memory>

namespace Corvella::Ads {

class IAdLoadCallbacks;
class IAdMetricsRecorder;
class IAdPresentCallbacks;

// What loaders, load results and presentation results need of their unit. Whoever holds a context keeps it
// alive; the callbacks and the recorder it answers live as long as it does.
class IAdUnitContext {
public:
    virtual ~IAdUnitContext() = default;

    virtual const std::shared_ptr<Logging::ILogger>& Logger() const = 0;
    // Null when nobody listens.
    virtual IAdLoadCallbacks* LoadCallbacks() const = 0;
    // Null when nobody listens.
    virtual IAdPresentCallbacks* PresentCallbacks() const = 0;
    virtual IAdMetricsRecorder& MetricsRecorder() const = 0;
    virtual const AdRewardOptions& RewardOptions() const = 0;
    virtual const AdWatchdogOptions& WatchdogOptions() const = 0;
    virtual const AdRuntime& Runtime() const = 0;
};

} // namespace Corvella::Ads
