// The application's analytics of farm loads.

#include "app/FarmLoadAnalytics.h"

#include "farm/loading/FarmLoadingTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;

TEST_F(FarmLoaderTest, EveryLoadIsReportedWhenItStartsAndEnds) {
    auto reports = std::make_shared<Analytics::RecordingAnalyticsProvider>();
    // Subscribed before the first load, so that its start is reported too.
    const auto subscriptions = SubscribeFarmLoadAnalytics(*loader, reports);
    auto ok = loader->LoadAndInstantiateFarmAsync("Venice", nullptr, {});
    // Venice ends before Villa starts, which keeps the two loads' reports from interleaving.
    RunUntil(ok);
    assets->plans["farm/Villa"].fail = true;
    assets->plans["farm/Villa"].error = "no scene";
    auto failed = loader->LoadAndInstantiateFarmAsync("Villa", nullptr, {});
    RunUntil(failed);
    ASSERT_TRUE(ok.IsCompletedSuccessfully());
    ASSERT_TRUE(failed.IsFaulted());
    // ElementsAre fixes order and count: a start and an end for each load, four in all. The
    // failure's trigger is the loader's "Failed to load Villa.", while the planned "no scene" does
    // not appear in it.
    EXPECT_THAT(reports->EventTexts(),
                ElementsAre("loading_started(asset_name=Venice)", "loading_done(asset_name=Venice, time=0.8)",
                            "loading_started(asset_name=Villa)",
                            "loading_failed(asset_name=Villa, trigger=Failed to load Villa., time=0.4)"));
}

} // namespace
} // namespace Corvella::Tillora::Testing
