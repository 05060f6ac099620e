/*
 * Drives an application root through a simulated runtime and checks what it logs, sends and calls
 * during creation, start, frames, focus and pause changes, low memory and shutdown. The tests
 * steer the fixture's runtime, clock and scripted application, then read the journal, the
 * completions and the log entries. Initialization starts with a frame, not with creation, so tests
 * about it run one frame first. Tests with several cases restart the runtime for each, since their
 * assertions count entries per case.
 */
#include "ApplicationRootTestSupport.h"

#include "framework/app/ApplicationMessages.h"
#include "framework/app/BuildInfo.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/app/UpdateExtensions.h"
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <limits>

namespace Corvella::Testing {
namespace {

using Logging::LogLevel;
using namespace std::chrono_literals;

TEST_F(ApplicationRootTest, Creation_BuildsTheFrameInOrder_AndHandsTheMessengerOutAsDefault) {
    auto& r = CreateRoot();

    // The journal is compared whole, so an extra or reordered call fails the test too: both
    // factories must be there before the application is created, and OnCreated comes last.
    EXPECT_EQ(script.journal, (std::vector<std::string>{"CreateLoggerFactory", "CreateHttpClientFactory",
                                                        "CreateApplication", "OnCreated"}));
    EXPECT_EQ(EngineApplicationRoot::Instance(), &r);
    EXPECT_EQ(script.defaultAtCreation, r.Messenger());
    EXPECT_EQ(r.SessionFunnel()->Type(), std::optional<std::string>("App"));
    EXPECT_EQ(*ServiceProviderExtensions::GetRequiredService<std::string>(r), "service");
    EXPECT_TRUE(Logged(LogLevel::Trace, "OnCreated"));
}

TEST_F(ApplicationRootTest, SessionIndex_CountsStartsAcrossRuns) {
    CreateRoot();
    EXPECT_EQ(root->Session()->SessionIndex(), 0);
    StartRuntime(); // the first runtime shuts down and keeps its preferences
    CreateRoot();
    // The index is the number of earlier starts, while the preference already holds the next one:
    // the first start gives 0 and stores 1, the second gives 1 and stores 2.
    EXPECT_EQ(root->Session()->SessionIndex(), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(EngineApplicationSession::SessionIndexKey), 2);
}

TEST_F(ApplicationRootTest, SessionIndex_AtTheLargestValueStaysThere) {
    // At the top of the 32-bit range the count stops growing, because adding one would overflow:
    // both the session and the preference stay at the maximum.
    Engine::PlayerPrefs::SetInt(EngineApplicationSession::SessionIndexKey, std::numeric_limits<std::int32_t>::max());
    CreateRoot();
    EXPECT_EQ(root->Session()->SessionIndex(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(EngineApplicationSession::SessionIndexKey),
              std::numeric_limits<std::int32_t>::max());
}

TEST_F(ApplicationRootTest, BuildInfo_IsLoggedAsSevenLines) {
    BuildInfoValues values;
    values.SemVer = "1.4.2";
    values.Branch = ""; // an empty value still gives its line
    values.Sha = "abc123";
    values.Platform = "LinuxPlayer";
    values.VersionCode = 142;
    CreateRoot(Engine::ScriptableObject::CreateInstance<Corvella::BuildInfo>(values));

    // Seven lines follow the heading. ScriptingDefines and Tag were left at their defaults, which
    // are empty, and their labels are still written.
    EXPECT_TRUE(Logged(LogLevel::Information, "BUILD INFO:\nSemVer: 1.4.2\nBranch: \nCommit: abc123\n"
                                              "ScriptingDefines: \nTag: \nPlatform: LinuxPlayer\nVersionCode: 142\n"));
}

TEST_F(ApplicationRootTest, StartupAnr_IsReportedFromFourSeconds) {
    struct Case {
        std::chrono::milliseconds startup;
        std::string trace;
        bool warned;
    };
    // The two cases sit on either side of the limit: 3990 ms is only traced, while exactly 4000 ms
    // already warns. The focus and pause handlers differ, as they warn only above 4 s.
    for (const auto& c : {Case{3990ms, "Startup time is 3.99s", false}, Case{4000ms, "Startup time is 4.00s", true}}) {
        SCOPED_TRACE(c.trace);
        StartRuntime();
        CreateRoot();
        clock->Advance(c.startup);
        // Startup time is reported once this first frame runs. The clock was moved by hand
        // beforehand, so the frame itself passes a delta of zero.
        runtime->RunFrame(0.0f);

        EXPECT_TRUE(Logged(LogLevel::Trace, c.trace));
        EXPECT_EQ(Logged(LogLevel::Warning, "Startup: Timer exceeds ANR timeout (4.00s/4s)"), c.warned);
        EXPECT_EQ(EntriesAt(LogLevel::Warning).size(), c.warned ? 1u : 0u);
    }
}

TEST_F(ApplicationRootTest, InitializeTimeout_CountsOnlyFocusedTime_AndIsReportedOnlyWhenTheInitializationEnds) {
    CreateRoot();
    Frame(); // start: the time-out begins counting
    auto& app = *script.application;

    // A frame counts 0.25 s here, so 40 frames are 10 s. The 240 background frames add nothing to
    // the time-out: 40 + 79 = 119 focused frames give 29.75 s, and one more reaches 30 s, which
    // cancels the token.
    Frames(40); // 10 s focused
    runtime->SetFocus(false);
    Frames(240); // 60 s in the background
    runtime->SetFocus(true);
    Frames(79); // 29.75 s focused in total
    EXPECT_FALSE(app.initializeToken.IsCancellationRequested());
    Frame(); // the 30th focused second
    EXPECT_TRUE(app.initializeToken.IsCancellationRequested());

    // The application ignores its token: the root keeps waiting and reports nothing yet.
    Frames(40);
    EXPECT_FALSE(root->IsInitialized());
    EXPECT_TRUE(EntriesAt(LogLevel::Warning).empty());
    EXPECT_TRUE(script.completions.empty());

    // Only the end of the application's own task lets the root finish. The time-out then appears
    // as a warning, and the completion gets a null error, because the task itself succeeded.
    app.initialization.SetResult();
    Frame();
    EXPECT_TRUE(Logged(LogLevel::Warning, "InitializeAsync timed out after 30.00s"));
    EXPECT_TRUE(root->IsInitialized());
    ASSERT_EQ(script.completions.size(), 1u);
    EXPECT_FALSE(script.completions[0]);
    // Background time is left out here as well: 40 + 79 + 1 + 40 = 160 focused frames make 40 s,
    // and the cast cuts off the fraction that the remaining single frames can add.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(root->Session()->SessionTime()).count(), 40);
}

TEST_F(ApplicationRootTest, InitializationFailure_ReachesTheCompletion_OnlyNonCancellationsAreLogged) {
    struct Case {
        std::exception_ptr error;
        std::size_t errorLines;
    };
    // A cancellation writes no error line, yet the completion still receives it; the other
    // exception gives one line. Either way the root ends up initialized.
    for (const auto& c : {Case{std::make_exception_ptr(OperationCanceledException()), 0},
                          Case{std::make_exception_ptr(InvalidOperationException("broken")), 1}}) {
        StartRuntime();
        CreateRoot();
        Frame();
        script.application->initialization.SetException(c.error);
        Frame();

        EXPECT_TRUE(root->IsInitialized());
        ASSERT_EQ(script.completions.size(), 1u);
        EXPECT_EQ(script.completions[0], c.error);
        EXPECT_EQ(EntriesAt(LogLevel::Error).size(), c.errorLines);
        EXPECT_TRUE(EntriesAt(LogLevel::Warning).empty());
    }
}

TEST_F(ApplicationRootTest, FailingSubscriber_SkipsThatFramesOnFrameOnly) {
    CreateRoot();
    Frame();
    bool fail = true;
    auto subscription = UpdateExtensions::Subscribe(*root->UpdateProvider(), [&] {
        // The exchange clears the flag before the throw, so the subscriber fails on its first call
        // only and the next frame can show the recovery.
        if (std::exchange(fail, false)) {
            throw InvalidOperationException("subscriber");
        }
    });
    const int before = script.application->frames;
    const int lateBefore = script.application->lateFrames;
    Frame(); // the subscription joins and fails
    // The exception costs the application its frame call, but the late call of the same frame
    // still runs.
    EXPECT_EQ(script.application->frames, before);
    EXPECT_EQ(script.application->lateFrames, lateBefore + 1);
    Frame();
    EXPECT_EQ(script.application->frames, before + 1);
    ASSERT_EQ(EntriesAt(LogLevel::Error).size(), 1u);
    EXPECT_EQ(EntriesAt(LogLevel::Error)[0].Message, "Unexpected exception");
}

struct QuitWatcher {
    std::vector<std::string>* journal;
};

TEST_F(ApplicationRootTest, Destruction_SendsQuitBeforeTheMessengerIsReset_ThenEndsTheApplication) {
    auto& r = CreateRoot();
    Frame();
    QuitWatcher watcher{&script.journal};
    MessengerExtensions::Register<OnApplicationQuitMessage, QuitWatcher>(
        *r.Messenger(), watcher, [](QuitWatcher& w, OnApplicationQuitMessage& m) {
            w.journal->push_back(m.ToString() + ":" + *m.Funnel()->Type());
        });
    // Taken before the shutdown, because the check on the registration comes after it, when r is
    // no longer to be used.
    const auto messenger = r.Messenger();
    script.journal.clear();

    runtime->Shutdown();

    // The quit message still finds its subscriber, so the messenger can be reset only after
    // sending. The application then gets OnDestroyed before Dispose.
    EXPECT_EQ(script.journal, (std::vector<std::string>{"OnApplicationQuitMessage:App", "OnDestroyed", "Dispose"}));
    EXPECT_FALSE(MessengerExtensions::IsRegistered<OnApplicationQuitMessage>(*messenger, watcher));
    EXPECT_EQ(EngineApplicationRoot::Instance(), nullptr);
}

TEST_F(ApplicationRootTest, FocusAndPause_AreForwardedAndSent_SlowHandlersAboveFourSecondsAreReported) {
    struct Case {
        std::chrono::milliseconds handler;
        bool warned;
    };
    // Exactly 4000 ms is not reported and 4010 ms is, so the limit itself is still allowed for
    // handlers.
    for (const auto& c : {Case{4000ms, false}, Case{4010ms, true}}) {
        SCOPED_TRACE(c.handler.count());
        StartRuntime();
        auto& r = CreateRoot();
        Frame();
        std::vector<std::string> messages;
        MessengerExtensions::Register<OnApplicationFocusMessage, std::vector<std::string>>(
            *r.Messenger(), messages,
            [](std::vector<std::string>& m, OnApplicationFocusMessage& msg) { m.push_back(msg.ToString()); });
        MessengerExtensions::Register<OnApplicationPauseMessage, std::vector<std::string>>(
            *r.Messenger(), messages,
            [](std::vector<std::string>& m, OnApplicationPauseMessage& msg) { m.push_back(msg.ToString()); });
        script.application->handlerDuration = c.handler;

        runtime->SetFocus(false);
        runtime->SetPause(true);

        EXPECT_EQ(messages,
                  (std::vector<std::string>{"OnApplicationFocusMessage(False)", "OnApplicationPauseMessage(True)"}));
        EXPECT_TRUE(Logged(LogLevel::Trace, "OnFocusChanged(focus=False)"));
        EXPECT_TRUE(Logged(LogLevel::Trace, "OnPauseChanged(paused=True)"));
        EXPECT_EQ(Logged(LogLevel::Warning, "OnFocusChanged: Timer exceeds ANR timeout (4.01s/4s)"), c.warned);
        EXPECT_EQ(Logged(LogLevel::Warning, "OnPauseChanged: Timer exceeds ANR timeout (4.01s/4s)"), c.warned);
        // The handler duration applies to the focus and the pause callback alike, so the slow case
        // gives one warning for each.
        EXPECT_EQ(EntriesAt(LogLevel::Warning).size(), c.warned ? 2u : 0u);
        // The recipient is a local of the loop body, so it is taken out of the messenger before it
        // goes out of scope.
        MessengerExtensions::UnregisterAll(*r.Messenger(), messages);
    }
}

TEST_F(ApplicationRootTest, LowMemory_IsLoggedAndSent) {
    auto& r = CreateRoot();
    int received = 0;
    MessengerExtensions::Register<LowMemoryMessage, int>(*r.Messenger(), received,
                                                         [](int& n, LowMemoryMessage&) { ++n; });
    runtime->RaiseLowMemory();
    // Delivery is synchronous: the counter is already up when RaiseLowMemory returns, with no
    // frame in between.
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(Logged(LogLevel::Warning, "LowMemory"));
    MessengerExtensions::UnregisterAll(*r.Messenger(), received);
}

TEST_F(ApplicationRootTest, FailedApplicationCreation_LeavesARootThatStillRunsAndSends) {
    // Has to be set before CreateRoot, which is when the application gets created.
    script.failCreateApplication = true;
    auto& r = CreateRoot();
    Frames(3);

    EXPECT_EQ(r.GetService(std::type_index(typeid(std::string))), nullptr);
    EXPECT_FALSE(r.IsInitialized());
    EXPECT_TRUE(script.completions.empty());
    // With no application there is nothing to wait for: the task counts as successfully completed,
    // though IsInitialized stays false and no completion is reported.
    EXPECT_TRUE(r.Initialization().IsCompletedSuccessfully());
    ASSERT_EQ(EntriesAt(LogLevel::Error).size(), 1u);
    try {
        ServiceProviderExtensions::GetRequiredService<std::string>(r);
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_NE(e.Message().find("Required service of type"), std::string::npos);
        EXPECT_NE(e.Message().find("does not exist"), std::string::npos);
    }
    int quits = 0;
    MessengerExtensions::Register<OnApplicationQuitMessage, int>(*r.Messenger(), quits,
                                                                 [](int& n, OnApplicationQuitMessage&) { ++n; });
    runtime->Shutdown();
    EXPECT_EQ(quits, 1);
}

} // namespace
} // namespace Corvella::Testing

namespace Corvella::Testing {
namespace {

// A root that keeps the default logger factory: the engine console.
class ConsoleRoot final : public EngineApplicationRoot {
public:
    explicit ConsoleRoot(std::shared_ptr<Corvella::BuildInfo> buildInfo)
        : EngineApplicationRoot(std::move(buildInfo)) {}

protected:
    std::shared_ptr<IApplication> CreateApplication(std::shared_ptr<IApplicationBuildInfo>,
                                                    std::shared_ptr<IApplicationSession>,
                                                    std::shared_ptr<Logging::ILoggerFactory>,
                                                    std::shared_ptr<Logging::ILogger>,
                                                    std::shared_ptr<IMessenger>) override {
        // The build info is logged without an application, so the test supplies none.
        return nullptr;
    }
};

TEST_F(ApplicationRootTest, DefaultLoggerFactory_WritesInformationToTheEngineConsole_AndTakesOverItsOutput) {
    BuildInfoValues values;
    values.SemVer = "2.0.0";
    Engine::GameObject::Create("App")->AddComponent<ConsoleRoot>(
        Engine::ScriptableObject::CreateInstance<Corvella::BuildInfo>(values));
    Frame();

    EXPECT_TRUE(console->Contains(Engine::LogType::Log, "BUILD INFO:\nSemVer: 2.0.0\n"));
    EXPECT_FALSE(console->Contains(Engine::LogType::Log, "Startup time is")); // Trace: below Information
    // Written through the engine's own call rather than through a logger, and still expected on
    // the same console after the root has taken over its output.
    Engine::Debug::LogWarning("from the engine");
    EXPECT_TRUE(console->Contains(Engine::LogType::Warning, "from the engine"));
}

} // namespace
} // namespace Corvella::Testing
