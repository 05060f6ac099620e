/*
 * Reports the start and the end of content loads as analytics events. The two reactions are static
 * and keep no state, taking what they need from the event's arguments. Subscribe ties them to a
 * loader, and the subscriptions it returns decide how long they stay tied.
 */
#include "app/root/AMLoadContentReactions.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "framework/core/Exceptions.h"

namespace Corvella::App {

void AMLoadContentReactions::OnLoadContentInitiated(Analytics::IAnalyticsProvider& eventManager,
                                                    const Tillora::LoadFarmInitiatedEventArgs& args) {
    Analytics::AnalyticsEventBuilder(eventManager, "loading_started").AddParameter("asset_name", args.Tag).Send();
}

void AMLoadContentReactions::OnLoadContentCompleted(Analytics::IAnalyticsProvider& eventManager,
                                                    const Tillora::LoadFarmCompletedEventArgs& args) {
    if (args.Error()) {
        Analytics::AnalyticsEventBuilder(eventManager, "loading_failed")
            .AddParameter("asset_name", args.Tag)
            .AddParameter("trigger", ExceptionMessage(args.Error()))
            .AddParameter("time", args.LoadTime)
            .Send();
        // Returning here makes the two outcomes exclusive: a load that ended with an error never
        // also sends "loading_done".
        return;
    }
    Analytics::AnalyticsEventBuilder(eventManager, "loading_done")
        .AddParameter("asset_name", args.Tag)
        .AddParameter("time", args.LoadTime)
        .Send();
}

std::vector<EventSubscription>
AMLoadContentReactions::Subscribe(Tillora::FarmLoader& loader,
                                  std::shared_ptr<Analytics::IAnalyticsProvider> eventManager) {
    std::vector<EventSubscription> subscriptions;
    // Checked before subscribing because the handlers dereference the manager without a test of
    // their own.
    if (!eventManager) {
        return subscriptions;
    }
    // The handler captures the shared pointer by value, so the manager stays alive for as long as
    // the handler does, even if the caller lets go of its own pointer.
    subscriptions.push_back(loader.LoadFarmInitiated.Subscribe(
        [eventManager](const Tillora::LoadFarmInitiatedEventArgs& e) { OnLoadContentInitiated(*eventManager, e); }));
    subscriptions.push_back(loader.LoadFarmCompleted.Subscribe(
        [eventManager](const Tillora::LoadFarmCompletedEventArgs& e) { OnLoadContentCompleted(*eventManager, e); }));
    return subscriptions;
}

} // namespace Corvella::App
