#pragma once

// What the level plugins use of the live-ops feature framework: per-level feature transactions and campaign
// data.

#include "features/framework/IFeatureCampaign.h"
#include "features/framework/IFeatureTransaction.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

// The feature framework's transactions and campaigns, as the plugins see them.
using IFeatureTransaction = Features::IFeatureTransaction;
using IFeatureTransactionManager = Features::IFeatureTransactionManager;
using IFeatureCampaign = Features::IFeatureCampaign;

// Whether the device can reach the internet.
class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    virtual bool IsInternetReachable() const = 0;
};

} // namespace Corvella::Tillora
