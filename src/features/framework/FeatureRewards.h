#pragma once

// What a feature pays of a configured reward: the reward's filtered copy (the SKU catalogue's filters, which take
// out what the player may not get), then the feature's reward modifier, when it has one, applied to that copy (a VIP
// multiplier, a happy hour). A failing filter is logged and the reward's writable copy is paid; a throwing modifier
// is logged and the filtered copy is paid as it was before the modifier ran. `method` names the caller in the log.
// Main thread only.

#include "features/framework/IFeatureRewardModifier.h"

#include "framework/common/Funnel.h"
#include "framework/logging/ILogger.h"
#include "player/skus/SkuBundle.h"

#include <memory>
#include <string>

namespace Corvella::Features {

Tillora::SkuBundle FilteredReward(const Tillora::SkuBundle& reward, Logging::ILogger& logger,
                                  const std::string& method);

Tillora::SkuBundle ModifiedReward(const Tillora::SkuBundle& reward,
                                  const std::shared_ptr<IFeatureRewardModifier>& modifier,
                                  const std::shared_ptr<const Funnel>& funnel, Logging::ILogger& logger,
                                  const std::string& method);

} // namespace Corvella::Features
