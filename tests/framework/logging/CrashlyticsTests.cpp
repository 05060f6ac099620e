/*
 * Follows crash entries from a logger through CrashlyticsLoggerTarget and CrashlyticsApi into a
 * Cloud::CrashReporting object, whose records the tests read back. The API keeps entries until
 * initialization completes, then hands them over in call order and forwards later ones directly;
 * failing or disposing it first discards them. The target passes on entries that carry an
 * exception and are at least errors, and it must give each pooled LoggerMessage back whether or
 * not it forwarded it. The last test runs the whole application setup, with and without a usable
 * log folder.
 */
#include "LogTestSupport.h"

#include "framework/logging/ApplicationLogging.h"
#include "framework/logging/CrashlyticsApi.h"
#include "framework/logging/CrashlyticsLoggerTarget.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "platform/cloud/CloudException.h"

#include <gtest/gtest.h>

#include <thread>

namespace Corvella::Logging {
namespace {

using Testing::MakeError;

// googletest makes a new fixture object for each test, so each starts with an sdk that has no
// records. It is shared because the API objects receive it as well.
struct CrashFixture : ::testing::Test {
    std::shared_ptr<Cloud::CrashReporting> sdk = std::make_shared<Cloud::CrashReporting>();
};

using CrashlyticsApiTest = CrashFixture;

TEST_F(CrashlyticsApiTest, KeepsEntriesInOrderUntilReadyThenForwardsDirectly) {
    CrashlyticsApi api(sdk);
    api.Log("one");
    // Texts and exceptions must share one cache: kept apart, "two" could not come out between
    // "one" and "three".
    api.LogException(MakeError("two"));
    api.Log("three");
    EXPECT_TRUE(sdk->Records().empty());
    EXPECT_EQ(api.CachedCount(), 3u);

    api.CompleteInitialization();
    api.Log("four");
    // Texts() shows a recorded exception as "!" followed by its type and message.
    EXPECT_EQ(sdk->Texts(), (std::vector<std::string>{"one", "!InvalidOperationException: two", "three", "four"}));
    EXPECT_EQ(api.State(), CrashlyticsApi::ApiState::Forwarding);
    EXPECT_EQ(api.CachedCount(), 0u);
}

TEST_F(CrashlyticsApiTest, KeepsCallOrderWhenEntriesArriveDuringTheHandOver) {
    CrashlyticsApi api(sdk);
    for (int i = 0; i < 100; ++i) {
        api.Log("before " + std::to_string(i));
    }
    // This thread races with CompleteInitialization, so a late entry may be cached or forwarded
    // directly. Either way it must come after the 100 entries that were logged before the thread
    // started.
    std::thread late([&] {
        for (int i = 0; i < 100; ++i) {
            api.Log("late " + std::to_string(i));
        }
    });
    api.CompleteInitialization();
    late.join();
    const auto texts = sdk->Texts();
    ASSERT_EQ(texts.size(), 200u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(texts[static_cast<std::size_t>(i)], "before " + std::to_string(i));
    }
    int expected = 0;
    for (std::size_t i = 100; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i], "late " + std::to_string(expected++));
    }
}

TEST_F(CrashlyticsApiTest, BoundsTheCacheDroppingTheOldestAndSaysSoOnce) {
    CrashlyticsApi api(sdk, 3);
    for (int i = 0; i < 5; ++i) {
        api.Log("line " + std::to_string(i));
    }
    EXPECT_EQ(api.CachedCount(), 3u);
    EXPECT_EQ(api.DroppedCount(), 2u);
    api.CompleteInitialization();
    // The notice about the loss comes ahead of the surviving entries and takes none of their three
    // places.
    EXPECT_EQ(sdk->Texts(),
              (std::vector<std::string>{"2 earlier crash log entries were dropped before crash reporting was ready",
                                        "line 2", "line 3", "line 4"}));
}

TEST_F(CrashlyticsApiTest, StopsCachingWhenTheSdkFailsOrTheApiIsDisposedFirst) {
    CrashlyticsApi failed(sdk);
    failed.Log("early");
    failed.FailInitialization();
    failed.Log("late");
    // Completing after a failure must neither change the state nor send "early" or "late".
    failed.CompleteInitialization(); // too late: the outcome stays
    EXPECT_EQ(failed.State(), CrashlyticsApi::ApiState::Failed);
    EXPECT_EQ(failed.CachedCount(), 0u);

    CrashlyticsApi disposed(sdk);
    disposed.Log("early");
    disposed.Dispose();
    disposed.Log("late");
    disposed.CompleteInitialization();
    EXPECT_EQ(disposed.State(), CrashlyticsApi::ApiState::Disposed);
    EXPECT_EQ(disposed.CachedCount(), 0u);
    // Both APIs share this sdk, so one check shows that neither of them sent anything.
    EXPECT_TRUE(sdk->Records().empty());
}

TEST_F(CrashlyticsApiTest, AFailedFlushStillCountsAsReady) {
    CrashlyticsApi api(sdk);
    api.Log("lost");
    api.Log("lost too");
    sdk->SetFailing(true);
    // The SDK's error reaches the caller, yet the state has already moved to Forwarding. The
    // cached entries are given up and not tried again, so only "after" arrives once the SDK works.
    EXPECT_THROW(api.CompleteInitialization(), Cloud::CloudException);
    EXPECT_EQ(api.State(), CrashlyticsApi::ApiState::Forwarding);
    sdk->SetFailing(false);
    api.Log("after");
    EXPECT_EQ(sdk->Texts(), std::vector<std::string>{"after"});
}

// Expected lists the texts in the order the sdk gets them, the message line before the exception;
// an empty list means nothing is forwarded. Name only labels a failure.
struct ForwardCase {
    const char* Name;
    LogLevel Level;
    std::string Category;
    std::string Message;
    bool WithException;
    std::vector<std::string> Expected;
};

