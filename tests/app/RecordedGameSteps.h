#pragma once

// The game booted in process as the executable boots it (the engine runtime, the first scene with the root
// over the game's steps, the built-in content and the shipped packs): the game's steps (GameSteps) with the
// root's log recorded at every level (the game's own log file keeps Information and above) and a hook before
// each step a test wants to look at or make fail, and the boot that runs frames until the start-up has ended.

#include "support/BuildPaths.h"

#include "app/GameBoot.h"
#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"

#include "framework/logging/LoggerFactoryBuilder.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Corvella::App::Testing {

class RecordedGameSteps final : public IAMSteps {
public:
    explicit RecordedGameSteps(std::shared_ptr<PlayState> state)
        : steps_(std::make_shared<GameSteps>(std::move(state))) {}

    const std::shared_ptr<GameSteps>& Steps() const { return steps_; }
    const std::shared_ptr<Logging::RecordingLoggerTarget>& Log() const { return log_; }

    // Run before the step of that name (a hook that throws fails the step).
    std::function<void(AM&)> BeforePlayer;
    std::function<void(AM&)> BeforePresentation;

    std::shared_ptr<Logging::ICrashlyticsApi> BuildCrashlyticsApi() override { return steps_->BuildCrashlyticsApi(); }
    AMLoggingParts BuildLoggerFactory(std::shared_ptr<Logging::ICrashlyticsApi> crashlytics,
                                      std::shared_ptr<IClock> clock) override {
        AMLoggingParts parts = steps_->BuildLoggerFactory(std::move(crashlytics), clock);
        parts.Factory = Logging::LoggerFactoryBuilder()
                            .AddTarget(log_)
                            .SetMinLogLevel(Logging::LogLevel::Trace)
                            .SetClock(std::move(clock))
                            .Build();
        return parts;
    }
    std::shared_ptr<Http::HttpMessageHandler> CreateTransport() override { return steps_->CreateTransport(); }
    std::shared_ptr<Http::HttpConnectionStatusHandler>
    CreateConnectionStatusHandler(std::shared_ptr<Http::HttpMessageHandler> transport,
                                  const Http::HttpConnectionStatusOptions& options) override {
        return steps_->CreateConnectionStatusHandler(std::move(transport), options);
    }
    void CreateApplicationServices(AM& root) override { steps_->CreateApplicationServices(root); }
    void RegisterAssetServices(AM& root) override { steps_->RegisterAssetServices(root); }
    void InitPlayer(AM& root) override {
        if (BeforePlayer) {
            BeforePlayer(root);
        }
        steps_->InitPlayer(root);
    }
    Task<> InitSettingsAsync(AM& root, CancellationToken token) override {
        return steps_->InitSettingsAsync(root, std::move(token));
    }
    std::shared_ptr<IAMConfiguration> CreateConfiguration(AM& root, const std::string& fileName,
                                                          const std::string& query) override {
        return steps_->CreateConfiguration(root, fileName, query);
    }
    Task<> InitServicesAsync(AM& root, CancellationToken token) override {
        return steps_->InitServicesAsync(root, std::move(token));
    }
    Task<> InitFeaturesAsync(AM& root, CancellationToken token) override {
        return steps_->InitFeaturesAsync(root, std::move(token));
    }
    void InitPresentation(AM& root) override {
        if (BeforePresentation) {
            BeforePresentation(root);
        }
        steps_->InitPresentation(root);
    }
    void InitPlacements(AM& root) override { steps_->InitPlacements(root); }
    void InitNotifications(AM& root) override { steps_->InitNotifications(root); }
    void RefreshCustomerSupport(AM& root) override { steps_->RefreshCustomerSupport(root); }
    std::int32_t AndroidSdkLevel() override { return steps_->AndroidSdkLevel(); }

private:
    std::shared_ptr<GameSteps> steps_;
    std::shared_ptr<Logging::RecordingLoggerTarget> log_ = std::make_shared<Logging::RecordingLoggerTarget>();
};

// The engine runtime the executable makes over the game's resources, with the data and cache folders "data" and
// "cache" below `folder`.
inline std::unique_ptr<Engine::EngineRuntime> MakeGameRuntime(const std::filesystem::path& folder) {
    std::vector<std::string> arguments{"test",
                                       "--resources",
                                       TILLORA_RESOURCES_DIR,
                                       "--data-dir",
                                       (folder / "data").string(),
                                       "--cache-dir",
                                       (folder / "cache").string()};
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    return std::make_unique<Engine::EngineRuntime>(
        Engine::EngineRuntimeOptions::ForMachine(static_cast<int>(argv.size()), argv.data()));
}

