// The start-up sequence from the "App" log, the configuration wait, the first farm's choice and the failed
// farm load, over faked steps, scene and player.

#include "AMTestSupport.h"

#include "backend/http/HttpRequestException.h"
#include "farm/data/FarmData_SO.h"
#include "framework/app/DisposableAction.h"
#include "framework/logging/NullLogger.h"
#include "ui/popups/framework/PopupManager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace Corvella::App::Testing {
namespace {

using ::testing::ElementsAre;

// Each call builds new objects, so a test may change the collection it gets, such as its left-out
// list, without touching another row's data. The second farm list stays empty.
std::shared_ptr<Tillora::FarmDataCollection_SO> FiveFarms() {
    std::vector<Tillora::FarmDataPtr> farms;
    for (int i = 1; i <= 5; ++i) {
        auto farm = std::make_shared<Tillora::FarmData_SO>();
        farm->_farmStringType = "farm" + std::to_string(i);
        farms.push_back(farm);
    }
    return std::make_shared<Tillora::FarmDataCollection_SO>("1", std::move(farms), std::vector<Tillora::FarmDataPtr>{});
}

// One root serves the whole table. Player and farm data are replaced before each row, so the
// answer has to come from what is set at the moment of the call.
TEST_F(AMTest, DefineFarmToLoadFollowsTheVisitedFarms) {
    struct Case {
        const char* name;
        const char* current;
        std::set<std::string> visited;
        std::set<std::string> completed;
        std::set<std::string> watched;
        bool emptyList;
        const char* expected;
    };
    // In the first row "stored" is not a farm of the list, so the last visited one wins, farm3.
    // With farm3 completed and "farm3_NewFarmTutorial" watched the choice moves one on, to farm4.
    // Completed but without the tutorial, it stays at farm3.
    const Case cases[] = {
        {"farms 1 to 3 of 5 visited", "stored", {"farm1", "farm2", "farm3"}, {}, {}, false, "farm3"},
        {"farm 3 completed, its tutorial watched",
         "farm3",
         {"farm1", "farm2", "farm3"},
         {"farm3"},
         {"farm3_NewFarmTutorial"},
         false,
         "farm4"},
        {"farm 3 completed, tutorial not watched",
         "stored",
         {"farm1", "farm2", "farm3"},
         {"farm3"},
         {},
         false,
         "farm3"},
        {"back on farm 2 after visiting farm 3: farm 2", "farm2", {"farm1", "farm2", "farm3"}, {}, {}, false, "farm2"},
        {"the stored farm of the list, not visited yet: that farm",
         "farm4",
         {"farm1", "farm2"},
         {},
         {},
         false,
         "farm4"},
        {"a visited stored farm that is not in the list: the last visited",
         "stored",
         {"stored", "farm1"},
         {},
         {},
         false,
         "farm1"},
        {"a new player: the first farm whatever is stored", "stored", {}, {}, {}, false, "farm1"},
        {"a new player whose stored farm is of the list: the first farm", "farm3", {}, {}, {}, false, "farm1"},
        {"an empty list: the stored farm", "stored", {"farm1"}, {}, {}, true, "stored"},
    };
    CreateRoot();
    for (const auto& c : cases) {
        auto player = std::make_shared<FakeFarmPlayer>();
        player->current = c.current;
        player->visited = c.visited;
        player->completed = c.completed;
        player->watched = c.watched;
        root->SetFarmPlayer(player);
        root->SetFarmsData(c.emptyList ? std::make_shared<Tillora::FarmDataCollection_SO>() : FiveFarms());
        EXPECT_EQ(root->DefineFarmToLoad(), c.expected) << c.name;
    }
    // The last row leaves its empty list and its visited farm1 in place. Clearing the current farm
    // takes away the one source that still answered, so the built-in name has to.
    root->FarmPlayer()->SetCurrentFarm("");
    EXPECT_EQ(root->DefineFarmToLoad(), "Venice") << "no stored farm and no list: the default farm";
}

// Takes the start-up through its waits one at a time: the configuration's build, its fetch, then
// the popup manager. The player has visited nothing, so farm1 is chosen, and the scene offers no
// loader, so the load fails.
TEST_F(AMTest, StartupRunsItsStepsInOrderAndAFailedFarmShowsThePopup) {
    steps->configuration = std::make_shared<FakeConfiguration>();
    auto scene = std::make_shared<PopupOnlyScene>();
    auto player = std::make_shared<FakeFarmPlayer>();
    // Runs inside the faked InitPlayer, so the steps after it find scene, player and farm data on
    // the root.
    steps->onPlayer = [&](AM& am) {
        am.SetFarmScene(scene);
        am.SetFarmPlayer(player);
        am.SetFarmsData(FiveFarms());
        // The user id and the language come back as uid=u1 and lang=en in the configuration query
        // checked below.
        am.SetPlayerHooks({.UserId = [] { return std::string("u1"); },
                           .LanguageCode = [] { return std::string("en"); },
                           .IsChanged = {},
                           .SaveLocal = {},
                           .SetLastRunEnd = {}});
    };
    CreateRoot();
    Step();
    steps->configuration->build.TrySetResult();
    Step();
    steps->configuration->fetch.TrySetResult();
    Step();
    EXPECT_EQ(scene->popupsShown, 0) << "the failure waits for the scene";
    // HasPopupManager reads this flag each time it is asked, so setting it acts as a popup manager
    // that appears while the start-up is waiting for one.
    scene->popups = true;
    Steps(10);
    EXPECT_EQ(scene->popupsShown, 1);
    EXPECT_EQ(scene->activeFarm, "") << "no switch controller: nothing set on it";
    EXPECT_EQ(player->current, "farm1") << "the chosen farm stays the player's current farm";
    // The first two entries are written at wake-up, before any frame. The whole journal is
    // compared, so a step that is missing, repeated or out of place fails the test. Steps without
    // a fake, such as InitSegments, are covered by the log check further down.
    const std::vector<std::string> order = {"CreateApplicationServices",
                                            "RegisterAssetServices",
                                            "InitPlayer",
                                            "InitSettingsAsync",
                                            "CreateConfiguration content.zip?uid=u1&lang=en&v=1.0.0&p=LinuxPlayer",
                                            "InitServicesAsync",
                                            "InitFeaturesAsync",
                                            "InitPresentation",
                                            "InitPlacements",
                                            "InitNotifications",
                                            "RefreshCustomerSupport"};
    EXPECT_EQ(steps->journal, order);
    // The steps' names in the order they ran (the log holds other lines between them).
    const std::vector<std::string> named = {"WaitForConfigurationAsync",
                                            "InitServicesAsync",
                                            "InitFeaturesAsync",
                                            "InitPresentationAsync",
                                            "InitSegments",
                                            "InitPlacements",
                                            "InitNotifications",
                                            "InitConnectionStatus",
                                            "LoadFarmAsync",
                                            "Services initialized",
                                            "Features initialized",
                                            "Presentation tools initialized",
                                            "Farm loaded",
                                            "InitAnrSuperviser",
                                            "RefreshCustomerSupport"};
    std::vector<std::string> ran;
    for (const std::string& line : DebugLines()) {
        // Whole messages are compared and repeats are kept, so a listed step that logged twice
        // would make the two lists differ.
        if (std::find(named.begin(), named.end(), line) != named.end()) {
            ran.push_back(line);
        }
    }
    EXPECT_EQ(ran, named);
    EXPECT_TRUE(root->IsInitialized());
    EXPECT_EQ(scene->hidden, 1) << "loading completed once the popup manager exists";
    EXPECT_EQ(scene->appLoaded, 1);
    EXPECT_EQ(steps->configuration->clears, 1);
}

// A stored farm whose file the farm data left out (damaged) stays the player's farm: its load fails and offers
// the content download instead of moving the player to a farm they never chose.
TEST_F(AMTest, AStoredFarmLeftOutOfTheFarmDataStaysTheFarmToLoad) {
    // FiveFarms begins at farm1, so farm0 is never in the list and keeping it depends on the
    // left-out entry.
    const std::set<std::string> visited{"farm0", "farm1", "farm2"};
    // The first and third rows have the same player and differ in leftOut: named as left out,
    // farm0 stays the answer; otherwise the last visited farm of the list is taken, farm2.
    const struct {
        const char* name;
        const char* current;
        std::set<std::string> visited;
        bool leftOut;
        const char* expected;
    } cases[] = {
        {"the stored farm left out", "farm0", visited, true, "farm0"},
        {"the only visited farm left out: no new player", "farm0", {"farm0"}, true, "farm0"},
        {"the stored farm gone, nothing left out: the last visited", "farm0", visited, false, "farm2"},
        {"a listed stored farm, another left out", "farm1", visited, true, "farm1"},
        {"a new player, a farm left out", "", {}, true, "farm1"},
    };
    CreateRoot();
    for (const auto& c : cases) {
        auto player = std::make_shared<FakeFarmPlayer>();
        player->current = c.current;
        player->visited = c.visited;
        root->SetFarmPlayer(player);
        auto farms = FiveFarms();
        if (c.leftOut) {
            // The entry is a file path below the farm's folder while the player holds the bare id
            // farm0, so the root has to match one to the other.
            farms->_leftOutFarms = {"farm0/farm.json"};
        }
        root->SetFarmsData(farms);
        EXPECT_EQ(root->DefineFarmToLoad(), c.expected) << c.name;
    }
}

// A failed first farm whose scene and popup manager never come (the screens could not be built) does not hold the
// start-up for good: at the start-up's time-out the failure is reported, the start-up ends and its
// loading-completed steps do not wait for a popup manager either.
TEST_F(AMTest, AFailedFarmWithoutAnySceneEndsTheStartUpAtItsTimeOutAndReportsIt) {
    steps->configuration = std::make_shared<FakeConfiguration>();
    auto scene = std::make_shared<PopupOnlyScene>();
    steps->onPlayer = [&](AM& am) {
        am.SetFarmScene(scene);
        am.SetFarmPlayer(std::make_shared<FakeFarmPlayer>());
        am.SetFarmsData(FiveFarms());
    };
    CreateRoot();
    Step();
    // Build and fetch are both finished before the next frame, so the time that follows is spent
    // on the failed farm and not on the configuration.
    steps->configuration->build.TrySetResult();
    steps->configuration->fetch.TrySetResult();
    // 250 frames of 0.1 s are 25 s, and the 60 frames further down bring it to 31 s. The time-out
    // has to fall between them, so changing its length may mean changing these counts.
    Steps(250);
    EXPECT_TRUE(scene->failures.empty()) << "25 s: still within the start-up's time";
    EXPECT_FALSE(root->IsInitialized());
    Steps(60);
    ASSERT_EQ(scene->failures.size(), 1u);
    EXPECT_THAT(scene->failures[0], ::testing::HasSubstr("farm1"));
    EXPECT_TRUE(root->IsInitialized()) << "the start-up ended";
    Steps(10);
    EXPECT_EQ(scene->popupsShown, 0);
    EXPECT_EQ(scene->appLoaded, 0) << "no lobby to tell of";
    EXPECT_EQ(scene->failures.size(), 1u);
}

// The build takes 25 frames of 0.1 s, longer than the two seconds allowed. When it ends there is
// no time left for the fetch, which stays open throughout the test.
TEST_F(AMTest, ConfigurationWaitEndsAtOnceAfterTwoSecondsAndALateFetchStillApplies) {
    steps->configuration = std::make_shared<FakeConfiguration>();
    auto events = std::make_shared<Analytics::RecordingAnalyticsProvider>();
    steps->onPlayer = [&](AM& am) { am.SetEventManager(events); };
    CreateRoot();
    Step();
    Steps(25, 0.1f); // the build takes 2.5 s
    steps->configuration->build.TrySetResult();
    Steps(5);
    EXPECT_THAT(DebugLines(), ::testing::Contains("Farm loaded")) << "no wait for the fetch";
    // The late result arrives through the Changed event while the fetch task itself is still open.
    // The root has to apply it with one ConfigureAsync call and report it, although the start-up
    // has moved on.
    steps->configuration->changed.Raise(
        AMConfigurationChange{.ETag = "e1", .Source = "Remote", .WaitTimeSeconds = 3.5, .RequestResult = "OK"});
    EXPECT_EQ(steps->configuration->configures, 1);
    ASSERT_THAT(events->EventNames(), ::testing::Contains("config_fetched"));
}

// The two seconds count from the beginning of the build, not from its end. Half a second of build
// and ten frames make 1.5 s, still inside the limit; ten more frames make 2.5 s, past it.
TEST_F(AMTest, AFetchStillRunningTwoSecondsAfterTheBuildBeganNoLongerHoldsTheStartUp) {
    steps->configuration = std::make_shared<FakeConfiguration>();
    CreateRoot();
    Step();
    Steps(5, 0.1f); // the build takes half a second
    steps->configuration->build.TrySetResult();
    Steps(10, 0.1f);
    EXPECT_THAT(DebugLines(), ::testing::Not(::testing::Contains("InitServicesAsync"))) << "1.5 s: still waiting";
    Steps(10, 0.1f);
    EXPECT_THAT(DebugLines(), ::testing::Contains("InitServicesAsync")) << "2 s after the build began";
    // Giving up the wait must not show as a logged cancellation. This log is the one inherited
    // from the engine fixture, not the recorder in steps->log.
    EXPECT_FALSE(log->Contains(Engine::LogType::Exception, "cancel"));
}

TEST_F(AMTest, AnHttpErrorInsideTheWaitIsSilent) {
    steps->configuration = std::make_shared<FakeConfiguration>();
    CreateRoot();
    Step();
    steps->configuration->build.TrySetResult();
    Step();
    EXPECT_THAT(DebugLines(), ::testing::Not(::testing::Contains("InitServicesAsync"))) << "waiting for the fetch";
    // The exception is stored in the task instead of being thrown here, so it comes out where the
    // root awaits the fetch.
    steps->configuration->fetch.TrySetException(std::make_exception_ptr(Http::HttpRequestException("refused")));
    Step();
    EXPECT_THAT(DebugLines(), ::testing::Contains("InitServicesAsync"));
    EXPECT_FALSE(log->Contains(Engine::LogType::Exception, "refused"));
    EXPECT_FALSE(log->Contains(Engine::LogType::Error, "refused"));
}

// The scene's own popups flag stays false to the end, so the manager registered with the root has
// to end both waits. No farm player is set either.
TEST_F(AMTest, TheFarmSceneWaitAndTheLoadingCompletedStepEndOnTheRegisteredPopupManager) {
    steps->configuration = std::make_shared<FakeConfiguration>();
    auto scene = std::make_shared<PopupOnlyScene>();
    steps->onPlayer = [&](AM& am) {
        am.SetFarmScene(scene);
        am.SetFarmsData(FiveFarms());
    };
    CreateRoot();
    Step();
    steps->configuration->build.TrySetResult();
    steps->configuration->fetch.TrySetResult();
    Steps(5);
    EXPECT_EQ(scene->popupsShown, 0) << "neither the scene nor the root has a popup manager yet";

    // Registered only after the check that nothing has been shown; a manager present from the
    // first frame would leave no wait to observe.
    auto* manager = Engine::GameObject::Create("Popups")->AddComponent<Popups::PopupManager>();
    AM::Register(manager);
    EXPECT_EQ(AM::PopupManager(), manager);
    Steps(10);
    EXPECT_EQ(scene->popupsShown, 1);
    EXPECT_EQ(scene->hidden, 1);
    EXPECT_EQ(scene->appLoaded, 1);
}

TEST_F(AMTest, ThePlacementStepWiresTheRootsPlacementsOnceAndTheRootLetsGoOfItsReactionsWhenDisposed) {
    steps->configuration = std::make_shared<FakeConfiguration>();
    auto scene = std::make_shared<PopupOnlyScene>();
    scene->popups = true;
    auto placements = std::make_shared<Tillora::PlacementCollection>(
        Logging::NullLoggerFactory::Instance()->CreateLogger("Placements"));
    auto events = std::make_shared<Analytics::RecordingAnalyticsProvider>();
    // Serves as a lifetime probe, and its value is never read. The weak pointer tells when the
    // last owner has let go of it.
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> capturedWatch = captured;
    std::vector<std::string> registered;
    int feedsDisposed = 0;
    steps->onPlayer = [&](AM& am) {
        am.SetFarmScene(scene);
        am.SetFarmsData(FiveFarms());
        am.SetPlacements(placements);
        am.SetEventManager(events);
    };
    // The outer lambda captures by reference on purpose: a copy of the probe in here would live on
    // in the steps, and it would not expire with the root.
    steps->onPlacements = [&](AM& am) {
        // Unset inputs are the root's own; a second wiring is refused quietly.
        for (int call = 0; call < 2; ++call) {
            am.InitPlacements({.Placements = nullptr,
                               .EventManager = nullptr,
                               .Clock = nullptr,
                               .SubscribeOutOfCoins = nullptr,
                               .ShowLowDiskSpacePopup = nullptr,
                               .RegisterMessages = nullptr,
                               .RegisterMessageHandlers = nullptr},
                              [&, captured, call](AMPlacements& wiring) {
                                  wiring.SetRegistration("GoToNextFarmAction", [&, captured, call](auto& p) {
                                      EXPECT_EQ(&p, placements.get());
                                      registered.push_back("GoToNextFarmAction " + std::to_string(call));
                                  });
                                  wiring.SetRegistration("GdprAction", [&, captured, call](auto&) {
                                      registered.push_back("GdprAction " + std::to_string(call));
                                  });
                              });
        }
        am.HoldReaction(captured, {std::make_shared<DisposableAction>([&] { ++feedsDisposed; })});
    };
    CreateRoot();
    Step();
    steps->configuration->build.TrySetResult();
    steps->configuration->fetch.TrySetResult();
    Steps(3);
    // With the test's own reference gone, the probe lives on through the copies handed to the root
    // and its wiring.
    captured.reset();

    // GdprAction comes first although it was set second, so the order is the wiring's own and not
    // that of the SetRegistration calls. No entry ends in 1, as the second wiring was refused.
    EXPECT_THAT(registered, ElementsAre("GdprAction 0", "GoToNextFarmAction 0"));
    ASSERT_TRUE(root->PlacementsWiring());
    // Both the collection and the event manager were passed as null, so an event reaching this
    // provider shows that the wiring took them from the root.
    placements->Invoke("OutOfDiskSpace");
    EXPECT_THAT(events->EventNames(), ::testing::Contains("memory_error")) << "the root's event manager";
    EXPECT_FALSE(capturedWatch.expired()) << "a reaction lives as long as the root";

    root->Dispose();
    EXPECT_EQ(feedsDisposed, 1);
    EXPECT_TRUE(capturedWatch.expired());
    EXPECT_FALSE(root->PlacementsWiring());
    placements->Dispose();
}

} // namespace
} // namespace Corvella::App::Testing