using CrashlyticsLoggerTargetTest = CrashFixture;

TEST_F(CrashlyticsLoggerTargetTest, ForwardsErrorsWithExceptionsOnly) {
    const std::string error = "!InvalidOperationException: boom";
    // Category and message make up the line "[App] Load failed"; an empty part is left out
    // together with its brackets or space, and when both are empty only the exception is sent.
    // LogLevel::None passes the level check, while Warning does not.
    const ForwardCase cases[] = {
        {"error with exception", LogLevel::Error, "App", "Load failed", true, {"[App] Load failed", error}},
        {"error without exception", LogLevel::Error, "App", "Load failed", false, {}},
        {"empty category and message", LogLevel::Error, "", "", true, {error}},
        {"empty category", LogLevel::Critical, "", "Crash", true, {"Crash", error}},
        {"empty message", LogLevel::Error, "App", "", true, {"[App]", error}},
        {"none level", LogLevel::None, "App", "m", true, {"[App] m", error}},
        {"warning with exception", LogLevel::Warning, "App", "m", true, {}},
    };
    for (const auto& c : cases) {
        // The sdk is shared by the cases, so the records of the previous case must go first.
        sdk->Clear();
        auto api = std::make_shared<CrashlyticsApi>(sdk);
        api->CompleteInitialization();
        CrashlyticsLoggerTarget target(api);
        // Taken before GetInstance, so the count is equal again only if the target released the
        // entry, also in the cases where it forwards nothing.
        const auto before = LoggerMessage::OutstandingCount();
        target.Log(*LoggerMessage::GetInstance(Testing::SampleTime(), c.Level, c.Category, {}, c.Message,
                                               c.WithException ? MakeError("boom") : nullptr, 1));
        EXPECT_EQ(LoggerMessage::OutstandingCount(), before) << c.Name;
        EXPECT_EQ(sdk->Texts(), c.Expected) << c.Name;
    }
}

TEST_F(CrashlyticsLoggerTargetTest, SwallowsSdkFailuresAndReleasesAfterDispose) {
    auto api = std::make_shared<CrashlyticsApi>(sdk);
    api->CompleteInitialization();
    CrashlyticsLoggerTarget target(api);
    const auto before = LoggerMessage::OutstandingCount();

    sdk->SetFailing(true);
    EXPECT_NO_THROW(target.Log(
        *LoggerMessage::GetInstance(Testing::SampleTime(), LogLevel::Error, "App", {}, "m", MakeError("boom"), 1)));
    sdk->SetFailing(false);
    target.Dispose();
    // An error with an exception would normally be forwarded, so the empty records come from the
    // disposal and not from the level filter.
    target.Log(*LoggerMessage::GetInstance(Testing::SampleTime(), LogLevel::Error, "App", {}, "m", MakeError("x"), 1));
    EXPECT_TRUE(sdk->Records().empty());
    // The count covers both entries: the one whose forwarding failed and the one logged after
    // Dispose.
    EXPECT_EQ(LoggerMessage::OutstandingCount(), before);
    EXPECT_FALSE(target.IsEnabled(LogLevel::Warning));
    EXPECT_TRUE(target.IsEnabled(LogLevel::None));
}

TEST_F(CrashFixture, ApplicationFactoryPutsCrashReportingFirstAndReportsAMissingFileTarget) {
    Testing::TempFolder folder;
    auto api = std::make_shared<CrashlyticsApi>(sdk);
    api->CompleteInitialization();
    auto clock = std::make_shared<ManualClock>(Testing::SampleTime());

    auto setup = ApplicationLogging::CreateLoggerFactory(folder.Path(), api, clock);
    ASSERT_NE(setup.FileTarget, nullptr);
    ASSERT_EQ(setup.Factory->Targets().size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<CrashlyticsLoggerTarget>(setup.Factory->Targets()[0]), nullptr);
    auto logger = setup.Factory->CreateLogger("App");
    logger->LogDebug("filtered");
    logger->LogError(MakeError("boom"), "{MethodName} failed", "Load");
    logger->LogInformation("{Text}", std::string(3000, 'x'));
    // Lines reach the file on a writer thread, and disposing can drop what is still queued, so the
    // flush has to come before Dispose.
    ASSERT_TRUE(setup.FileTarget->Flush());
    setup.Factory->Dispose();
    // The debug line is filtered out, and the message of 3000 characters is cut to 2048.
    const std::string text = Testing::ReadAll(folder.Path() / "Logs" / "current.log");
    EXPECT_EQ(text, "\xEF\xBB\xBF[12:34:56.7891][E][App] Load failed: InvalidOperationException: boom\n"
                    "[12:34:56.7891][I][App] " +
                        std::string(2048, 'x') + "\n");
    EXPECT_EQ(sdk->Texts(), (std::vector<std::string>{"[App] Load failed", "!InvalidOperationException: boom"}));

    // A persistent-data path that is a file: no "Logs" folder can be made, crash reporting hears of it.
    sdk->Clear();
    // A regular file stands where the folder should be, so creating "Logs" below it fails. The
    // setup then still returns a factory with one target and records the error as an exception.
    const auto blocker = folder.Path() / "blocker";
    std::ofstream(blocker) << "x";
    auto degraded = ApplicationLogging::CreateLoggerFactory(blocker, api, clock);
    EXPECT_EQ(degraded.FileTarget, nullptr);
    EXPECT_EQ(degraded.Factory->Targets().size(), 1u);
    ASSERT_EQ(sdk->Records().size(), 1u);
    EXPECT_EQ(sdk->Records()[0].Type, Cloud::CrashRecord::Kind::Exception);
}

} // namespace
} // namespace Corvella::Logging
