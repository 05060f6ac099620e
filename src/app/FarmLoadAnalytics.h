#pragma once

// The farm loader's loads fed to the root's reactions (AMLoadContentReactions: "loading_started", and
// "loading_done" or "loading_failed"), for every load of the farm loader.

#include "farm/loading/FarmLoader.h"

#include "analytics/IAnalyticsProvider.h"

#include "framework/core/Event.h"

#include <memory>
#include <vector>

namespace Corvella::Tillora {

// The subscriptions end the reports when dropped.
[[nodiscard]] std::vector<EventSubscription>
SubscribeFarmLoadAnalytics(FarmLoader& loader, std::shared_ptr<Analytics::IAnalyticsProvider> analytics);

} // namespace Corvella::Tillora
