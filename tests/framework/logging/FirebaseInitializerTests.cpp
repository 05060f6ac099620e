/*
 * Drives FirebaseInitializer and the CrashlyticsApi built on it through a fake dependency check
 * that the tests finish by hand. Nothing completes until a test calls Complete, Fail or Cancel, so
 * the order of those calls is what is being tested. Waiters taken before and after that moment
 * must see the same outcome. The Crashlytics tests add a recording sdk and collect errors that no
 * caller picked up.
 */
#include "LogTestSupport.h"

#include "framework/core/UnobservedErrors.h"
#include "framework/logging/CrashlyticsApiBuilder.h"
#include "framework/logging/FirebaseInitializer.h"
#include "platform/cloud/CloudException.h"

#include <gtest/gtest.h>

namespace Corvella::Logging {
namespace {

struct FirebaseInitializerTest : ::testing::Test {
    // Must stay above initializer: members are built in declaration order, and initializer takes
    // this pointer in its own default value.
    std::shared_ptr<Cloud::DependencyCheck> check = std::make_shared<Cloud::DependencyCheck>();
    FirebaseInitializer initializer{check};
};

TEST_F(FirebaseInitializerTest, ReleasesEarlyAndLateWaitersWhenTheCheckSucceeds) {
    CancellationTokenSource waiterSource;
    Task<> early = initializer.WaitInitializedAsync(CancellationToken::None());
    Task<> earlyWithToken = initializer.WaitInitializedAsync(waiterSource.Token());
    Task<> init = initializer.InitializeAsync({}, CancellationToken::None());
    // Starting the check is not enough to release a waiter; it stays pending until Complete below.
    EXPECT_FALSE(early.IsCompleted());
    EXPECT_EQ(check->StartCount(), 1);

    check->Complete(Cloud::DependencyStatus::Available);
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(early.IsCompletedSuccessfully());
    EXPECT_TRUE(earlyWithToken.IsCompletedSuccessfully());
    // A waiter that arrives after the outcome is known gets a finished task at once.
    EXPECT_TRUE(initializer.WaitInitializedAsync(waiterSource.Token()).IsCompletedSuccessfully());
}

TEST_F(FirebaseInitializerTest, ASecondInitializeFailsWithoutASecondCheck) {
    Task<> first = initializer.InitializeAsync({}, CancellationToken::None());
    // The refusal arrives as a faulted task, not as a throw from the call, and the first run stays
    // pending.
    Task<> second = initializer.InitializeAsync({}, CancellationToken::None());
    ASSERT_TRUE(second.IsFaulted());
    EXPECT_EQ(ExceptionMessage(second.Exception()), "InitializeAsync has already been called");
    EXPECT_EQ(check->StartCount(), 1);
    EXPECT_FALSE(first.IsCompleted());
}

TEST_F(FirebaseInitializerTest, AWaiterCancelledByItsOwnTokenLeavesTheCheckAndOthersAlone) {
    CancellationTokenSource impatient;
    Task<> cancelled = initializer.WaitInitializedAsync(impatient.Token());
    Task<> patient = initializer.WaitInitializedAsync(CancellationToken::None());
    Task<> init = initializer.InitializeAsync({}, CancellationToken::None());
    // A waiter's token ends that one wait. The token given to InitializeAsync is different: it
    // settles the outcome for everybody, as TheInitializeTokenCancelsTheInitialization shows.
    impatient.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_FALSE(patient.IsCompleted());
    check->Complete(Cloud::DependencyStatus::Available);
    EXPECT_TRUE(patient.IsCompletedSuccessfully());
    EXPECT_TRUE(init.IsCompletedSuccessfully());
}

TEST_F(FirebaseInitializerTest, AStatusOtherThanAvailableFailsEveryWaiter) {
    Task<> waiter = initializer.WaitInitializedAsync(CancellationToken::None());
    initializer.Initialize({});
    check->Complete(Cloud::DependencyStatus::UpdateRequired);
    // The list pairs a waiter taken before the check ended with one taken after it; both must
    // carry the same error.
    for (const Task<>& task : {waiter, initializer.WaitInitializedAsync(CancellationToken::None())}) {
        // Has to be an ASSERT: rethrow_exception on a null pointer is undefined, so the test must
        // stop here if the task holds no error.
        ASSERT_TRUE(task.IsFaulted());
        try {
            std::rethrow_exception(task.Exception());
        } catch (const Cloud::CloudException& e) {
            EXPECT_EQ(e.ErrorCode(), 0);
            EXPECT_EQ(e.Message(), "CheckAndFixDependenciesAsync failed with status UpdateRequired");
        }
    }
}

TEST_F(FirebaseInitializerTest, TheInitializeTokenCancelsTheInitialization) {
    CancellationTokenSource cancelledSource;
    cancelledSource.Cancel();
    EXPECT_TRUE(initializer.InitializeAsync({}, cancelledSource.Token()).IsCanceled());
    // A token cancelled beforehand stops the call before the check starts. It does not use up the
    // single allowed InitializeAsync either, or the call below would be faulted and not cancelled.
    EXPECT_EQ(check->StartCount(), 0);

    CancellationTokenSource source;
    Task<> waiter = initializer.WaitInitializedAsync(CancellationToken::None());
    Task<> init = initializer.InitializeAsync({}, source.Token());
    source.Cancel();
    EXPECT_TRUE(init.IsCanceled());
    EXPECT_TRUE(waiter.IsCanceled());
    check->Complete(Cloud::DependencyStatus::Available); // too late: the outcome stays
    EXPECT_TRUE(initializer.WaitInitializedAsync(CancellationToken::None()).IsCanceled());
}

struct CrashlyticsApiBuilderTest : FirebaseInitializerTest {
    std::shared_ptr<Cloud::CrashReporting> sdk = std::make_shared<Cloud::CrashReporting>();
    std::vector<std::string> unobserved;
    CrashlyticsApiBuilderTest() {
        // The handler is set through a static call and captures this, so the destructor has to
        // remove it before unobserved is destroyed.
        UnobservedErrors::SetHandler([this](std::exception_ptr e) { unobserved.push_back(ExceptionMessage(e)); });
    }
    ~CrashlyticsApiBuilderTest() override { UnobservedErrors::SetHandler({}); }
};

TEST_F(CrashlyticsApiBuilderTest, ForwardsTheCacheOnceTheSdkIsReady) {
    auto api = CrashlyticsApiBuilder::Build(sdk, initializer);
    api->Log("before");
    initializer.Initialize({});
    // Initialize has only started the check, so "before" is still held in the cache.
    EXPECT_TRUE(sdk->Records().empty());
    check->Complete(Cloud::DependencyStatus::Available);
    api->Log("after");
    // The cached text comes first, so the switch to direct forwarding keeps the order of the
    // calls.
    EXPECT_EQ(sdk->Texts(), (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(unobserved.empty());
}

TEST_F(CrashlyticsApiBuilderTest, AFailedSdkStopsCachingAndIsReportedAsUnobserved) {
    auto api = CrashlyticsApiBuilder::Build(sdk, initializer);
    api->Log("before");
    initializer.Initialize({});
    check->Fail(std::make_exception_ptr(IOException("no services")));
    api->Log("after");
    EXPECT_EQ(api->State(), CrashlyticsApi::ApiState::Failed);
    // Zero covers both texts: "before" is dropped on failure and "after" is not cached for an sdk
    // that will not come.
    EXPECT_EQ(api->CachedCount(), 0u);
    EXPECT_TRUE(sdk->Records().empty());
    EXPECT_EQ(unobserved, std::vector<std::string>{"no services"});
}

TEST_F(CrashlyticsApiBuilderTest, DisposalBeforeTheSdkIsReadyEndsQuietly) {
    auto api = CrashlyticsApiBuilder::Build(sdk, initializer);
    api->Log("before");
    api->Dispose();
    // A repeated Dispose must be harmless.
    api->Dispose();
    initializer.Initialize({});
    check->Complete(Cloud::DependencyStatus::Available);
    // The check succeeds after disposal, yet the state stays Disposed and "before" is not sent.
    EXPECT_EQ(api->State(), CrashlyticsApi::ApiState::Disposed);
    EXPECT_TRUE(sdk->Records().empty());
    EXPECT_TRUE(unobserved.empty());
}

} // namespace
} // namespace Corvella::Logging
