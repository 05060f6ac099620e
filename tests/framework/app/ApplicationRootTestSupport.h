/*
 * Lets a test drive an EngineApplicationRoot step by step and read back the order of the calls it
 * makes. RootScript is the state they share: the test sets the timeout or the failure switch in
 * it, TestRoot's overrides read those and store what they saw, and FakeApplication writes to the
 * same journal. The fixture owns the script, the clock and the runtime. StartRuntime replaces the
 * script's contents, so a test changes settings after it and before CreateRoot. Frame then moves
 * the clock and the runtime together.
 */
#pragma once

// A test composition root: an EngineApplicationRoot whose logger factory records every entry and whose
// application is a scripted stand-in, on a fresh engine runtime with a manual clock.

#include "framework/app/EngineApplicationRoot.h"
#include "framework/app/Messenger.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Testing {

// The application the root creates: records the calls it receives; its initialization ends when the test
// says so.
class FakeApplication final : public IApplication, public IEngineApplicationEvents, public IServiceProvider {
public:
    // The journal is held by reference and belongs to the fixture's RootScript, so the fake must
    // not write to it after the fixture is gone.
    FakeApplication(std::vector<std::string>& journal, std::shared_ptr<ManualClock> clock)
        : journal_(journal), clock_(std::move(clock)) {}

    // IApplication
    Task<> InitializeAsync(CancellationToken token) override {
        journal_.push_back("InitializeAsync");
        // Kept so that a test can check later whether the root cancelled the initialization.
        initializeToken = token;
        // The task stays pending until the test completes `initialization`, which leaves room to
        // run frames or pass the timeout first.
        return initialization.Task();
    }
    void Dispose() override { journal_.push_back("Dispose"); }
    // A plain pointer to this object, valid only while the application lives.
    IServiceProvider* ServiceProvider() override { return this; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return nullptr; }
    std::shared_ptr<Logging::ILoggerFactory> LoggerFactory() const override { return nullptr; }
    std::shared_ptr<IMessenger> Messenger() const override { return nullptr; }
    std::shared_ptr<IHttpClientFactory> HttpClientFactory() const override { return nullptr; }

    // IServiceProvider
    ServiceObject GetServiceObject(std::type_index type) override {
        // Only std::string is registered, and any other type gives an empty ServiceObject.
        // GetService takes the same path, so both lookups agree.
        return type == std::type_index(typeid(std::string)) ? ServiceObject::Of(service) : ServiceObject{};
    }
    std::shared_ptr<void> GetService(std::type_index type) override { return GetServiceObject(type).Pointer(); }

    // IEngineApplicationEvents
    void OnCreated() override { journal_.push_back("OnCreated"); }
    void OnStarted() override { journal_.push_back("OnStarted"); }
    void OnDestroyed() override { journal_.push_back("OnDestroyed"); }
    void OnFocusChanged(bool focus) override {
        journal_.push_back(focus ? "OnFocusChanged(true)" : "OnFocusChanged(false)");
        // Makes the handler appear to take this long without sleeping: with handlerDuration at 300
        // ms, the manual clock is 300 ms further on when the call returns.
        clock_->Advance(handlerDuration);
    }
    void OnPauseChanged(bool pause) override {
        journal_.push_back(pause ? "OnPauseChanged(true)" : "OnPauseChanged(false)");
        clock_->Advance(handlerDuration);
    }
    // Frames are counted and not written to the journal, so expected journals do not depend on how
    // many frames ran.
    void OnFrame() override { ++frames; }
    void OnLateFrame() override { ++lateFrames; }

    TaskCompletionSource<> initialization;
    CancellationToken initializeToken;
    std::chrono::milliseconds handlerDuration{0};
    std::shared_ptr<std::string> service = std::make_shared<std::string>("service");
    int frames = 0;
    int lateFrames = 0;

private:
    std::vector<std::string>& journal_;
    std::shared_ptr<ManualClock> clock_;
};

struct RootScript {
    std::vector<std::string> journal;
    // Null until the root has called CreateLoggerFactory. EntriesAt and Logged need it, so they
    // can be used only after that.
    std::shared_ptr<Logging::RecordingLoggerTarget> recorder;
    std::shared_ptr<FakeApplication> application;
    // Measured against Frame's default step of 0.25 s, 120 frames add up to these 30 seconds.
    std::chrono::nanoseconds timeout = std::chrono::seconds(30);
    bool failCreateApplication = false;
    // One entry for each OnInitializeCompleted call, holding the error it was given, so the size
    // also shows how often it was called.
    std::vector<std::exception_ptr> completions;
    std::shared_ptr<IMessenger> defaultAtCreation;
};

