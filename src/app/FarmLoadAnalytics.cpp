/*
 * Forwards the loader's initiated and completed events to the matching static reactions, one
 * subscription each. Both handlers share ownership of the provider, so it stays alive while they
 * do. Without a provider nothing is subscribed and the returned list is empty.
 */
#include "app/FarmLoadAnalytics.h"

#include "app/root/AMLoadContentReactions.h"

namespace Corvella::Tillora {

std::vector<EventSubscription> SubscribeFarmLoadAnalytics(FarmLoader& loader,
                                                          std::shared_ptr<Analytics::IAnalyticsProvider> analytics) {
    std::vector<EventSubscription> subscriptions;
    if (!analytics) {
        return subscriptions;
    }
    subscriptions.push_back(loader.LoadFarmInitiated.Subscribe([analytics](const LoadFarmInitiatedEventArgs& e) {
        App::AMLoadContentReactions::OnLoadContentInitiated(*analytics, e);
    }));
    subscriptions.push_back(loader.LoadFarmCompleted.Subscribe([analytics](const LoadFarmCompletedEventArgs& e) {
        App::AMLoadContentReactions::OnLoadContentCompleted(*analytics, e);
    }));
    return subscriptions;
}

} // namespace Corvella::Tillora
