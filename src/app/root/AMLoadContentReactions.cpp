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
        return;
    }
    Analytics::AnalyticsEventBuilder(eventManager, "loading_done")
        .AddParameter("asset_name", args.Tag)
        .AddParameter("time", args.LoadTime)
        .Send();
}

} // namespace Corvella::App
