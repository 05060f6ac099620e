// The missing-content download of the active farm: the locations it adds, what it tells the player when the
// current location is still absent, the retry count and the background caching of the next farm.

#include "farm/loading/LoadMissingContentController.h"

#include "farm/loading/FarmLoadingTestSupport.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/Messenger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;

// hiddenAt stays at -1 until HideCancelled is called, so a value of 0 or more proves that the
// popup was closed and tells at what real time.
class FakePopup final : public IDownloadMissingContentPopup {
public:
    void Report(float value) override { reports.push_back(value); }
    void HideCancelled() override { hiddenAt = Engine::Time::RealtimeSinceStartup(); }
    std::vector<float> reports;
    double hiddenAt = -1.0;
};

class MissingContentTest : public FarmLoaderTest {
protected:
    MissingContentTest() {
        // Each test gets its own default messenger. It is installed before the controller is
        // built, so whatever subscribes during construction registers here and not on the
        // messenger of an earlier test.
        Messenger::SetDefault(Messenger::Create(loggerFactory->CreateLogger("Messenger")));
        // Third in the list after Venice and Villa; the background caching test depends on this
        // order.
        farms->_farms.push_back(MakeFarm("Tuscany", 2));
        ContentControllerServices contentServices;
        contentServices.FarmDataSet = farms;
        content = std::make_unique<ContentController>(std::move(contentServices));
        background =
            std::make_shared<FarmBackgroundLoader>(backgroundLoader(), FarmBackgroundLoader::GameTimeDelay(host));
        auto s = std::make_shared<MissingContentServices>();
        s->FarmLoader = loader;
        s->BackgroundLoader = background;
        s->Farms = farms;
        s->Content = content.get();
        // Null until LoadVenice has stored a result, so tests that skip it run without an active
        // farm.
        s->ActiveFarm = [this]() -> IFarmController* { return active ? active->Farm() : nullptr; };
        s->ActiveFarmType = [] { return std::string("Venice"); };
        s->Reinitialize = [this](const std::shared_ptr<IFarmLoadResult>& r) {
            calls.push_back("reinitialize " + std::to_string(r->Locations().size()));
        };
        s->UpdateTasksButtonIndicator = [this] { calls.push_back("indicator"); };
        s->Popup = [this]() -> IDownloadMissingContentPopup* { return popupShown ? &popup : nullptr; };
        s->IsReachable = [this] { return reachable; };
        s->ShowLoadFailed = [this](bool r) { calls.push_back(r ? "poor connection" : "no connection"); };
        s->LastTaskGroupForFarm = [this](const std::string&) { return lastGroup; };
        s->CurrentFarm = [] { return std::string("Venice"); };
        s->IsFarmCompleted = [this](const std::string& farm) {
            return std::find(completedFarms.begin(), completedFarms.end(), farm) != completedFarms.end();
        };
        // Records the requested seconds, then waits in a coroutine on host. The task therefore
        // completes only while the test runs frames, and waits shows whether a delay was asked for
        // at all.
        s->RealTimeDelay = [this](float seconds) {
            waits.push_back(seconds);
            TaskCompletionSource<> done;
            host->StartCoroutine([seconds, done]() -> Engine::Routine {
                Engine::WaitForSecondsRealtime wait(seconds);
                co_await wait;
                done.TrySetResult();
            });
            return done.Task();
        };
        s->Analytics = analytics;
        s->Logger = loggerFactory->CreateLogger("MissingContent");
        controller = host->GetGameObject()->AddComponent<LoadMissingContentController>(s);
        Frame();
    }
    ~MissingContentTest() override {
        Messenger::SetDefault(Messenger::Create(loggerFactory->CreateLogger("Messenger")));
    }

    // The same loader serves foreground and background loads, so both show up in the same recorded
    // requests.
    std::shared_ptr<IFarmLoader> backgroundLoader() { return loader; }

    // The first load of Venice, handed to the content controller and the farm.
    void LoadVenice() {
        auto task = loader->LoadAndInstantiateFarmAsync("Venice", nullptr, {});
        RunUntil(task);
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        active = task.Result();
        // The first result is put into the fake farm by hand, which leaves updates at its old
        // value; a later count of 1 then comes from the added locations alone.
        static_cast<FakeFarmController*>(active->Farm())->result = active;
        content->SetLocations(&active->Locations());
    }
    template <typename T> void Run(const Task<T>& task, int limit = 400) {
        for (int i = 0; i < limit && !task.IsCompleted(); ++i)
            Frame();
    }

    std::unique_ptr<ContentController> content;
    std::shared_ptr<FarmBackgroundLoader> background;
    LoadMissingContentController* controller = nullptr;
    std::shared_ptr<IFarmLoadResult> active;
    FakePopup popup;
    bool popupShown = true;
    bool reachable = true;
    std::optional<std::string> lastGroup;
    std::vector<std::string> completedFarms;
    std::vector<std::string> calls;
    std::vector<float> waits;
};

