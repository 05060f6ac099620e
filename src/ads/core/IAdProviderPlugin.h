#pragma once

#include "ads/core/IAdLoadCallbacks.h"
#include "ads/core/IAdPresentCallbacks.h"

#include <memory>
#include <vector>

namespace Corvella::Ads {

class IAdUnitInfo;

// Observes the whole life of every ad: initialization, loads and presentations.
class IAdProviderPlugin : public IAdLoadCallbacks, public IAdPresentCallbacks {
public:
    // Once, after every unit of the provider is initialized.
    virtual void OnInitialized(const std::vector<std::shared_ptr<IAdUnitInfo>>& adUnits) = 0;
};

} // namespace Corvella::Ads
