// The root's reactions to the farm loader's loads.

#include "app/root/AMLoadContentReactions.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "farm/loading/FarmLoadingTestSupport.h"
#include "framework/core/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::App {
namespace {

using ::testing::ElementsAre;

// Turns the start and the end of a farm load into analytics events, compared here as text. An end
// becomes loading_done or loading_failed depending on whether it carries an exception. The first
// test calls the reactions directly with hand-built arguments; the second lets a real loader raise
// them, and there reports flow only while the subscriptions returned by Subscribe are held.
TEST(AMLoadContentReactions, ALoadsStartAndEndAreReportedWithTheFailuresMessageAndTheTimeInSecondsWithItsFraction) {
    Analytics::RecordingAnalyticsProvider events;
    AMLoadContentReactions::OnLoadContentInitiated(events, Tillora::LoadFarmInitiatedEventArgs(1, "Venice"));
    // This end carries neither a name nor a failure, so it is a loading_done with an empty
    // asset_name.
    AMLoadContentReactions::OnLoadContentCompleted(events, Tillora::LoadFarmCompletedEventArgs(1, nullptr, 1.5f));
    AMLoadContentReactions::OnLoadContentCompleted(
        events, Tillora::LoadFarmCompletedEventArgs(
                    2, "Villa", std::make_exception_ptr(InvalidOperationException("no scene")), 0.25f));
    // 1.5 and 0.25 are exact as floats, so no rounding digits appear in these texts.
    EXPECT_THAT(events.EventTexts(),
                ElementsAre("loading_started(asset_name=Venice)", "loading_done(asset_name=, time=1.5)",
                            "loading_failed(asset_name=Villa, trigger=no scene, time=0.25)"));
}

// A farm loader over the farm loading's test assets.
using AMLoadContentSubscriptionTest = Tillora::Testing::FarmLoaderTest;

TEST_F(AMLoadContentSubscriptionTest, EveryLoadOfTheLoaderIsReportedWhenItStartsAndEndsUntilTheSubscriptionsGo) {
    auto reports = std::make_shared<Analytics::RecordingAnalyticsProvider>();
    // Dropping this result would end the reporting, so it has to be kept while the loads run.
    auto subscriptions = AMLoadContentReactions::Subscribe(*loader, reports);
    auto ok = loader->LoadAndInstantiateFarmAsync("Venice", nullptr, {});
    RunUntil(ok);
    // Plans are keyed by the asset's path, "farm/" plus the name given to the loader. The plan's
    // error text does not reach the report, whose trigger is the loader's own message.
    assets->plans["farm/Villa"].fail = true;
    assets->plans["farm/Villa"].error = "no scene";
    auto failed = loader->LoadAndInstantiateFarmAsync("Villa", nullptr, {});
    RunUntil(failed);
    ASSERT_TRUE(ok.IsCompletedSuccessfully());
    ASSERT_TRUE(failed.IsFaulted());
    // The times are floats, widened to doubles as they go out.
    EXPECT_THAT(
        reports->EventTexts(),
        ElementsAre("loading_started(asset_name=Venice)", "loading_done(asset_name=Venice, time=0.800000011920929)",
                    "loading_started(asset_name=Villa)",
                    "loading_failed(asset_name=Villa, trigger=Failed to load Villa., time=0.4000000059604645)"));

    subscriptions.clear();
    auto again = loader->LoadAndInstantiateFarmAsync("Venice", nullptr, {});
    RunUntil(again);
    // The count stays at the two events from each of the first two loads.
    EXPECT_EQ(reports->EventTexts().size(), 4u) << "nothing reported once the subscriptions went";
    EXPECT_TRUE(AMLoadContentReactions::Subscribe(*loader, nullptr).empty()) << "no event manager, no reports";
}

} // namespace
} // namespace Corvella::App
