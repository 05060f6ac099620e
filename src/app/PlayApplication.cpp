/*
 * Holds the service registry and the one game of the running application. The constructor
 * registers the services, InitializeAsync later builds the game over them, and the engine events
 * then reach the game through `game_`, which is null before composition and after Dispose.
 * `disposed_` links Dispose with the initialization, which can be suspended while Dispose runs and
 * so checks the flag after its waits.
 */
#include "app/PlayApplication.h"

#include "backend/http/HttpClientFactory.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "framework/logging/FirebaseInitializer.h"

#include <cstdio>

namespace Corvella::App {

PlayApplication::PlayApplication(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                 std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<IMessenger> messenger,
                                 std::shared_ptr<IUpdateProvider> updateProvider,
                                 std::shared_ptr<IHttpClientFactory> httpClientFactory, PlayGame::Context game)
    : loggerFactory_(std::move(loggerFactory)), logger_(std::move(logger)), messenger_(std::move(messenger)),
      httpClientFactory_(std::move(httpClientFactory)), gameContext_(std::move(game)) {
    services_.Add<Logging::ILoggerFactory>(loggerFactory_);
    services_.Add<IMessenger>(messenger_);
    // The registry holds the only reference this object keeps to the update provider;
    // InitializeGameAsync looks it up there, so it must be registered before initialization.
    services_.Add<IUpdateProvider>(std::move(updateProvider));
    if (httpClientFactory_) {
        services_.Add<IHttpClientFactory>(httpClientFactory_);
        // Clients are made through the HTTP stack's interface.
        if (auto clients = std::dynamic_pointer_cast<Http::IHttpClientFactory>(httpClientFactory_)) {
            services_.Add<Http::IHttpClientFactory>(std::move(clients));
        }
    }
}

void PlayApplication::OnCreated() {
    logger_->LogInformation("Application created");
}

void PlayApplication::OnDestroyed() {
    if (game_) {
        game_->SaveNow();
    }
    logger_->LogInformation("Application destroyed");
}

// Only entering a pause saves; resuming does nothing.
void PlayApplication::OnPauseChanged(bool paused) {
    if (paused && game_) {
        game_->SaveNow();
    }
}

void PlayApplication::OnLateFrame() {
    if (game_) {
        game_->LateUpdate();
    }
}

// Safe to call repeatedly. The save comes before the game's own Dispose, which stops saving, and
// the reset leaves later engine events without a game to call. Emptying the registry drops its
// references, while the accessors for the logger, messenger and HTTP factory still answer from
// their fields.
void PlayApplication::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    if (game_) {
        game_->SaveNow();
        game_->Dispose();
        game_.reset();
    }
    services_ = ServiceRegistry{};
}

Task<> PlayApplication::InitializeAsync(CancellationToken cancellationToken) {
    return InitializeGameAsync(shared_from_this(), std::move(cancellationToken));
}

// Static, with `self` held by value in the coroutine frame, so the application outlives each
// suspension even if its other owners let go.
Task<> PlayApplication::InitializeGameAsync(std::shared_ptr<PlayApplication> self,
                                            CancellationToken cancellationToken) {
    auto core = InitializeCoreAsync(self->logger_, cancellationToken);
    co_await core;
    auto clients = std::dynamic_pointer_cast<Http::IHttpClientFactory>(self->httpClientFactory_);
    if (!clients || !self->gameContext_.Clock || self->disposed_) {
        // Without them there is no game to compose (a bare application root).
        co_return;
    }
    // Works on a copy: this object's own services replace whatever the caller's context held, and
    // `gameContext_` stays as given.
    PlayGame::Context context = self->gameContext_;
    context.LoggerFactory = self->loggerFactory_;
    context.Messenger = self->messenger_;
    context.HttpClients = clients;
    // The game's timed waits (a farm switch's time-outs) run on the application's frames.
    context.UpdateProvider = ServiceProviderExtensions::GetService<IUpdateProvider>(self->services_);
    int major = 0;
    int minor = 0;
    int patch = 0;
    // Parts that do not parse stay 0: "1.12.3" gives 10000 + 1200 + 3 = 11203, and "2.5" gives
    // 20500. Codes sort like versions while minor and patch stay below 100.
    std::sscanf(context.VersionStr.c_str(), "%d.%d.%d", &major, &minor, &patch);
    context.VersionCode = major * 10000 + minor * 100 + patch;
    auto create = PlayGame::CreateAsync(std::move(context), cancellationToken);
    auto game = co_await create;
    // A Dispose during creation found `game_` still null, so the finished game has to be disposed
    // here.
    if (self->disposed_) {
        game->Dispose();
        co_return;
    }
    // Stored before Start, so that Game() and the engine events already find it while it starts.
    self->game_ = std::move(game);
    self->game_->Start();
}

Task<> PlayApplication::InitializeCoreAsync(std::shared_ptr<Logging::ILogger> logger,
                                            CancellationToken cancellationToken) {
    auto& firebase = Logging::FirebaseInitializer::Shared();
    firebase.Initialize(Logging::FirebaseOptions{});
    co_await firebase.WaitInitializedAsync(cancellationToken);
    co_await Task<>::Yield();
    logger->LogInformation("Application initialized");
}

} // namespace Corvella::App
