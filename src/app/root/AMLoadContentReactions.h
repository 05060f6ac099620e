#pragma once

// The root's reactions to the farm loader's loads (AM.OnLoadContentInitiated, AM.OnLoadContentCompleted):
// "loading_started" {asset_name} when a load starts; "loading_done" {asset_name, time} or, for a failed load,
// "loading_failed" {asset_name, trigger = the error's message, time} when it ends, the time in seconds as a number (a
// load of a quarter second is 0.25, not 0). Subscribe feeds them every load of a farm loader.

#include "analytics/IAnalyticsProvider.h"
#include "farm/loading/FarmLoader.h"
#include "framework/core/Event.h"

#include <memory>
#include <vector>

namespace Corvella::App {

struct AMLoadContentReactions {
    static void OnLoadContentInitiated(Analytics::IAnalyticsProvider& eventManager,
                                       const Tillora::LoadFarmInitiatedEventArgs& args);
    static void OnLoadContentCompleted(Analytics::IAnalyticsProvider& eventManager,
                                       const Tillora::LoadFarmCompletedEventArgs& args);
    // Both reactions on the loader's events, until the subscriptions are dropped (none without an event manager).
    [[nodiscard]] static std::vector<EventSubscription>
    Subscribe(Tillora::FarmLoader& loader, std::shared_ptr<Analytics::IAnalyticsProvider> eventManager);
};

} // namespace Corvella::App
