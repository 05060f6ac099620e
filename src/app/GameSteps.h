#pragma once

// The game's steps of the application root (IAMSteps): the platform's pieces of the root's factories (the
// crash-report API and the logger factory with its file target in "Logs", the engine transport and its
// connection-status handler) and the start-up phases of the game (PlayGame), in the root's order: the player
// objects, the configuration over the shipped archive, the services, the features, the presentation (the
// screens and the farm, once the features are composed), the placements. The farm scene, the player's farm facts and
// the segments reach the root through GameFarmScene, GameFarmPlayer and GameSegments. The game is disposed, after a
// last save, when the root is.
//
// Main thread only.

#include "account/LocalNotifications.h"
#include "app/PlayGame.h"
#include "app/root/AMSteps.h"
#include "backend/settings/FileKeyValueStorage.h"

#include "framework/core/Task.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/FileLoggerTarget.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine {
class IFrameCapture;
} // namespace Corvella::Engine

namespace Corvella::Tillora {
class ServiceComposition;
} // namespace Corvella::Tillora

namespace Corvella::App {

// Where the game's loading screen is: up and taking the input meant for what is below it, fading out (it takes
// none: what is below takes it), or gone.
enum class LoadingCoverState : std::int32_t { Covering = 0, Fading = 1, Gone = 2 };

// What the executable hands the game and reads back from it.
struct PlayState {
    std::shared_ptr<Logging::FileLoggerTarget> FileTarget;
    // The lobby is up (or the start-up ended without a game): typed lines may be read.
    bool InitializationEnded = false;
    // The lobby came up: the game showed itself.
    bool LobbyShown = false;
    // Why the start-up ended without a game to show (its screens could not be built, no screen came up to show
    // a failed farm); empty while it has not failed. The executable then ends with an error.
    std::string FailedStart;
    // The files the build ships (the configuration archive and the level packs).
    std::filesystem::path ShippedPath;
    // The level bank's content server; empty: the shipped pack only.
    std::string ContentUrl;
    // The command line's "--debug": debug texts on the screens.
    bool Debug = false;
    // The window's frame capture, set once the window exists and cleared before it goes; null: none.
    std::shared_ptr<Engine::IFrameCapture> FrameCapture;
    // The loading screen is fully up with its tip and its help button (set by the game's steps).
    std::function<bool()> LoadingScreenComplete;
    // Where the loading screen is (set by the game's steps); unset: there is none.
    std::function<LoadingCoverState()> LoadingCover;
    // When the root's start-up reached its loading-completed step (the lobby's turn); unset before.
    std::optional<std::chrono::steady_clock::time_point> AppLoadedAt;
    // The real-time seconds the start-up's loading screen stays up at least (the command line's "--loading-hold
    // SECONDS"), so that a person can read its tip; 0: it goes as soon as the first farm is loaded.
    float MinimumLoadingSeconds = 0;
    // The link the game was opened with (the command line's "--deeplink URL"); empty: none.
    std::string OpeningDeeplink;
    // The composed game once the start-up made it (held weakly: the steps own it), for in-process drivers.
    std::weak_ptr<PlayGame> Game;
};

// A moment of the start-up that later steps wait for; waits still open when it goes are cancelled.
class GameStartSignal {
public:
    GameStartSignal() = default;
    GameStartSignal(const GameStartSignal&) = delete;
    GameStartSignal& operator=(const GameStartSignal&) = delete;
    ~GameStartSignal();
    void Set();
    bool IsSet() const noexcept { return set_; }
    // Completes once Set has been called (at once after it).
    Task<> WaitAsync();

private:
    bool set_ = false;
    std::vector<TaskCompletionSource<>> waiters_;
};

class GameSteps final : public IAMSteps, public std::enable_shared_from_this<GameSteps> {
public:
    explicit GameSteps(std::shared_ptr<PlayState> state);
    ~GameSteps() override;

    // The game once InitPlayer made it (null before, and once the root is disposed).
    const std::shared_ptr<PlayGame>& Game() const noexcept { return game_; }
    // The game's services, and its whole composition (services, features and presentation), have ended,
    // successfully or not.
    GameStartSignal& ServicesDone() noexcept { return servicesDone_; }
    GameStartSignal& Composed() noexcept { return composed_; }
    const std::shared_ptr<PlayState>& State() const noexcept { return state_; }

    std::shared_ptr<Logging::ICrashlyticsApi> BuildCrashlyticsApi() override;
    AMLoggingParts BuildLoggerFactory(std::shared_ptr<Logging::ICrashlyticsApi> crashlytics,
                                      std::shared_ptr<IClock> clock) override;
    std::shared_ptr<Http::HttpMessageHandler> CreateTransport() override;
    std::shared_ptr<Http::HttpConnectionStatusHandler>
    CreateConnectionStatusHandler(std::shared_ptr<Http::HttpMessageHandler> transport,
                                  const Http::HttpConnectionStatusOptions& options) override;
    void CreateApplicationServices(AM& root) override;
    void RegisterAssetServices(AM& root) override;
    void InitPlayer(AM& root) override;
    Task<> InitSettingsAsync(AM& root, CancellationToken cancellationToken) override;
    std::shared_ptr<IAMConfiguration> CreateConfiguration(AM& root, const std::string& fileName,
                                                          const std::string& query) override;
    Task<> InitServicesAsync(AM& root, CancellationToken cancellationToken) override;
    Task<> InitFeaturesAsync(AM& root, CancellationToken cancellationToken) override;
    void InitPresentation(AM& root) override;
    void InitPlacements(AM& root) override;
    void InitNotifications(AM& root) override;
    void RefreshCustomerSupport(AM& root) override;
    std::int32_t AndroidSdkLevel() override { return 0; }

    // The last save and the game's disposal (the root's disposal runs it).
    void Shutdown();
    // The settings store over "prefs.bin" in the persistent data folder, once the settings step made it.
    const std::shared_ptr<FileKeyValueStorage>& SettingsStore() const noexcept { return settings_; }
    // The local notifications, once the notifications step made them (a stand-in that posts nothing).
    const std::shared_ptr<Tillora::ILocalNotifications>& Notifications() const noexcept { return notifications_; }

private:
    static Task<> ServicesAsync(std::shared_ptr<GameSteps> self, CancellationToken cancellationToken);
    static Task<> FeaturesAsync(std::shared_ptr<GameSteps> self, AM& root, CancellationToken cancellationToken);
    void ConnectRoot(AM& root);

    std::shared_ptr<PlayState> state_;
    std::shared_ptr<IClock> clock_;
    std::shared_ptr<PlayGame> game_;
    std::shared_ptr<FileKeyValueStorage> settings_;
    // The infrastructure services' composition and its task (the start-up events and the sign-in), awaited
    // at the end of the services step.
    std::shared_ptr<Tillora::ServiceComposition> services_;
    Task<> servicesTask_;
    std::shared_ptr<Tillora::ILocalNotifications> notifications_;
    GameStartSignal servicesDone_;
    GameStartSignal composed_;
    // The presentation (GamePresentation): started by the root's presentation step, it goes on once the features
    // step has composed the features (or found it has none to compose); the composition ends when both have.
    static Task<> PresentationAsync(std::weak_ptr<GameSteps> weak);
    void EndComposition(bool presentation);
    // The start-up cannot show the game: the executable stops waiting for the lobby and ends with an error that
    // says why (the first reason given is kept).
    void Fail(const std::string& reason);
    GameStartSignal featuresReady_;
    bool featuresComposed_ = false;
    bool featuresEnded_ = false;
    bool presentationEnded_ = false;
    bool shutDown_ = false;
};

} // namespace Corvella::App
