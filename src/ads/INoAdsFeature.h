#pragma once

// The no-ads feature as the lobby reads it: whether the player owns no-ads or no-interstitials.

namespace Corvella::Tillora {

class INoAdsFeature {
public:
    virtual ~INoAdsFeature() = default;
    virtual bool IsNoAdsActive() const = 0;
};

} // namespace Corvella::Tillora
