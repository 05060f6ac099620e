#pragma once

// The location reward feature as the location restored flow reads it: whether it runs and the reward bundle of
// a restored location or sub-location. The live feature comes with the timed rewards; until then the game
// holds ConfiguredLocationRewardFeature over the built-in data set "location_reward" (resources/configuration).

#include "player/skus/SkuBundle.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Corvella::Tillora {

class LocationRewardFeature {
public:
    virtual ~LocationRewardFeature() = default;
    virtual bool IsInitializedAndEnabled() const = 0;
    // The reward of the location; false (and `bundle` untouched) when the location has none or it is empty.
    virtual bool TryGetRewardBundle(const std::string& locationId, std::shared_ptr<const SkuBundle>& bundle) const = 0;
};

// The rewards of the "location_reward" campaign record: each campaign's location id ("lid") and bundle ("b",
// {"skus": [id, amount, ...]}); a campaign without a location id or bundle is skipped, and a location whose
// bundle is empty has no reward. The feature runs when some location has a reward.
class ConfiguredLocationRewardFeature final : public LocationRewardFeature {
public:
    ConfiguredLocationRewardFeature() = default;
    // Reads the data set; bad text or a bad shape fails with an InvalidDataException naming the member.
    static std::shared_ptr<ConfiguredLocationRewardFeature> Read(std::string_view json);

    bool IsInitializedAndEnabled() const override { return enabled_; }
    bool TryGetRewardBundle(const std::string& locationId, std::shared_ptr<const SkuBundle>& bundle) const override;
    std::size_t Count() const noexcept { return rewards_.size(); }

private:
    bool enabled_ = false;
    std::unordered_map<std::string, std::shared_ptr<const SkuBundle>> rewards_;
};

} // namespace Corvella::Tillora
