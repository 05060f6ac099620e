// The attribution SDK's start (SingularInitializer) and the generic attribution provider over it.

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/SingularAnalyticsProvider.h"
#include "analytics/SingularInitializer.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/engine/EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Analytics {
namespace {

using ::testing::ElementsAre;

// The initializer is used through static calls and refuses a second start, so each test must begin
// with no SDK object and can make one successful start.
class SingularTest : public Engine::Testing::EngineTest {
protected:
    SingularTest() { std::tie(factory, logs) = Logging::RecordingLoggerTarget::CreateFactory(); }

    static SingularOptions Options() {
        SingularOptions options;
        options.ApiKey = "placeholder_key_0123abcd";
        options.ApiSecret = "0123456789abcdef0123456789abcdef";
        options.Uid = "user-1";
        options.EnableLogging = true;
        options.SessionTimeout = std::chrono::seconds(1200);
        // Two minutes show up in the SDK's start call as att_wait=120, in seconds like
        // session_timeout.
        options.WaitForAttTrackingTimeout = std::chrono::minutes(2);
        return options;
    }

    std::shared_ptr<Logging::ILoggerFactory> factory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
};

TEST_F(SingularTest, TheStartMakesTheHiddenSdkObjectWithTheOptionsAndTheSdkStartsAtTheNextFrame) {
    // This wait begins before the start and must stay open until Initialize makes the SDK object,
    // while a wait begun afterwards is complete at once.
    const Task<> waiting = SingularInitializer::WaitInitializedAsync({});
    EXPECT_FALSE(waiting.IsCompleted());
    SingularInitializer::Initialize(Options());
    EXPECT_TRUE(waiting.IsCompletedSuccessfully()) << "waiters go on once the SDK exists";
    EXPECT_TRUE(SingularInitializer::WaitInitializedAsync({}).IsCompletedSuccessfully());

    Attribution::AttributionSdk* sdk = SingularInitializer::Sdk();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(sdk->GetGameObject()->Name(), "SingularSDKObject");
    EXPECT_TRUE(sdk->HasCredentials());
    // Initialize only makes the object; the start waits for a frame, so the flag flips between
    // these two checks.
    EXPECT_FALSE(sdk->IsStarted());
    Frame();
    EXPECT_TRUE(sdk->IsStarted());
    EXPECT_THAT(sdk->CallTexts(),
                ElementsAre("custom_user_id user-1", "start logging=True session_timeout=1200 att_wait=120"));
    // The beginnings of the key and the secret are searched for, so even a shortened copy in a log
    // line fails the test.
    for (const auto& line : log->Lines()) {
        EXPECT_EQ(line.text.find("placeholder_key"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("0123456789abcdef"), std::string::npos) << line.text;
    }
}

TEST_F(SingularTest, ASecondStartIsRefusedAndACancelledOneMakesNothing) {
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    // A token cancelled beforehand ends the call before it counts as a start: no SDK object
    // exists, and the Initialize below is accepted.
    EXPECT_TRUE(SingularInitializer::InitializeAsync(Options(), cancelled.Token()).IsCanceled());
    EXPECT_EQ(SingularInitializer::Sdk(), nullptr);

    SingularOptions quiet;
    SingularInitializer::Initialize(quiet);
    try {
        SingularInitializer::Initialize(Options());
        FAIL() << "a second start was taken";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "InitializeAsync has already been called");
    }
    Frame();
    // The refused call left no mark: the values are those of the default options, not the 1200
    // seconds and the logging of Options().
    EXPECT_THAT(SingularInitializer::Sdk()->CallTexts(),
                ElementsAre("start logging=False session_timeout=0 att_wait=0 (no key)"));
}

TEST_F(SingularTest, TheProviderHoldsItsEventsUntilTheSdkExistsThenSendsTheirParametersAsAMap) {
    auto provider = std::make_shared<SingularAnalyticsProvider>(factory);
    const Task<> started = provider->InitializeAsync({});
    AnalyticsExtensions::GetEventBuilder(*provider, "level_ended_a")
        .AddParameter("level_config_id", 3)
        .AddParameter("won", true)
        .AddParameter("time", 1.5)
        .AddParameter("farm", "Venice")
        .AddParameter("none", std::optional<std::string>{})
        .Send();
    // User properties are not held back like events: u-9 is absent from the SDK's calls below, and
    // the held count stays at 1.
    provider->SetUserProperty("uid", std::string("u-9"));
    EXPECT_EQ(provider->HeldEventCount(), 1u);

    SingularInitializer::Initialize(SingularOptions{});
    EXPECT_TRUE(started.IsCompletedSuccessfully());
    provider->SetUserProperty("uid", std::string("u-10"));
    provider->SetUserProperty("farm_name", std::string("ignored"));
    provider->SetUserProperty("uid", nullptr);

    // No frame has run, so no start line appears. The held event comes first, with true written as
    // 1 and the parameter without a value left out; farm_name produces no call, and a null uid
    // unsets the id.
    EXPECT_THAT(SingularInitializer::Sdk()->CallTexts(),
                ElementsAre("level_ended_a {level_config_id=3, won=1, time=1.5, farm=Venice}", "custom_user_id u-10",
                            "custom_user_id unset"));
}

TEST_F(SingularTest, AParameterNameThatRepeatsFailsTheEventWithOneErrorLine) {
    SingularInitializer::Initialize(SingularOptions{});
    auto provider = std::make_shared<SingularAnalyticsProvider>(factory);
    const Task<> started = provider->InitializeAsync({});
    ASSERT_TRUE(started.IsCompletedSuccessfully());

    // The parameters become a map, where a name can stand once: the second "a" fails the whole
    // event, nothing of it reaches the SDK, and the provider keeps working for the next event.
    AnalyticsExtensions::GetEventBuilder(*provider, "twice").AddParameter("a", 1).AddParameter("a", 2).Send();
    AnalyticsExtensions::GetEventBuilder(*provider, "once").AddParameter("a", 1).Send();

    EXPECT_THAT(SingularInitializer::Sdk()->CallTexts(), ElementsAre("once {a=1}"));
    ASSERT_EQ(logs->Count(), 1u);
    EXPECT_EQ(logs->Messages()[0], "Unexpected exception at OnLogEvent(twice)");
    EXPECT_EQ(logs->Entries()[0].Category, "Singular");
    EXPECT_THROW((void)SingularAnalyticsProvider(nullptr), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Analytics
