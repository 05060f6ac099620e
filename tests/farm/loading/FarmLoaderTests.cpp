// The farm loader: one load at a time with its events, the errors it hands out, the cache download of a
// farm's content and the preload on the large-content queue.

#include "farm/loading/FarmLoadAction.h"
#include "farm/loading/FarmLoader.h"

#include "farm/loading/FarmLoadingTestSupport.h"

#include "framework/app/AsyncActionQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(FarmLoaderTest, OneLoadAtATimeWithOneEventPair) {
    auto first = loader->LoadAndInstantiateFarmAsync("Venice", progress, {});
    // Refused because the first load is still running. The refusal comes as a faulted task and not
    // as a throw, so a caller sees it only on looking at the task.
    auto second = loader->LoadAndInstantiateFarmAsync("Villa", nullptr, {});
    ASSERT_TRUE(second.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(second.Exception()), InvalidOperationException);
    EXPECT_TRUE(loader->IsBusy());
    RunUntil(first);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    // The refused call leaves no trace here: it raises no event and, as the later numbers show,
    // uses up no load number.
    EXPECT_THAT(events, ElementsAre("start 1 Venice", "end 1 Venice result"));
    EXPECT_TRUE(busyInHandler);
    EXPECT_FALSE(loader->IsBusy());
    EXPECT_EQ(loader->LastLoadResult(), first.Result());
    EXPECT_FALSE(loader->LastLoadResult()->IsIncomplete());
    EXPECT_TRUE(Logged(Logging::LogLevel::Information, "[FarmLoader] Loading Venice (0/4 locations, 0 tutorials)"));
    EXPECT_TRUE(Logged(Logging::LogLevel::Information, "2 of 4 locations instantiated"));

    // The next load gets the next number, and a missing-content load completes the same farm.
    assets->plans["loc/L1"].fail = true;
    // The failing plan is set for the key of L1, which is mandatory. The load therefore still
    // succeeds, but its result is incomplete.
    auto villa = loader->LoadAndInstantiateFarmAsync("Villa", nullptr, {});
    RunUntil(villa);
    ASSERT_TRUE(villa.IsCompletedSuccessfully());
    EXPECT_TRUE(loader->LastLoadResult()->IsIncomplete());
    currentLocation = "L1";
    // Index 1 plus two reaches index 3, so L2 and L3 join the two locations taken over from the
    // first result. The failing plan for L1 is still in place but doesn't matter, as L1 is already
    // there.
    auto more = loader->LoadAndInstantiateMissingContentAsync(first.Result(), nullptr, {});
    RunUntil(more);
    ASSERT_TRUE(more.IsCompletedSuccessfully());
    EXPECT_EQ(more.Result()->FarmGo(), first.Result()->FarmGo());
    EXPECT_EQ(more.Result()->Locations().size(), 4u);
    // Venice was load 1 and Villa load 2; completing Venice counts as a load of its own and gets
    // number 3.
    EXPECT_EQ(events.back(), "end 3 Venice result");
}

