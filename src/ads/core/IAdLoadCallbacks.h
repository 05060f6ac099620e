#pragma once

#include <memory>

namespace Corvella::Ads {

class AdError;
class AdInfo;
class AdLoadRequest;

// Told of every load of a unit (the plugins, through their collection).
class IAdLoadCallbacks {
public:
    virtual ~IAdLoadCallbacks() = default;
    virtual void OnAdLoaded(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) = 0;
    virtual void OnAdLoadFailed(const std::shared_ptr<AdLoadRequest>& request,
                                const std::shared_ptr<AdError>& error) = 0;
    virtual void OnAdExpired(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) = 0;
};

} // namespace Corvella::Ads
