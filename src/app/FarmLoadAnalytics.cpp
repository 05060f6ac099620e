#include "app/FarmLoadAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"

#include "framework/core/Exceptions.h"

#include <chrono>

namespace Corvella::Tillora {
namespace {

std::chrono::nanoseconds Seconds(float seconds) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<float>(seconds));
}

} // namespace

std::vector<EventSubscription> SubscribeFarmLoadAnalytics(FarmLoader& loader,
                                                          std::shared_ptr<Analytics::IAnalyticsProvider> analytics) {
    std::vector<EventSubscription> subscriptions;
    if (!analytics) {
        return subscriptions;
    }
    subscriptions.push_back(loader.LoadFarmInitiated.Subscribe([analytics](const LoadFarmInitiatedEventArgs& e) {
        Analytics::AnalyticsEventBuilder(*analytics, "loading_started").AddParameter("asset_name", e.Tag).Send();
    }));
    subscriptions.push_back(loader.LoadFarmCompleted.Subscribe([analytics](const LoadFarmCompletedEventArgs& e) {
        if (e.Error()) {
            Analytics::AnalyticsEventBuilder(*analytics, "loading_failed")
                .AddParameter("asset_name", e.Tag)
                .AddParameter("trigger", ExceptionMessage(e.Error()))
                .AddParameter("time", Seconds(e.LoadTime))
                .Send();
            return;
        }
        Analytics::AnalyticsEventBuilder(*analytics, "loading_done")
            .AddParameter("asset_name", e.Tag)
            .AddParameter("time", Seconds(e.LoadTime))
            .Send();
    }));
    return subscriptions;
}

} // namespace Corvella::Tillora
