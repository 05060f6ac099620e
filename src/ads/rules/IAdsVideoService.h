#pragma once

// The house videos the game can play when no network ad is loaded. Until a service is given, the ads feature
// has none and never chooses a house video.

#include "features/config/schema/AdsConfigs.h"

#include "framework/core/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class IAdsVideoService {
public:
    virtual ~IAdsVideoService() = default;
    virtual bool HasVideos() const = 0;
    // Plays a house video at the placement; the rewarded form answers whether it pays.
    virtual Task<bool> PlayRewardedAsync(std::string placement) = 0;
    virtual Task<> PlayInterstitialAsync(std::string placement) = 0;
};

// Builds the service over the house videos that admit the player; none: no house videos.
using AdsVideoServiceFactory = std::function<std::shared_ptr<IAdsVideoService>(std::vector<const AdsVideoDto*> videos)>;

} // namespace Corvella::Tillora
