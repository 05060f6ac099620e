#pragma once

// The location reward feature as the location restored flow reads it: whether it runs and the reward bundle of
// a restored location or sub-location. The game's feature is rewards/features' LiveLocationRewardFeature over
// the "location_reward" record.

#include "player/skus/SkuBundle.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class LocationRewardFeature {
public:
    virtual ~LocationRewardFeature() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    // The reward of the location; false (and `bundle` untouched) when the location has none or it is empty.
    virtual bool TryGetRewardBundle(const std::string& locationId, std::shared_ptr<const SkuBundle>& bundle) const = 0;
};

// No location has a reward (the game's object until its feature is composed).
class NoLocationRewardFeature final : public LocationRewardFeature {
public:
    bool IsInitializedAndEnabled() const override { return false; }
    bool TryGetRewardBundle(const std::string&, std::shared_ptr<const SkuBundle>&) const override { return false; }
};

} // namespace Corvella::Tillora
