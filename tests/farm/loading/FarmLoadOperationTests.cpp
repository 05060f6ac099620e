// One farm load over an asset system stepped per frame: which locations load and in which variant, how many
// at once, one start and one object per frame, failures, the time-out, the completion of a loaded farm, and
// progress.

#include "farm/loading/FarmLoadingTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Turns a location list into its asset keys. A null entry becomes "none" and keeps its place, so a
// gap shows up as a difference at that position.
std::vector<std::string> Keys(const std::vector<LocationDataPtr>& list) {
    std::vector<std::string> keys;
    for (const auto& entry : list)
        keys.push_back(entry ? entry->LocationAsset().RuntimeKey() : "none");
    return keys;
}

TEST(FarmLoadOperationRules, ConcurrentLoadsAreProcessorsLessThreeAndAtLeastFour) {
    // Processors less three, but never under four: 8 gives 5 and 12 gives 9, while 7 gives exactly
    // 4 and 1 would give -2 and is raised to 4.
    const std::vector<std::pair<int, int>> cases = {{1, 4}, {4, 4}, {7, 4}, {8, 5}, {12, 9}};
    for (const auto& [processors, batch] : cases) {
        EXPECT_EQ(FarmLoadOperation::BatchSize(processors), batch) << processors;
    }
}

TEST(FarmLoadOperationRules, MandatoryRangeEndsPastTheCurrentLocation) {
    struct Case {
        int locations;
        std::string current;
        int after;
        int last;
    };
    // The last index is that of the current location plus the count after it, held to the end of
    // the list: L5 + 2 is 7, and L19 + 1 stays at 19. An empty or unknown current location gives
    // index 1 whatever the count, or 0 when the farm has one location. An empty farm gives -1, an
    // empty range.
    const std::vector<Case> cases = {
        {20, "L5", 1, 6},      {20, "L5", 2, 7}, {20, "L19", 1, 19}, {20, "", 1, 1},
        {20, "Nowhere", 2, 1}, {1, "", 1, 0},    {1, "L0", 2, 0},    {0, "", 1, -1},
    };
    for (const auto& c : cases) {
        const auto farm = MakeFarm("F", c.locations);
        EXPECT_EQ(FarmLoadOperation::MaxMandatoryLocationIndex(farm->LocationsDataList(), c.current, c.after), c.last)
            << c.locations << " " << c.current << " +" << c.after;
    }
}

TEST(FarmLoadOperationRules, PassedLocationsComeDegradedWithTheNormalOnesAsFallback) {
    struct Case {
        const char* name;
        int degraded;
        std::vector<int> missing;
        bool degradedMode;
        bool completed;
        std::string current;
        std::vector<std::string> load;
        std::vector<std::string> fallback;
    };
    const std::vector<std::string> normal = {"loc/L0", "loc/L1", "loc/L2", "loc/L3", "loc/L4", "loc/L5"};
    const std::vector<std::string> allDegraded = {"locd/L0", "locd/L1", "locd/L2", "locd/L3", "locd/L4", "locd/L5"};
    // In the first case entries 0, 1 and 3 lie before the current one and come degraded; 2 has no
    // degraded entry and comes normal, as do the current one and those after it. A completed farm
    // counts as passed throughout. In degraded mode the fallback is degraded too, but only when
    // the degraded list covers the whole farm: with 3 of 6 entries the gaps and the fallback are
    // normal.
    const std::vector<Case> cases = {
        {"current at 4, entry 2 missing",
         6,
         {2},
         false,
         false,
         "L4",
         {"locd/L0", "locd/L1", "loc/L2", "locd/L3", "loc/L4", "loc/L5"},
         normal},
        {"no current location", 6, {}, false, false, "", normal, normal},
        {"short degraded list",
         2,
         {},
         false,
         false,
         "L4",
         {"locd/L0", "locd/L1", "loc/L2", "loc/L3", "loc/L4", "loc/L5"},
         normal},
        {"completed farm", 6, {}, false, true, "L4", allDegraded, normal},
        {"degraded mode", 6, {}, true, false, "L1", allDegraded, allDegraded},
        {"degraded mode, incomplete list",
         3,
         {},
         true,
         false,
         "L4",
         {"locd/L0", "locd/L1", "locd/L2", "loc/L3", "loc/L4", "loc/L5"},
         normal},
    };
    for (const auto& c : cases) {
        const auto farm = MakeFarm("F", 6, c.degraded, c.missing);
        const auto lists = FarmLoadOperation::SelectLocationLists(*farm, c.degradedMode, c.completed, c.current);
        // Compared position by position, so an entry that moves fails as well as one of the wrong
        // variant.
        EXPECT_THAT(Keys(lists.load), ElementsAreArray(c.load)) << c.name;
        EXPECT_THAT(Keys(lists.fallback), ElementsAreArray(c.fallback)) << c.name;
    }
}

