#pragma once

// The application's analytics of farm loads: "loading_started" {asset_name}, "loading_done" {asset_name, time}
// and "loading_failed" {asset_name, trigger = the error's message, time}, for every load of the farm loader.

#include "farm/loading/FarmLoader.h"

#include "analytics/IAnalyticsProvider.h"

#include "framework/core/Event.h"

#include <memory>
#include <vector>

namespace Corvella::Tillora {

// The subscriptions end the reports when dropped.
[[nodiscard]] std::vector<EventSubscription> SubscribeFarmLoadAnalytics(FarmLoader& loader,
                                                                      std::shared_ptr<Analytics::IAnalyticsProvider> analytics);

} // namespace Corvella::Tillora
