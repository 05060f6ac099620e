/*
 * Lets a test drive the start-up of an AM root frame by frame and read back what it did. A test
 * scripts the shared FakeSteps first and then calls CreateRoot, which hands them to the root. As
 * the root calls its steps, they write the journal, and their callbacks put the fake player and
 * scene on the root. Step moves the frame and then the timers, after which the test reads the
 * counters, the journal and the recorded log. The fixture's destructor ends open configuration
 * waits before it takes the runtime down.
 */
#pragma once

// The root on a fresh engine runtime with a manual clock, its steps faked: the logger factory records every
// entry, the HTTP stack is the engine transport, and the start-up steps answer as each test scripts them.

#include "app/root/AM.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "backend/http/EngineWebRequestUtility.h"
#include "farm/loading/FarmLoader.h"
#include "framework/app/Messenger.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TimerQueue.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::App::Testing {

// Build and fetch stay pending until the test completes their sources, and repeated calls return
// the same task. The cancellation token is ignored, so cancelling does not end the build.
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
    // The recorder is kept in log as well as fed by the factory, so tests can read what the root
    // wrote. The Trace level lets the Debug lines through that DebugLines looks for.
    AMLoggingParts BuildLoggerFactory(std::shared_ptr<Logging::ICrashlyticsApi>,
                                      std::shared_ptr<IClock> clock) override {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
        log = recorder;
        return {.Factory = factory, .LogsProvider = nullptr};
    }
    std::shared_ptr<Http::HttpMessageHandler> CreateTransport() override {
        return Http::EngineWebRequestUtility::CreateHttpMessageHandler();
    }
    // Works on a copy of the options, as they come in const, and answers that the network is
    // there, so the outcome does not depend on the machine's connection.
    std::shared_ptr<Http::HttpConnectionStatusHandler>
    CreateConnectionStatusHandler(std::shared_ptr<Http::HttpMessageHandler> transport,
                                  const Http::HttpConnectionStatusOptions& options) override {
        probe = options.PingUri() ? options.PingUri()->ToString() : std::string();
        Http::HttpConnectionStatusOptions held = options;
        held.IsNetworkAvailable = [] { return true; };
        return Http::EngineWebRequestUtility::CreateHttpConnectionStatusHandler(std::move(transport), held);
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
    // File name and query are joined without a separator, so one journal entry checks both. A test
    // that sets no configuration makes this return null.
    std::shared_ptr<IAMConfiguration> CreateConfiguration(AM&, const std::string& fileName,
                                                          const std::string& query) override {
        journal.push_back("CreateConfiguration " + fileName + query);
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
    void InitPresentation(AM&) override { journal.push_back("InitPresentation"); }
    void InitPlacements(AM& root) override {
        journal.push_back("InitPlacements");
        if (onPlacements) {
            onPlacements(root);
        }
    }
    void InitNotifications(AM&) override { journal.push_back("InitNotifications"); }
    void RefreshCustomerSupport(AM&) override { journal.push_back("RefreshCustomerSupport"); }
    std::int32_t AndroidSdkLevel() override { return 34; }

    std::vector<std::string> journal;
    std::shared_ptr<Logging::RecordingLoggerTarget> log;
    std::shared_ptr<FakeConfiguration> configuration;
    // The callbacks run inside their step, after its journal entry, and an empty one is skipped.
    // They have to be set before the root reaches that step.
    std::function<void(AM&)> onPlayer;
    std::function<void(AM&)> onServices;
    std::function<void(AM&)> onPlacements;
    std::string probe;
};

// As constructed this is a new player with no farm visited. Setting the current farm does not mark
// it visited; the two are kept apart.
class FakeFarmPlayer final : public IAMFarmPlayer {
public:
    std::string CurrentFarm() const override { return current; }
    void SetCurrentFarm(const std::string& farmId) override { current = farmId; }
    bool HasVisitedFarm(const std::string& farmId) const override { return visited.contains(farmId); }
    bool DidFarmMarkedCompleted(const std::string& farmId) const override { return completed.contains(farmId); }
    bool DidUserWatchTutorial(const std::string& tutorial) const override { return watched.contains(tutorial); }
    bool FirstRun() const override { return firstRun; }
    void SetShoultStartFtueFromLevel(bool value) override { ftueFromLevel = value; }
    void SetShouldSkipStory(bool value) override { skipStory = value; }
    void SetInStoryDisabledGroup(bool value) override { storyDisabled = value; }
    void SetDidUserSkipFirstLocation(bool value) override { skippedFirstLocation = value; }
    std::chrono::nanoseconds TimeSinceInstall() const override { return sinceInstall; }
    std::int32_t RunsInARow() const override { return runsInARow; }
    std::int32_t DaysActive() const override { return daysActive; }

    std::string current;
    std::set<std::string> visited, completed, watched;
    bool firstRun = true;
    bool ftueFromLevel = false;
    bool skipStory = false;
    bool storyDisabled = false;
    bool skippedFirstLocation = false;
    std::chrono::nanoseconds sinceInstall = std::chrono::hours(1);
    std::int32_t runsInARow = 1;
    std::int32_t daysActive = 1;
};

// Only the popup manager registers; the farm never loads.
class PopupOnlyScene final : public IAMFarmScene {
public:
    bool HasSwitchController() const override { return false; }
    bool HasPopupManager() const override { return popups; }
    // Without a loader a start-up on this scene takes the path of a failed farm load.
    std::shared_ptr<Tillora::IFarmLoader> FarmLoader() override { return nullptr; }
    std::shared_ptr<Tillora::FloatProgress> LoadingProgress() override { return nullptr; }
    Task<> UpdateVistaraLocalizationProviderAsync(const std::string&, CancellationToken) override {
        return Task<>::CompletedTask();
    }
    void TakeLoadedContent(const std::shared_ptr<Tillora::IFarmLoadResult>&) override {}
    void InitializeLoadedFarm(const std::shared_ptr<Tillora::IFarmLoadResult>&) override {}
    void SetActiveFarmType(const std::string& farmId) override { activeFarm = farmId; }
    void ShowContentDownloadPopup() override { ++popupsShown; }
    void ReportStartFailed(const std::string& reason) override { failures.push_back(reason); }
    void RefreshActiveFarm() override {}
    void HideLoadingScreen() override { ++hidden; }
    void AppLoaded() override { ++appLoaded; }

    bool popups = false;
    std::string activeFarm;
    std::vector<std::string> failures;
    int popupsShown = 0;
    int hidden = 0;
    int appLoaded = 0;
};

// Segment lists by key and the player's segments.
class FakeSegments final : public IAMSegments {
public:
    Task<> InitializeAsync() override { return Task<>::CompletedTask(); }
    bool IsPlayerSegmentAny(const std::vector<std::string>& list) const override {
        for (const auto& id : list) {
            if (player.contains(id)) {
                return true;
            }
        }
        return false;
    }
    // The fallback serves a missing key, not a key stored with an empty list. An empty fallback
    // gives an empty list instead of a list holding one empty string.
    std::vector<std::string> SegmentList(const std::string& key, const std::string& fallback) const override {
        const auto found = lists.find(key);
        if (found != lists.end()) {
            return found->second;
        }
        return fallback.empty() ? std::vector<std::string>{} : std::vector<std::string>{fallback};
    }

    std::map<std::string, std::vector<std::string>> lists;
    std::set<std::string> player{"0"};
};

class AMTest : public Engine::Testing::EngineTest {
protected:
    AMTest() : timerScope_(timers_) {}
    // The order matters. Open configuration tasks are completed first so that no start-up is left
    // waiting on them, then the runtime goes with its root while steps and timers still exist, and
    // last the earlier default messenger returns, so the next test does not inherit this one's.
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
        // The old runtime is destroyed before the new one is made, so the two never overlap. The
        // root is a plain pointer into the old one and is cleared with it.
        runtime.reset();
        root = nullptr;
        runtime = std::make_unique<Engine::EngineRuntime>(device);
    }
    // The first parameter carries nothing; a caller with build values passes nullptr for it.
    // Settings and steps are handed over here, so a test sets them beforehand.
    AM& CreateRoot(std::nullptr_t = nullptr, BuildInfoValues build = {}) {
        auto info = std::make_shared<BuildInfo>(std::move(build));
        root = Engine::GameObject::Create("App")->AddComponent<AM>(steps, settings, info);
        return *root;
    }
    // One frame; the manual timers follow the clock.
    void Step(float seconds = 0.1f) {
        Frame(seconds);
        // Advancing by zero adds no time of its own: Frame has already moved the shared clock, and
        // this fires the timers that have become due.
        timers_.Advance(std::chrono::nanoseconds(0));
    }

    void Steps(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            Step(seconds);
        }
    }

    // Needs a root, as the recorder is null until one has built its logger factory.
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

    // The steps outlive NewRuntime, so the journal keeps growing over several roots, while log is
    // replaced by the recorder of the newest.
    std::shared_ptr<FakeSteps> steps = std::make_shared<FakeSteps>();
    AMSettings settings;
    AM* root = nullptr;
    // Must stay declared above timerScope_, which is built from it: members are constructed in
    // this order and destroyed in reverse, so the scope ends before its queue.
    ManualTimerQueue timers_{clock};

private:
    TimerQueueScope timerScope_;
    std::shared_ptr<IMessenger> previousDefault_ = Messenger::Default();
};

} // namespace Corvella::App::Testing