class FarmLoadOperationTest : public FarmLoadingTest {};

TEST_F(FarmLoadOperationTest, FirstLoadBringsTheFarmTasksAndLocationsUpToOnePastTheCurrent) {
    // L5 has index 5 and a first load goes one further, so indexes 0 to 6 are expected: seven of
    // the twenty locations.
    currentLocation = "L5";
    const auto op = StartLoad(MakeFarm("Venice", 20));
    RunUntilDone(op);
    ASSERT_TRUE(op->Completion().IsCompletedSuccessfully());
    const auto& result = *op->Completion().Result();
    // The operation is its own result, so whoever keeps the result keeps the operation alive with
    // it.
    EXPECT_EQ(&result, op.get());
    EXPECT_THAT(LocationIds(result), ElementsAre("L0", "L1", "L2", "L3", "L4", "L5", "L6"));
    EXPECT_FALSE(result.IsIncomplete());
    ASSERT_NE(result.FarmGo(), nullptr);
    EXPECT_EQ(result.FarmGo()->Parent(), farmRoot.Get());
    ASSERT_NE(result.Farm(), nullptr);
    EXPECT_NE(result.TaskData(), nullptr);
    EXPECT_NE(result.Tasks(), nullptr);
    EXPECT_NE(result.Tutorials(), nullptr);
    // Each loaded location must hang under the farm's own parent for locations, carry the data
    // entry it was loaded for, and have had its component reset exactly once.
    for (const auto& location : result.Locations()) {
        auto* scene = dynamic_cast<SceneLocation*>(location.get());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GameObject()->Parent(), result.Farm()->LocationsParent());
        EXPECT_EQ(location->LocationData()->LocationId(), location->Id());
        EXPECT_EQ(dynamic_cast<FakeLocationComponent*>(scene->Target())->resets, 1);
    }
    EXPECT_TRUE(Logged(Logging::LogLevel::Information, "[FarmLoader] Loading location Venice/L3 (Location 3)"));
}

TEST_F(FarmLoadOperationTest, OneLocationStartsPerFrameAndOneObjectIsMadePerFrame) {
    // Every location ends in the same frame: their objects still come one frame apart.
    for (int i = 0; i < 4; ++i)
        assets->plans["loc/L" + std::to_string(i)].frames = 12 - i;
    // Index 2 plus one reaches index 3, so all four locations of the farm are loaded.
    currentLocation = "L2";
    // Location i starts i frames after the first and runs for 12 - i frames. L0 thus ends 12
    // frames after the first start, and L3 at 3 + 9 = 12 as well.
    const auto op = StartLoad(MakeFarm("F", 4));
    RunUntilDone(op);
    ASSERT_TRUE(op->Completion().IsCompletedSuccessfully());
    // A request is noted as the key, an at sign and the frame, which is what the parsing below
    // relies on.
    const auto starts = assets->Requests("loc/");
    ASSERT_EQ(starts.size(), 4u);
    std::vector<int> startFrames, madeFrames;
    for (const auto& s : starts)
        startFrames.push_back(std::stoi(s.substr(s.find('@') + 1)));
    for (const auto& j : *journal)
        madeFrames.push_back(std::stoi(j.substr(j.find('@') + 1)));
    ASSERT_EQ(madeFrames.size(), 4u);
    // Only the distance between neighbours is checked, so the frame in which the load begins
    // doesn't matter.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(startFrames[i], startFrames[i - 1] + 1);
        EXPECT_EQ(madeFrames[i], madeFrames[i - 1] + 1);
    }
}

