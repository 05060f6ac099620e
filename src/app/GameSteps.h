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
#include "app/GamePlayState.h"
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

class GameSteps final : public IAMSteps, public IGameStart, public std::enable_shared_from_this<GameSteps> {
public:
    explicit GameSteps(std::shared_ptr<PlayState> state);
    ~GameSteps() override;

    // The game once InitPlayer made it (null before, and once the root is disposed).
    const std::shared_ptr<PlayGame>& Game() const noexcept override { return game_; }
    // The game's services, and its whole composition (services, features and presentation), have ended,
    // successfully or not.
    GameStartSignal& ServicesDone() noexcept override { return servicesDone_; }
    GameStartSignal& Composed() noexcept override { return composed_; }
    const std::shared_ptr<PlayState>& State() const noexcept override { return state_; }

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

// The game's placement step of the root's start-up: once the game is composed (its parts have handed over
// their registrations), the root's wiring runs over the game's placements, event manager, inventory (the
// out-of-coins hook) and popup manager (the low-disk-space popup). Holds the steps weakly; ends quietly when
// they, the game or the root are gone.
Task<> WireGamePlacementsAsync(std::weak_ptr<GameSteps> steps);

// The root's local reminders over the game: once the game's composition has ended, the reminders are made over
// the game's local notifications, its daily word puzzle (the game's stand-in while none is composed) and its
// texts, and the root holds them until it is disposed (they follow the daily puzzle and are rebuilt on a
// language change). The game's sources answer no hourly or daily bonus campaign and no refillable lives (lives
// are unlimited); the word tip reads the root's word-game word.
// Ends quietly when the start-up's signal goes first or the game has no local notifications (logged).
Task<> ConnectRemindersAsync(std::weak_ptr<GameSteps> steps);

} // namespace Corvella::App