class TestRoot final : public EngineApplicationRoot {
public:
    TestRoot(RootScript& script, std::shared_ptr<Corvella::BuildInfo> buildInfo)
        : EngineApplicationRoot(std::move(buildInfo)), script_(script) {}

protected:
    std::shared_ptr<Logging::ILoggerFactory> CreateLoggerFactory() override {
        script_.journal.push_back("CreateLoggerFactory");
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, Clock());
        // Shared with the script, so the entries can still be read after the root has been
        // destroyed.
        script_.recorder = recorder;
        return factory;
    }
    std::shared_ptr<IHttpClientFactory> CreateHttpClientFactory(std::shared_ptr<Logging::ILoggerFactory>) override {
        script_.journal.push_back("CreateHttpClientFactory");
        return nullptr;
    }
    std::shared_ptr<IApplication> CreateApplication(std::shared_ptr<IApplicationBuildInfo>,
                                                    std::shared_ptr<IApplicationSession>,
                                                    std::shared_ptr<Logging::ILoggerFactory>,
                                                    std::shared_ptr<Logging::ILogger>,
                                                    std::shared_ptr<IMessenger> messenger) override {
        script_.journal.push_back("CreateApplication");
        script_.defaultAtCreation = Corvella::Messenger::Default();
        // The root has to install its messenger as the default before it creates the application,
        // and pass that same object.
        EXPECT_EQ(messenger, Corvella::Messenger::Default());
        // Thrown after the journal entry, so a failed attempt still shows up in the journal.
        if (script_.failCreateApplication) {
            throw InvalidOperationException("no application");
        }
        return script_.application;
    }
    std::chrono::nanoseconds GetInitializeTimeout() override { return script_.timeout; }
    void OnInitializeCompleted(std::exception_ptr error) override {
        // Recorded before the base class runs, so the entry exists whatever the base does with the
        // error.
        script_.completions.push_back(error);
        EngineApplicationRoot::OnInitializeCompleted(error);
    }

private:
    RootScript& script_;
};

class ApplicationRootTest : public ::testing::Test {
protected:
    ApplicationRootTest() : logScope_(console) { StartRuntime(); }
    ~ApplicationRootTest() override {
        // The runtime ends before the default messenger is put back, so nothing its teardown does
        // to the default carries over to the next test.
        EndRuntime();
        Messenger::SetDefault(previousDefault_);
    }

    // Lets a pending initialization end (its continuation is dropped with the runtime), then ends the runtime.
    void EndRuntime() {
        // There is no application on the first call, which comes from the constructor through
        // StartRuntime. If the test has already ended the initialization, TrySetResult changes
        // nothing.
        if (script.application) {
            script.application->initialization.TrySetResult();
        }
        runtime.reset();
    }

    // Calling it again acts as a restart: `folder` stays, so data saved by the previous runtime is
    // found by the next one.
    void StartRuntime() {
        EndRuntime();
        clock = std::make_shared<ManualClock>();
        Engine::EngineRuntimeOptions options;
        options.clock = clock;
        // The fixed seed gives every runtime the same sequence of random numbers.
        options.random = std::make_shared<SeededRandom>(7);
        options.persistentDataPath = folder.Path() / "data";
        options.temporaryCachePath = folder.Path() / "cache";
        options.streamingAssetsPath = folder.Path() / "shipped";
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        // Done after the old runtime has ended, because its TestRoot refers to this script, and
        // before the application is set, because the assignment would discard it. The script
        // object stays in place, so references to its journal remain valid.
        script = RootScript{};
        script.application = std::make_shared<FakeApplication>(script.journal, clock);
    }

    TestRoot& CreateRoot(std::shared_ptr<Corvella::BuildInfo> buildInfo = nullptr) {
        root = Engine::GameObject::Create("App")->AddComponent<TestRoot>(script, std::move(buildInfo));
        return *root;
    }

    void Frame(float seconds = 0.25f) {
        // The clock moves first, so code that runs in the frame already sees the new time. The
        // default 0.25 s is 250,000,000 ns.
        clock->Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<float>(seconds)));
        runtime->RunFrame(seconds);
    }
    void Frames(int count, float seconds = 0.25f) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }

    std::vector<Logging::RecordedLogEntry> EntriesAt(Logging::LogLevel level) const {
        std::vector<Logging::RecordedLogEntry> out;
        for (auto& e : script.recorder->Entries()) {
            // Matches this level exactly; entries of higher levels are not included.
            if (e.Level == level) {
                out.push_back(e);
            }
        }
        return out;
    }
    bool Logged(Logging::LogLevel level, const std::string& message) const {
        for (const auto& e : EntriesAt(level)) {
            // The whole message must be equal; a part of it is not enough.
            if (e.Message == message) {
                return true;
            }
        }
        return false;
    }

    Engine::Testing::TempFolder folder;
    std::shared_ptr<Engine::Testing::CapturingLogHandler> console =
        std::make_shared<Engine::Testing::CapturingLogHandler>();

private:
    Engine::LogHandlerScope logScope_;
    // Read while the fixture is being built, before a test can create a root that replaces the
    // default.
    std::shared_ptr<IMessenger> previousDefault_ = Messenger::Default();

protected:
    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<Engine::EngineRuntime> runtime;
    RootScript script;
    // EndRuntime does not clear this pointer, so after a restart take the root anew from
    // CreateRoot.
    TestRoot* root = nullptr;
};

} // namespace Corvella::Testing