TEST_F(FarmLoadOperationTest, LocationLoadsRuningAtOnceStayWithinTheBatch) {
    const std::vector<std::pair<int, int>> cases = {{4, 4}, {7, 4}, {8, 5}, {12, 9}};
    for (const auto& [processors, batch] : cases) {
        // The asset system is shared by the cases and this value is a peak, so it has to go back
        // to zero before each load.
        assets->maxRunning = 0;
        services.ProcessorCount = processors;
        // Starts come one per frame, so each load has to outlast the filling of the batch. With 30
        // frames the ninth location starts while the first is still running, and a batch of 9 can
        // be reached.
        for (int i = 0; i < 20; ++i)
            assets->plans["loc/L" + std::to_string(i)].frames = 30;
        // The current location is the last one, which makes all twenty mandatory and gives the
        // batch enough to do.
        currentLocation = "L19";
        const auto op = StartLoad(MakeFarm("F" + std::to_string(processors), 20));
        RunUntilDone(op, 2000);
        ASSERT_TRUE(op->Completion().IsCompletedSuccessfully()) << processors;
        EXPECT_EQ(op->Locations().size(), 20u) << processors;
        // Equality checks both sides: the limit is kept, and it is also used in full.
        EXPECT_EQ(assets->maxRunning, batch) << processors;
    }
}

