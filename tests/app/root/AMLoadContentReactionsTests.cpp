// The root's reactions to the farm loader's loads.

#include "app/root/AMLoadContentReactions.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/core/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::App {
namespace {

using ::testing::ElementsAre;

TEST(AMLoadContentReactions, ALoadsStartAndEndAreReportedWithTheFailuresMessageAndTheTimeInSecondsWithItsFraction) {
    Analytics::RecordingAnalyticsProvider events;
    AMLoadContentReactions::OnLoadContentInitiated(events, Tillora::LoadFarmInitiatedEventArgs(1, "Venice"));
    AMLoadContentReactions::OnLoadContentCompleted(events, Tillora::LoadFarmCompletedEventArgs(1, nullptr, 1.5f));
    AMLoadContentReactions::OnLoadContentCompleted(
        events, Tillora::LoadFarmCompletedEventArgs(
                    2, "Villa", std::make_exception_ptr(InvalidOperationException("no scene")), 0.25f));
    EXPECT_THAT(events.EventTexts(),
                ElementsAre("loading_started(asset_name=Venice)", "loading_done(asset_name=, time=1.5)",
                            "loading_failed(asset_name=Villa, trigger=no scene, time=0.25)"));
}

} // namespace
} // namespace Corvella::App