// Both fields are needed: lastGroup answers the controller's question about the current location,
// while currentLocation answers the one the load services ask. The final checks show that progress
// is back at 0 and that a success asks for no delay before the popup closes.
TEST_F(MissingContentTest, AddsTheLocationsUpToTheCurrentOneAndSetsTheFarmUpAgain) {
    LoadVenice();
    lastGroup = "L3";
    currentLocation = "L3";
    EXPECT_FALSE(controller->IsCurrentLocationLoaded());
    auto task = controller->DownloadMissingContentAsync();
    EXPECT_TRUE(controller->IsLoading());
    Run(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(controller->IsCurrentLocationLoaded());
    EXPECT_EQ(content->LocationsBehavioursList().size(), 4u);
    EXPECT_THAT(calls, ElementsAre("reinitialize 4", "indicator"));
    EXPECT_EQ(static_cast<FakeFarmController*>(active->Farm())->updates, 1);
    EXPECT_FALSE(popup.reports.empty());
    EXPECT_GE(popup.hiddenAt, 0.0);
    EXPECT_EQ(controller->LastReportedLocationLoadingProgress(), 0.0f);
    EXPECT_TRUE(waits.empty());
}

// The second call returns a task that is already complete and starts nothing, so the calls list
// holds a single reinitialize from the first request.
TEST_F(MissingContentTest, ASecondRequestWhileOneRunsIsOnlyLogged) {
    LoadVenice();
    lastGroup = "L3";
    currentLocation = "L3";
    auto first = controller->DownloadMissingContentAsync();
    auto second = controller->DownloadMissingContentAsync();
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(Logged(Logging::LogLevel::Warning, "Venice load operation is pending"));
    Run(first);
    EXPECT_TRUE(controller->IsCurrentLocationLoaded());
    EXPECT_THAT(calls, ElementsAre("reinitialize 4", "indicator"));
}

// No location was added, so reinitialize is missing from calls. The popup has to stay for about a
// second in total: waits[0] is the requested delay, and the tolerance of 1e-3 absorbs rounding
// between float seconds and double time.
TEST_F(MissingContentTest, ALoadAddingNothingOnlyUpdatesTheIndicatorAndAFailureKeepsThePopupASecond) {
    LoadVenice();
    lastGroup = "Elsewhere"; // not a location of the farm: never loaded
    auto task = controller->DownloadMissingContentAsync();
    const double start = Engine::Time::RealtimeSinceStartup();
    Run(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_THAT(calls, ElementsAre("indicator", "poor connection"));
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_GT(waits[0], 0.0f);
    EXPECT_GE(popup.hiddenAt - start, 1.0 - 1e-3);
    EXPECT_THAT(analytics->EventNames(), ::testing::Contains("poor_connection"));

    calls.clear();
    reachable = false;
    auto offline = controller->DownloadMissingContentAsync();
    Run(offline);
    EXPECT_THAT(calls, ElementsAre("indicator", "no connection"));
}

// "Decorations" is no location of the farm, yet it counts as loaded. So unlike with "Elsewhere",
// the request ends with the indicator alone and no connection message.
TEST_F(MissingContentTest, DecorationsCountAsLoaded) {
    LoadVenice();
    lastGroup = "Decorations";
    EXPECT_TRUE(controller->IsCurrentLocationLoaded());
    EXPECT_FALSE(content->IsNeedDownloadingLocation());
    auto task = controller->DownloadMissingContentAsync();
    Run(task);
    EXPECT_THAT(calls, ElementsAre("indicator"));
}

// The count is -1 after a reset and rises by one per call that finds the location absent. Counts 0
// to 9 log a delay of 1.75 to the power of the count, so count 2 gives 3.0625 and count 9 gives
// 153.937. Counts 10 and 11 log nothing, which is why twelve calls leave ten delays and a count of
// 11. Finding the location loaded sets -1 again.
TEST_F(MissingContentTest, TenCountedRetriesThenSilenceUntilAReset) {
    LoadVenice();
    lastGroup = "Elsewhere";
    // The load itself counted once already.
    controller->ResetDownloadRetriesCount();
    // Skips what the load has logged, so only the calls below are compared.
    const std::size_t before = logs->Entries().size();
    for (int i = 0; i < 12; ++i)
        controller->OnLoadFarmCompleted(LoadFarmCompletedEventArgs(1, "Venice", nullptr, 0.0f));
    std::vector<std::string> delays;
    const auto entries = logs->Entries();
    for (std::size_t i = before; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // The prefix is 42 characters long, so substr(42) leaves just the number.
        if (e.Message.rfind("Current location was not loaded, retry in ", 0) == 0)
            delays.push_back(e.Message.substr(42));
    }
    EXPECT_THAT(delays, ElementsAre("1", "1.75", "3.0625", "5.35938", "9.37891", "16.4131", "28.7229", "50.2651",
                                    "87.9639", "153.937"));
    EXPECT_EQ(controller->RetriesCount(), 11);
    controller->ResetDownloadRetriesCount();
    controller->OnLoadFarmCompleted(LoadFarmCompletedEventArgs(1, "Venice", nullptr, 0.0f));
    EXPECT_EQ(controller->RetriesCount(), 0);
    lastGroup = "L0";
    controller->OnLoadFarmCompleted(LoadFarmCompletedEventArgs(1, "Venice", nullptr, 0.0f));
    EXPECT_EQ(controller->RetriesCount(), -1);
}

// Venice is current and Villa completed, which leaves Tuscany as the first candidate. A size query
// is taken as the sign that caching has begun. Once Tuscany is completed too, no farm is left and
// no query may appear; the list is cleared in between so that old entries don't count.
TEST_F(MissingContentTest, BackToLobbyCachesTheFirstFarmNeitherCompletedNorCurrent) {
    completedFarms = {"Villa"};
    Messenger::Send(BackToLobbyMessage());
    Frames(5);
    EXPECT_THAT(assets->sizeRequests, ::testing::Contains("farm/Tuscany"));
    EXPECT_THAT(assets->sizeRequests, ::testing::Not(::testing::Contains("farm/Villa")));

    assets->sizeRequests.clear();
    completedFarms = {"Villa", "Tuscany"};
    Messenger::Send(BackToLobbyMessage());
    Frames(5);
    EXPECT_TRUE(assets->sizeRequests.empty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
