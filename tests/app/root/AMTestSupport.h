#pragma once

// The root on a fresh engine runtime with a manual clock, its steps faked: the logger factory records every
// entry, the HTTP stack is the engine transport, and the start-up steps answer as each test scripts them.

#include "app/root/AM.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "backend/http/EngineWebRequestUtility.h"
#include "framework/app/Messenger.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TimerQueue.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::App::Testing {

class FakeConfiguration final : public IAMConfiguration {
public:
    Task<> BuildAsync(CancellationToken) override { return build.Task(); }
    Task<> FetchAsync() override { return fetch.Task(); }
    Task<> ConfigureAsync() override {
        ++configures;
        return Task<>::CompletedTask();
    }
    Event<const AMConfigurationChange&>& Changed() override { return changed; }
    void ClearCachedEntries() override { ++clears; }

    TaskCompletionSource<> build;
    TaskCompletionSource<> fetch;
    Event<const AMConfigurationChange&> changed;
    int configures = 0;
    int clears = 0;
};

class FakeSteps final : public IAMSteps {
public:
    std::shared_ptr<Logging::ICrashlyticsApi> BuildCrashlyticsApi() override { return nullptr; }
    AMLoggingParts BuildLoggerFactory(std::shared_ptr<Logging::ICrashlyticsApi>,
                                      std::shared_ptr<IClock> clock) override {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
        log = recorder;
        return {.Factory = factory, .LogsProvider = nullptr};
    }
    std::shared_ptr<Http::HttpMessageHandler> CreateTransport() override {
        return Http::EngineWebRequestUtility::CreateHttpMessageHandler();
    }
    std::shared_ptr<Http::HttpConnectionStatusHandler>
    CreateConnectionStatusHandler(std::shared_ptr<Http::HttpMessageHandler> transport,
                                  const Http::HttpConnectionStatusOptions& options) override {
        probe = options.PingUri() ? options.PingUri()->ToString() : std::string();
        return Http::EngineWebRequestUtility::CreateHttpConnectionStatusHandler(std::move(transport), options);
    }
    void CreateApplicationServices(AM&) override { journal.push_back("CreateApplicationServices"); }
    void RegisterAssetServices(AM&) override { journal.push_back("RegisterAssetServices"); }
    void InitPlayer(AM& root) override {
        journal.push_back("InitPlayer");
        if (onPlayer) {
            onPlayer(root);
        }
    }
    Task<> InitSettingsAsync(AM&, CancellationToken) override {
        journal.push_back("InitSettingsAsync");
        return Task<>::CompletedTask();
    }
    std::shared_ptr<IAMConfiguration> CreateConfiguration(AM&, const std::string& address) override {
        journal.push_back("CreateConfiguration " + address);
        return configuration;
    }
    Task<> InitServicesAsync(AM& root, CancellationToken) override {
        journal.push_back("InitServicesAsync");
        if (onServices) {
            onServices(root);
        }
        return Task<>::CompletedTask();
    }
    Task<> InitFeaturesAsync(AM&, CancellationToken) override {
        journal.push_back("InitFeaturesAsync");
        return Task<>::CompletedTask();
    }
    void InitPlacements(AM&) override { journal.push_back("InitPlacements"); }
    void InitNotifications(AM&) override { journal.push_back("InitNotifications"); }
    std::int32_t AndroidSdkLevel() override { return 34; }

    std::vector<std::string> journal;
    std::shared_ptr<Logging::RecordingLoggerTarget> log;
    std::shared_ptr<FakeConfiguration> configuration;
    std::function<void(AM&)> onPlayer;
    std::function<void(AM&)> onServices;
    std::string probe;
};

class AMTest : public Engine::Testing::EngineTest {
protected:
    AMTest() : timerScope_(timers_) {}
    ~AMTest() override {
        if (steps->configuration) {
            steps->configuration->build.TrySetResult();
            steps->configuration->fetch.TrySetResult();
        }
        runtime.reset();
        Messenger::SetDefault(previousDefault_);
    }

    // Creates the root (its wake-up runs at once); Frame() then starts it.
    // A fresh runtime on that device (the root of the previous one goes with it).
    void NewRuntime(const Engine::EngineRuntimeOptions& device) {
        runtime.reset();
        root = nullptr;
        runtime = std::make_unique<Engine::EngineRuntime>(device);
    }
    AM& CreateRoot(std::nullptr_t = nullptr, BuildInfoValues build = {}) {
        auto info = std::make_shared<BuildInfo>(std::move(build));
        root = Engine::GameObject::Create("App")->AddComponent<AM>(steps, settings, info);
        return *root;
    }
    // One frame; the manual timers follow the clock.
    void Step(float seconds = 0.1f) {
        Frame(seconds);
        timers_.Advance(std::chrono::nanoseconds(0));
    }

    void Steps(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            Step(seconds);
        }
    }

    std::vector<std::string> DebugLines(const std::string& category = "App") const {
        std::vector<std::string> out;
        for (const auto& e : steps->log->Entries()) {
            if (e.Level == Logging::LogLevel::Debug && e.Category == category) {
                out.push_back(e.Message);
            }
        }
        return out;
    }
    bool Logged(const std::string& message) const {
        for (const auto& e : steps->log->Entries()) {
            if (e.Message == message) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<FakeSteps> steps = std::make_shared<FakeSteps>();
    AMSettings settings;
    AM* root = nullptr;
    ManualTimerQueue timers_{clock};

private:
    TimerQueueScope timerScope_;
    std::shared_ptr<IMessenger> previousDefault_ = Messenger::Default();
};

} // namespace Corvella::App::Testing
