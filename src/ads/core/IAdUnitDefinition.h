#pragma once

#include "ads/core/AdEnums.h"

#include <cstdint>
#include <string>

namespace Corvella::Ads {

// What an ad unit is: its provider, format, mediation id, segment and flags.
class IAdUnitDefinition {
public:
    virtual ~IAdUnitDefinition() = default;

    // The provider's id (the mediation adapter's).
    virtual const std::string& AdProvider() const = 0;
    // The format name ("RewardedVideo", "Banner", ...).
    virtual const std::string& AdUnitName() const = 0;
    // The mediation service's unit id.
    virtual const std::string& AdUnitId() const = 0;
    // 0 for the format's default unit, 1.. for segmented units.
    virtual std::int32_t Segment() const = 0;
    // "Default" or the segment's letter; empty for a segment without a tag.
    virtual const std::string& Tag() const = 0;
    virtual AdUnitFlags Flags() const = 0;
};

} // namespace Corvella::Ads