// One start of the game on a data folder ("data" and "cache" below it), run frame by frame until its start-up
// has ended (or 60 s have passed); the runtime goes with the object (or with Shutdown).
class RecordedGameBoot {
public:
    RecordedGameBoot(const std::filesystem::path& folder, std::shared_ptr<RecordedGameSteps> steps,
                     std::shared_ptr<PlayState> state, std::function<AMSettings()> settings = {})
        : state_(std::move(state)), steps_(std::move(steps)), runtime_(MakeGameRuntime(folder)) {
        context_ = GameBoot::InstallEngineServices(*runtime_, std::filesystem::path(TILLORA_RESOURCES_DIR) / "farms");
        // The root's settings are made in the scene, where the engine runs (they may read the resources).
        runtime_->RegisterScene("Main", [steps = steps_, settings = std::move(settings)] {
            Engine::GameObject::Create("Application")
                ->AddComponent<AM>(steps, settings ? settings() : AMSettings{}, GameBoot::MakeBuildInfo());
        });
        runtime_->Boot("Main");
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!state_->InitializationEnded && std::chrono::steady_clock::now() < giveUp) {
            runtime_->RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~RecordedGameBoot() { Shutdown(); }
    RecordedGameBoot(const RecordedGameBoot&) = delete;
    RecordedGameBoot& operator=(const RecordedGameBoot&) = delete;

    // Runs frames until the task has ended (or 60 s have passed); whether it ended.
    bool RunUntilDone(const Task<>& task) {
        return RunUntil([&task] { return task.IsCompleted(); });
    }
    // Runs frames until `done` answers true (or 60 s have passed); whether it did.
    bool RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (runtime_ && !done() && std::chrono::steady_clock::now() < giveUp) {
            runtime_->RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // The root's disposal (with the game's), then the runtime's end.
    void Shutdown() {
        if (!runtime_) {
            return;
        }
        runtime_->Shutdown();
        GameBoot::UninstallEngineServices();
        context_ = {};
        runtime_.reset();
    }

private:
    std::shared_ptr<PlayState> state_;
    std::shared_ptr<RecordedGameSteps> steps_;
    std::unique_ptr<Engine::EngineRuntime> runtime_;
    EventSubscription context_;
};

#if defined(TILLORA_SHIPPED_DIR)

// A test over one start of the game on the build's shipped folder, in a data folder of its own
// (<temp>/tillora_<prefix>_<pid>_<test name>, removed before and after the test); Boot() starts it.
class ShippedGameBootTest : public ::testing::Test {
protected:
    explicit ShippedGameBootTest(const std::string& prefix)
        : folder_(std::filesystem::temp_directory_path() /
                  ("tillora_" + prefix + "_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(folder_);
    }
    ~ShippedGameBootTest() override {
        if (boot_) {
            boot_->Shutdown();
        }
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    // Over the shipped files, or over a copy of them in `shipped`.
    void Boot(const std::string& shipped = TILLORA_SHIPPED_DIR) {
        state_ = std::make_shared<PlayState>();
        state_->ShippedPath = shipped;
        steps_ = std::make_shared<RecordedGameSteps>(state_);
        boot_ = std::make_unique<RecordedGameBoot>(folder_, steps_, state_);
    }

    // Boots the game and answers the features it composed; none, with the test failed, when the start-up did not end
    // or composed no features.
    std::shared_ptr<FeatureComposition> BootComposedFeatures(const std::string& shipped = TILLORA_SHIPPED_DIR) {
        Boot(shipped);
        if (!state_->InitializationEnded || !AM::Instance()) {
            ADD_FAILURE() << "the start-up did not end";
            return nullptr;
        }
        const auto game = steps_->Steps()->Game();
        if (game == nullptr || game->Features()->ComposedFeatures() == nullptr) {
            ADD_FAILURE() << "the game composed no features";
            return nullptr;
        }
        return game->Features()->ComposedFeatures();
    }

    std::filesystem::path folder_;
    std::shared_ptr<PlayState> state_;
    std::shared_ptr<RecordedGameSteps> steps_;
    std::unique_ptr<RecordedGameBoot> boot_;
};

#endif

} // namespace Corvella::App::Testing
