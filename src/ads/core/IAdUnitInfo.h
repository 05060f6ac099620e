#pragma once

#include "ads/core/IAdMetrics.h"
#include "ads/core/IAdUnitDefinition.h"

namespace Corvella::Ads {

// An ad unit as plugins and load requests see it: its definition, metrics and the value of its ad.
class IAdUnitInfo : public IAdUnitDefinition {
public:
    virtual const IAdMetrics& Metrics() const = 0;
    // The revenue of the loaded ad that has not been presented yet; 0 when there is none.
    virtual double Value() const = 0;
};

} // namespace Corvella::Ads
