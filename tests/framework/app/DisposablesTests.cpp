/*
 * Exercises cleanup helpers, a scoped timer and the build description, mostly by what is left
 * after objects are disposed or destroyed. A disposed action runs once, and the pooled kind goes
 * back to its pool when its last handle is dropped after a successful run. The pool tests compare
 * addresses and idle counts, so the order of Dispose and reset in them matters. The timer runs on
 * a manual clock, which makes its logged durations exact.
 */
#include "framework/app/BuildInfo.h"
#include "framework/app/DisposableAction.h"
#include "framework/app/DisposableCollection.h"
#include "framework/app/PooledDisposableAction.h"
#include "framework/app/ScopedMethodTimer.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <regex>

#include <string>
#include <vector>

namespace Corvella {
namespace {

using namespace std::chrono_literals;

TEST(DisposableCollectionTest, DisposesLastFirst_ThroughFailures_ThenReportsThemTogether_Once) {
    std::vector<std::string> order;
    DisposableCollection collection;
    collection.Add([&] { order.push_back("first"); });
    // The failing entry sits in the middle: with last-first disposal "third" runs before it and
    // "first" after it, so the recorded order shows that the exception did not stop the rest.
    collection.Add([&] {
        order.push_back("second");
        throw IOException("second failed");
    });
    collection.Add(std::make_shared<DisposableAction>([&] { order.push_back("third"); }));
    EXPECT_EQ(collection.Count(), 3u);

    try {
        collection.Dispose();
        FAIL();
    } catch (const AggregateException& e) {
        ASSERT_EQ(e.InnerExceptions().size(), 1u);
        EXPECT_EQ(ExceptionMessage(e.InnerExceptions()[0]), "second failed");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"third", "second", "first"}));
    // The second call finds nothing left to run: it neither throws again nor adds to the three
    // recorded entries.
    EXPECT_NO_THROW(collection.Dispose());
    EXPECT_EQ(order.size(), 3u);

    EXPECT_THROW(collection.Add(std::shared_ptr<IDisposable>{}), ArgumentNullException);
    EXPECT_THROW(collection.Add(std::function<void()>{}), ArgumentNullException);
}

TEST(PooledDisposableActionTest, RunsOnce_AndGoesBackToThePoolOnlyAfterASuccessfulRun) {
    int runs = 0;
    auto action = PooledDisposableAction::Create([&] { ++runs; });
    action->Dispose();
    action->Dispose();
    EXPECT_EQ(runs, 1);
    // Kept for an address comparison only. Dropping the handle puts the object back in the pool
    // instead of freeing it, so the next Create hands out the same address.
    PooledDisposableAction* raw = action.get();
    action.reset();
    auto reused = PooledDisposableAction::Create([] {});
    EXPECT_EQ(reused.get(), raw);

    auto failing = PooledDisposableAction::Create([] { throw FormatException("x"); });
    EXPECT_THROW(failing->Dispose(), FormatException);
    // Read after the failed run but before the handle goes, so the equal count below shows that
    // dropping it did not give the object back.
    const auto idle = PooledDisposableAction::SharedPool()->IdleCount();
    failing.reset();
    EXPECT_EQ(PooledDisposableAction::SharedPool()->IdleCount(), idle);
}

TEST(PooledDisposableActionTest, GoesBackToThePoolItCameFrom_WhichLivesAsLongAsItsLastAction) {
    auto pool = std::make_shared<PooledDisposableAction::Pool>();
    const std::weak_ptr<PooledDisposableAction::Pool> watch = pool;
    auto first = PooledDisposableAction::Create([] {}, pool);
    auto second = PooledDisposableAction::Create([] {}, pool);
    pool.reset(); // the pool's owner lets go before its users do

    first->Dispose();
    first.reset();
    ASSERT_FALSE(watch.expired());
    // The first action is back and idle, while the second is still out and keeps the pool from
    // expiring.
    EXPECT_EQ(watch.lock()->IdleCount(), 1u);

    second.reset(); // the last user: the pool goes with it
    EXPECT_TRUE(watch.expired());
    EXPECT_THROW(PooledDisposableAction::Create([] {}, nullptr), ArgumentNullException);
}

TEST(ScopedMethodTimerTest, LogsCallAndCompletionWithTheDuration_AndNothingBelowTheLoggersLevel) {
    auto clock = std::make_shared<ManualClock>();
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Debug);
    auto logger = factory->CreateLogger("App");
    {
        // The inner block ends the timer's life before the log is read, because completion is
        // logged on destruction. Advancing 1500 ms gives 1500 from ElapsedTimeMs and "1.50s" in
        // the message.
        ScopedMethodTimer timer(logger.get(), Logging::LogLevel::Information, "Load", *clock);
        clock->Advance(1500ms);
        EXPECT_EQ(timer.ElapsedTimeMs(), 1500);
    }
    { ScopedMethodTimer quiet(logger.get(), "Quiet", *clock); } // Trace: below Debug
    { ScopedMethodTimer none(nullptr, "None", *clock); }
    EXPECT_EQ(recorder->Messages(), (std::vector<std::string>{"Load", "Load completed in 1.50s"}));
}

TEST(BuildInfoTest, InstanceIsTheFirstEnabledAsset_AndOnlyItsOwnDisableClearsIt) {
    auto first = Engine::ScriptableObject::CreateInstance<BuildInfo>(BuildInfoValues{});
    auto second = Engine::ScriptableObject::CreateInstance<BuildInfo>(BuildInfoValues{});
    EXPECT_EQ(BuildInfo::Instance(), first.get());
    // Destroying an asset that is not the current instance must leave the instance alone.
    second.reset();
    EXPECT_EQ(BuildInfo::Instance(), first.get());
    first.reset();
    EXPECT_EQ(BuildInfo::Instance(), nullptr);
}

// A development build answers that it is not a release build, so that what only such a build logs can be seen.
TEST(BuildInfoTest, ItIsAReleaseBuildAsTheBuildWasConfiguredOrAsItsValuesSay) {
    EXPECT_EQ(BuildInfo().IsRelease(), IsReleaseBuild());
    for (const bool release : {false, true}) {
        BuildInfoValues values;
        values.Release = release;
        EXPECT_EQ(BuildInfo(values).IsRelease(), release);
    }
}

TEST(BuildInfoTest, BranchAndCommitAreTheRevisionTheBuildWasMadeFrom) {
    const BuildInfoValues values;
    // A build from a checkout knows its commit; one from anywhere else says so.
    EXPECT_FALSE(values.Branch.empty());
    EXPECT_TRUE(values.Sha == "unknown" || std::regex_match(values.Sha, std::regex("[0-9a-f]{40}"))) << values.Sha;
    const std::string text = BuildInfo(values).ToString();
    // The line break is part of the search, so a longer branch name that merely starts with this
    // one would not match.
    EXPECT_NE(text.find("Branch: " + values.Branch + "\n"), std::string::npos);
    EXPECT_NE(text.find("Commit: " + values.Sha + "\n"), std::string::npos);
}

} // namespace
} // namespace Corvella