TEST_F(FarmLoadOperationTest, FailedDegradedLocationLoadsItsNormalVariantUnderTheDegradedEntry) {
    currentLocation = "L2";
    // L0 lies before the current L2, so its degraded variant is tried first. Only that variant
    // fails; the normal one can still be loaded.
    assets->plans["locd/L0"].fail = true;
    const auto farm = MakeFarm("F", 4, 4);
    const auto op = StartLoad(farm);
    RunUntilDone(op);
    ASSERT_TRUE(op->Completion().IsCompletedSuccessfully());
    EXPECT_FALSE(op->IsIncomplete());
    // The text "loc/L0@" doesn't occur in a request for "locd/L0", so only a request for the
    // normal variant can satisfy this.
    EXPECT_THAT(assets->Requests("loc"), ::testing::Contains(HasSubstr("loc/L0@")));
    ASSERT_FALSE(op->Locations().empty());
    const auto& first = op->Locations().front();
    // The object comes from the normal asset, but its data stays the entry that was chosen to
    // load, not that of the fallback list.
    EXPECT_EQ(first->LocationData(), farm->DegradedLocationsDataList()[0]);
    EXPECT_TRUE(Logged(Logging::LogLevel::Information, "Loading fallback location F/L0"));
    // A failure that the fallback makes good is not reported as an error event.
    EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(FarmLoadOperationTest, UnusableLocationsMarkTheResultIncompleteWithoutFailingTheLoad) {
    // Four ways in which L1 can turn out unusable. errorEvent tells whether analytics hears of it,
    // released whether the loaded asset has to be given back.
    struct Case {
        const char* name;
        AssetPlan plan;
        const char* reason;
        bool errorEvent;
        bool released;
    };
    AssetPlan failed;
    failed.fail = true;
    failed.error = "bundle L1 missing";
    AssetPlan invalid;
    invalid.invalid = true;
    AssetPlan empty;
    empty.noTemplate = true;
    AssetPlan bare;
    bare.noLocation = true;
    // Only the last two cases load an asset and then find it of no use, so only they have
    // something to release. The error event is sent only for the failed asset, not for the invalid
    // handle.
    const std::vector<Case> cases = {
        {"failed asset", failed, "bundle L1 missing", true, false},
        {"invalid handle", invalid, "loading operation is invalid", false, false},
        {"no template", empty, "location prefab is NULL", false, true},
        {"no location component", bare, "no LocationBehaviour is attached", false, true},
    };
    for (const auto& c : cases) {
        analytics->Clear();
        assets->released.clear();
        // The distance from the first element is the case's index, giving F0 to F3. This works
        // because c is a reference into the vector; for a copy the subtraction would make no
        // sense. The differing ids keep the log line of one case from passing for another's.
        const std::string farmId = std::string("F") + std::to_string(&c - cases.data());
        assets->plans["loc/L1"] = c.plan;
        // No current location is set, so the mandatory range ends at index 1: L0 and L1 are asked
        // for, L2 is not. Once L1 drops out, L0 alone is left.
        const auto op = StartLoad(MakeFarm(farmId, 3));
        RunUntilDone(op);
        ASSERT_TRUE(op->Completion().IsCompletedSuccessfully()) << c.name;
        EXPECT_TRUE(op->IsIncomplete()) << c.name;
        EXPECT_THAT(LocationIds(*op), ElementsAre("L0")) << c.name;
        EXPECT_TRUE(Logged(Logging::LogLevel::Error, "Location " + farmId + "/L1 (mandatory) failed to load after"))
            << c.name;
        EXPECT_TRUE(Logged(Logging::LogLevel::Error, c.reason)) << c.name;
        if (c.errorEvent) {
            ASSERT_EQ(analytics->Events().size(), 1u) << c.name;
            EXPECT_EQ(analytics->EventTexts()[0], "app_errors(code=15, message=L1 bundle L1 missing)");
        } else {
            EXPECT_TRUE(analytics->Events().empty()) << c.name;
        }
        EXPECT_EQ(std::count(assets->released.begin(), assets->released.end(), "loc/L1"), c.released ? 1 : 0) << c.name;
    }
}

TEST_F(FarmLoadOperationTest, FarmAssetFailureFailsTheLoadAndCancelsWaitingLocations) {
    struct Case {
        AssetPlan plan;
        std::string message;
    };
    AssetPlan failed;
    failed.fail = true;
    failed.frames = 3;
    AssetPlan invalid;
    invalid.invalid = true;
    AssetPlan empty;
    empty.noTemplate = true;
    // Messages are compared whole. A failure of the asset itself ends in the plain form with a
    // full stop, while the other two append their reason.
    const std::vector<Case> cases = {
        {failed, "Failed to load F0."},
        {invalid, "Failed to load F1 because the farm loading operation bacame invalid"},
        {empty, "Failed to load F2 because prefab is NULL"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string id = "F" + std::to_string(i);
        assets->plans["farm/" + id] = cases[i].plan;
        // Cleared for each case, so that the last value checked below belongs to this load.
        progress->values.clear();
        const auto op = StartLoad(MakeFarm(id, 2));
        RunUntilDone(op);
        ASSERT_TRUE(op->Completion().IsFaulted()) << id;
        // The task only stores the exception, so it is rethrown to reach its type and fields. Any
        // other type leaves the test body and fails the test.
        try {
            std::rethrow_exception(op->Completion().Exception());
        } catch (const LoadFarmException& error) {
            EXPECT_EQ(error.Message(), cases[i].message);
            EXPECT_EQ(error.FarmId, id);
        }
        // Time for locations already asked for to end: they must not appear in a farm that has
        // failed.
        Frames(20);
        EXPECT_TRUE(op->Locations().empty()) << id;
        ASSERT_FALSE(progress->values.empty());
        // Progress reaches 1 on failure too, so whatever shows it is not left standing part of the
        // way.
        EXPECT_EQ(progress->values.back(), 1.0f) << id;
    }
}

// A farm whose tasks cannot be read (a damaged tasks file) is not shown half, its locations telling of tasks its
// task model lacks: the load fails as one whose scene cannot be loaded, and nothing of the farm stays in the
// scene.
TEST_F(FarmLoadOperationTest, TasksThatCannotBeReadFailTheLoadAndLeaveNothingOfTheFarm) {
    // The tasks end only after four frames, so the failure comes while the rest of the load is
    // under way. The error text set here doesn't appear in the expected message, which names only
    // the farm.
    AssetPlan failed;
    failed.fail = true;
    failed.frames = 4;
    failed.error = "The farm content file \"tasks.json\" is not valid";
    AssetPlan invalid;
    invalid.invalid = true;
    invalid.frames = 4;
    const struct {
        AssetPlan plan;
        std::string message;
    } cases[] = {
        {failed, "Failed to load T0."},
        {invalid, "Failed to load T1 because the tasks loading operation became invalid"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string id = "T" + std::to_string(i);
        assets->plans["tasks/" + id] = cases[i].plan;
        const auto op = StartLoad(MakeFarm(id, 2));
        RunUntilDone(op);
        ASSERT_TRUE(op->Completion().IsFaulted()) << id;
        try {
            std::rethrow_exception(op->Completion().Exception());
        } catch (const LoadFarmException& error) {
            EXPECT_EQ(error.Message(), cases[i].message);
            EXPECT_EQ(error.FarmId, id);
        }
        Frames(20);
        // Checked after the extra frames, so this also covers an object that is removed late or
        // added late.
        EXPECT_EQ(farmRoot->ChildCount(), 0u) << id << ": the farm's object stayed in the scene";
        EXPECT_TRUE(op->Locations().empty()) << id;
        // Exactly one release: none would keep the farm's asset loaded, two would give back a
        // handle no longer held.
        EXPECT_EQ(std::count(assets->released.begin(), assets->released.end(), "farm/" + id), 1) << id;
    }
}

TEST_F(FarmLoadOperationTest, LocationsStillLoadingAfterNinetySecondsAreGivenUpAndMarkTheResultIncomplete) {
    // This location never ends by itself, so only the time-out can bring the load to its end.
    assets->plans["loc/L1"].never = true;
    const auto op = StartLoad(MakeFarm("F", 3));
    // 89 s of game time: still waiting.
    for (int i = 0; i < 89; ++i)
        Frame(1.0f);
    EXPECT_FALSE(op->Completion().IsCompleted());
    // A few frames more to step over the 90-second limit. The loop stops as soon as the load has
    // ended, and the assertion below catches one that hasn't.
    for (int i = 0; i < 3 && !op->Completion().IsCompleted(); ++i)
        Frame(1.0f);
    ASSERT_TRUE(op->Completion().IsCompletedSuccessfully());
    EXPECT_THAT(LocationIds(*op), ElementsAre("L0"));
    // A location given up on is logged as a warning, unlike one that failed, which is an error.
    // The result is incomplete in both cases.
    EXPECT_TRUE(Logged(Logging::LogLevel::Warning, "Location F/L1 loading cancelled after"));
    EXPECT_TRUE(op->IsIncomplete());
}

TEST_F(FarmLoadOperationTest, GameTimeNotRealTimeCountsTowardsTheTimeOut) {
    assets->plans["loc/L1"].frames = 150;
    // At half speed the 150 seconds of real time count as 75. Measured by the real clock the
    // location would be past the 90-second limit and be given up.
    runtime->SetTimeScale(0.5f);
    const auto op = StartLoad(MakeFarm("F", 2));
    // 150 frames of 1 s real time are 75 s of game time: the slow location still arrives.
    RunUntilDone(op, 400, 1.0f);
    ASSERT_TRUE(op->Completion().IsCompletedSuccessfully());
    EXPECT_THAT(LocationIds(*op), ElementsAre("L0", "L1"));
    EXPECT_FALSE(op->IsIncomplete());
}

TEST_F(FarmLoadOperationTest, CompletionAddsTheMissingLocationsUpToTwoPastTheCurrentWithoutTimeOut) {
    currentLocation = "L5";
    const auto farm = MakeFarm("Venice", 20);
    const auto first = StartLoad(farm);
    RunUntilDone(first);
    ASSERT_TRUE(first->Completion().IsCompletedSuccessfully());
    ASSERT_EQ(first->Locations().size(), 7u);
    // Kept to show later that the completion goes on with the very same object and doesn't make a
    // second one.
    Engine::GameObject* farmObject = first->FarmGo();

    // Forgets the requests of the first load, so that what is found below was asked for by the
    // completion alone.
    assets->requests.clear();
    assets->plans["loc/L7"].frames = 1500; // far beyond 90 s
    // Passing the earlier result makes this a completion: it takes over the farm object and the
    // locations already there and loads only what is lacking.
    const auto completion = StartLoad(farm, first);
    // The slow location needs 1500 frames of 0.1 s, or 150 s of game time. The cap of 2000 frames
    // leaves room for that.
    RunUntilDone(completion, 2000, 0.1f);
    ASSERT_TRUE(completion->Completion().IsCompletedSuccessfully());
    // A completion goes two past the current location, to index 5 + 2 = 7. L0 to L6 are already
    // there, so L7 is the only request.
    EXPECT_THAT(assets->Requests("loc/"), ElementsAre(HasSubstr("loc/L7@")));
    EXPECT_TRUE(assets->Requests("farm/").empty());
    EXPECT_TRUE(assets->Requests("tasks/").empty());
    EXPECT_EQ(completion->FarmGo(), farmObject);
    EXPECT_THAT(LocationIds(*completion), ElementsAre("L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7"));
    EXPECT_FALSE(completion->IsIncomplete());
    // The tasks model is made anew for the completed farm, although the tasks asset isn't
    // requested again.
    EXPECT_NE(completion->Tasks(), first->Tasks());
}

TEST_F(FarmLoadOperationTest, ProgressStaysWithinZeroAndOneRisingToOne) {
    // Every location of the farm loads: the handles and steps counted add up to more than the divisor.
    const auto op = StartLoad(MakeFarm("F", 2));
    RunUntilDone(op);
    ASSERT_TRUE(op->Completion().IsCompletedSuccessfully());
    // The operation's own value may run past one; the values handed to the listener are held to
    // one, as the loop below checks.
    EXPECT_GT(op->ProgressValue(), 1.0f);
    ASSERT_GE(progress->values.size(), 3u);
    EXPECT_EQ(progress->values.front(), 0.0f);
    EXPECT_EQ(progress->values.back(), 1.0f);
    for (std::size_t i = 1; i < progress->values.size(); ++i) {
        EXPECT_LE(progress->values[i], 1.0f);
        EXPECT_GE(progress->values[i], progress->values[i - 1]);
    }
}

TEST_F(FarmLoadOperationTest, DestroyingTheObjectsReleasesTheirAssets) {
    const auto op = StartLoad(MakeFarm("F", 2));
    RunUntilDone(op);
    ASSERT_TRUE(op->Completion().IsCompletedSuccessfully());
    // Nothing is given back while the objects live: each asset stays held for as long as the
    // object made from it.
    EXPECT_TRUE(assets->released.empty());
    auto* scene = dynamic_cast<SceneLocation*>(op->Locations()[0].get());
    Engine::Object::Destroy(scene->GameObject());
    // The checks come after a frame, which gives the destruction and the release that follows it
    // time to happen.
    Frame();
    EXPECT_THAT(assets->released, ElementsAre("loc/L0"));
    // The location entry outlives its scene object: it reports that it is no longer alive but can
    // still be asked for its id.
    EXPECT_FALSE(op->Locations()[0]->IsAlive());
    EXPECT_EQ(op->Locations()[0]->Id(), "L0");
    Engine::Object::Destroy(op->FarmGo());
    Frame();
    // Destroying the farm object takes the remaining location with it, and the tasks asset is
    // released along with the farm's. L0 appears once, from the earlier step.
    EXPECT_THAT(assets->released, ::testing::UnorderedElementsAre("loc/L0", "loc/L1", "farm/F", "tasks/F"));
    EXPECT_EQ(op->Farm(), nullptr);
}

// Waits for a load the way the farm loader does, holding `held` until it goes on.
Task<> AwaitFarmLoadHolding(Task<std::shared_ptr<IFarmLoadResult>> load, std::shared_ptr<int> held) {
    (void)held;
    // The coroutine's frame owns the copy of the held pointer until it ends, so the pointer's use
    // count tells whether the frame is gone. A cancelled load passes through this await and
    // cancels the waiting task as well.
    co_await load;
}

// The load's routines stop before it ends: with their host object, or with the engine (the game closed on its
// loading screen). The load ends cancelled instead of staying pending, so what awaits it goes on and lets go
// of what it holds.
TEST_F(FarmLoadOperationTest, ALoadWhoseRoutinesStopEndsCancelledAndItsAwaitersGoOn) {
    // Fifty frames against the five that are run, so the load is certainly still open when its
    // host goes.
    for (int i = 0; i < 4; ++i)
        assets->plans["loc/L" + std::to_string(i)].frames = 50;
    auto op = StartLoad(MakeFarm("F", 4));
    const auto held = std::make_shared<int>(0);
    // The awaiter is given the completion task, not the operation, so it can't be what keeps the
    // operation alive in the last check.
    const Task<> awaiter = AwaitFarmLoadHolding(op->Completion(), held);
    Frames(5);
    ASSERT_FALSE(op->Completion().IsCompleted());
    Engine::Object::Destroy(host->GetGameObject());
    Frames(2);
    EXPECT_TRUE(op->Completion().IsCanceled());
    EXPECT_TRUE(awaiter.IsCanceled());
    EXPECT_EQ(held.use_count(), 1) << "the awaiting frame is gone";
    // With the test's own pointer dropped, the weak one expires only if no routine or callback
    // still holds the operation.
    const std::weak_ptr<FarmLoadOperation> weak = op;
    op.reset();
    EXPECT_TRUE(weak.expired()) << "nothing keeps the abandoned load";
}

TEST_F(FarmLoadOperationTest, ALoadStillRunningWhenTheEngineShutsDownEndsCancelled) {
    for (int i = 0; i < 4; ++i)
        assets->plans["loc/L" + std::to_string(i)].frames = 50;
    auto op = StartLoad(MakeFarm("F", 4));
    Frames(5);
    ASSERT_FALSE(op->Completion().IsCompleted());
    runtime->Shutdown();
    // No frame runs after the shutdown, and none would come in a closing game, so the load has to
    // be ended by the shutdown itself.
    EXPECT_TRUE(op->Completion().IsCanceled());
    const std::weak_ptr<FarmLoadOperation> weak = op;
    op.reset();
    EXPECT_TRUE(weak.expired());
}

} // namespace
} // namespace Corvella::Tillora::Testing