TEST_F(FarmLoaderTest, UnknownFarmsAreRefusedByTheCallItself) {
    // An empty id, one that differs only in case and an unknown one are treated alike: ids are
    // matched exactly.
    for (const std::string id : {"", "venice", "Atlantis"}) {
        try {
            (void)loader->LoadAndInstantiateFarmAsync(id, nullptr, {});
            // Reached only when the call didn't throw. It records the failure and lets the other
            // ids be tried.
            ADD_FAILURE() << id;
        } catch (const ArgumentException& error) {
            EXPECT_THAT(error.Message(), ::testing::StartsWith("Invalid farm identifier."));
            EXPECT_EQ(error.ParamName(), "farmId");
        }
        // The download and the preload refuse with a different exception type than the load above.
        // These too throw from the call itself, so there is no task to look at.
        EXPECT_THROW((void)loader->LoadContentAsync(id, progress, {}), InvalidOperationException);
        EXPECT_THROW(loader->PreloadFarm(id, {}), InvalidOperationException);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(FarmLoaderTest, FarmFailureReachesTheCallerAsLoadFarmException) {
    assets->plans["farm/Villa"].fail = true;
    assets->plans["farm/Villa"].error = "no scene";
    auto task = loader->LoadAndInstantiateFarmAsync("Villa", nullptr, {});
    RunUntil(task);
    ASSERT_TRUE(task.IsFaulted());
    try {
        std::rethrow_exception(task.Exception());
    } catch (const LoadFarmException& error) {
        EXPECT_EQ(error.Message(), "Failed to load Villa.");
        // The asset's own error is kept as the inner exception; the outer message names only the
        // farm.
        EXPECT_EQ(ExceptionMessage(error.InnerException()), "no scene");
    }
    // A failed load raises its end event too, so a listener that reacted to the start is always
    // told of this end.
    EXPECT_THAT(events, ElementsAre("start 1 Villa", "end 1 Villa error"));
    EXPECT_FALSE(loader->IsBusy());
    EXPECT_TRUE(Logged(Logging::LogLevel::Error, "[FarmLoader] Failed to load Villa after"));
}

TEST(LoadFarmExceptionText, NamesTheFarmAndTheReason) {
    // Without a reason the message closes with a full stop; a reason is appended as given, with
    // none added. Wrapping an exception leaves the message in its plain form.
    EXPECT_EQ(LoadFarmException("Venice").Message(), "Failed to load Venice.");
    EXPECT_EQ(LoadFarmException("Venice", "prefab is NULL").Message(), "Failed to load Venice because prefab is NULL");
    const LoadFarmException wrapped("Venice", std::make_exception_ptr(InvalidOperationException("x")));
    EXPECT_EQ(wrapped.Message(), "Failed to load Venice.");
    EXPECT_NE(wrapped.InnerException(), nullptr);
    EXPECT_EQ(wrapped.FarmId, "Venice");
}

TEST_F(FarmLoaderTest, ContentDownloadTakesTheFarmAndTheFirstTwoLocationsNotCached) {
    struct Case {
        const char* name;
        std::vector<std::string> cached;
        std::vector<std::string> downloaded;
    };
    // Cached locations are skipped and don't use up the two places: with L0 cached, L1 and L2 are
    // taken.
    const std::vector<Case> cases = {
        {"nothing cached", {}, {"farm/Venice", "loc/L0", "loc/L1"}},
        {"all cached", {"farm/Venice", "loc/L0", "loc/L1", "loc/L2", "loc/L3"}, {}},
        {"first location cached", {"loc/L0"}, {"farm/Venice", "loc/L1", "loc/L2"}},
    };
    for (const auto& c : cases) {
        // The asset system and the progress list are shared by the cases, so each starts with both
        // emptied.
        assets->cached.clear();
        assets->downloads.clear();
        progress->values.clear();
        for (const auto& key : c.cached)
            assets->cached[key] = true;
        auto task = loader->LoadContentAsync("Venice", progress, {});
        RunUntil(task);
        ASSERT_TRUE(task.IsCompletedSuccessfully()) << c.name;
        EXPECT_EQ(assets->downloads, c.downloaded) << c.name;
        // Holds for the fully cached farm as well: with nothing to download, progress is still
        // reported and ends at one.
        ASSERT_FALSE(progress->values.empty()) << c.name;
        EXPECT_EQ(progress->values.back(), 1.0f) << c.name;
    }
}

// A content load asked while its host is switched off cannot run there: it ends at once, as one with no host.
TEST_F(FarmLoaderTest, AContentLoadOnASwitchedOffHostEndsAtOnce) {
    host->GetGameObject()->SetActive(false);
    auto task = loader->LoadContentAsync("Venice", progress, {});
    // Checked without running a frame, so the task must already be faulted when the call returns.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(task.Exception()), ObjectDisposedException);
    EXPECT_TRUE(assets->downloads.empty());
}

TEST_F(FarmLoaderTest, FailedContentDownloadsFailTogetherAndACancelledOneEndsCancelled) {
    // The "download:" key plans the cache download apart from the load of the same asset, which
    // would use the bare key.
    assets->plans["download:loc/L1"].fail = true;
    assets->plans["download:loc/L1"].error = "offline";
    auto task = loader->LoadContentAsync("Venice", progress, {});
    RunUntil(task);
    ASSERT_TRUE(task.IsFaulted());
    try {
        std::rethrow_exception(task.Exception());
    } catch (const AggregateException& error) {
        // Three downloads were started, but only the one that failed is in the list.
        ASSERT_EQ(error.InnerExceptions().size(), 1u);
        EXPECT_EQ(ExceptionMessage(error.InnerExceptions()[0]), "offline");
    }
    // The release of the finished downloads is checked after two frames. Each handle is to be
    // given back once, also when the download as a whole has failed.
    Frames(2);
    EXPECT_EQ(std::count(assets->released.begin(), assets->released.end(), "farm/Venice"), 1);

    CancellationTokenSource cancel;
    // Fifty frames, so the cancellation after ten finds the download still running.
    assets->plans["download:farm/Villa"].frames = 50;
    auto cancelled = loader->LoadContentAsync("Villa", progress, cancel.Token());
    Frames(10);
    cancel.Cancel();
    RunUntil(cancelled);
    // Ends cancelled and not faulted, so a caller can tell a wish to stop from a failed download.
    EXPECT_TRUE(cancelled.IsCanceled());
}

class FarmPreloadTest : public FarmLoaderTest {
protected:
    FarmPreloadTest() {
        queue = AsyncActionQueue::Create(loggerFactory->CreateLogger("Queue"), "LargeContent", 1, 100, nullptr);
        // Preloads go to this shared queue, so it has to be set before a test asks for one.
        AsyncActionQueue::SetLargeContentQueue(queue);
    }
    ~FarmPreloadTest() override {
        // The shared pointer is cleared before the queue is disposed, so that nothing can reach a
        // disposed queue through it, in this test or a later one.
        AsyncActionQueue::SetLargeContentQueue(nullptr);
        queue->Dispose();
    }
    std::shared_ptr<AsyncActionQueue> queue;
};

TEST_F(FarmPreloadTest, OneWaitingPreloadPerFarm) {
    loader->PreloadFarm("Venice", {});
    loader->PreloadFarm("Venice", {});
    loader->PreloadFarm("Villa", {});
    // No frame has run, so the requests are still waiting. Venice was asked for twice but waits
    // once, which with Villa makes two.
    EXPECT_EQ(queue->WaitingCount(), 2u);
}

// Lists the action's downloads in order as name and key, for example "L0=loc/L0", so one
// comparison covers both.
std::vector<std::string> DownloadKeys(const FarmLoadAction& action) {
    std::vector<std::string> keys;
    for (const auto& download : action)
        keys.push_back(download->AssetNameOrKey() + "=" + download->Key());
    return keys;
}

TEST(FarmLoadActionList, FarmAssetThenAtMostTheAskedLocations) {
    auto farm = MakeFarm("Venice", 4);
    // The farm holds its locations as pointers to const data, hence the cast. L1 loses its asset
    // and so has nothing to download.
    std::const_pointer_cast<LocationData_SO>(farm->_locationsDataList[1])->_locationAsset = Engine::AssetReference();
    // L1 is passed over without using up one of the two places, so L2 takes it.
    EXPECT_THAT(DownloadKeys(FarmLoadAction(*farm, 2)), ElementsAre("Venice=farm/Venice", "L0=loc/L0", "L2=loc/L2"));
    // A count below zero asks for no locations and leaves the farm's own asset.
    EXPECT_THAT(DownloadKeys(FarmLoadAction(*farm, -1)), ElementsAre("Venice=farm/Venice"));
    // Asking for more than there are is fine: the farm and the three locations that have an asset
    // make four.
    EXPECT_EQ(FarmLoadAction(*farm, 10).size(), 4u);
    EXPECT_EQ(FarmLoadAction(*farm, 2).ToString(), "FarmLoadAction(Venice)");
    farm->_farmAsset = Engine::AssetReference();
    // Without a farm asset the list is empty altogether; the locations aren't downloaded on their
    // own.
    EXPECT_EQ(FarmLoadAction(*farm, 2).size(), 0u);
}

} // namespace
} // namespace Corvella::Tillora::Testing
