#pragma once

// The application the executable runs: it offers the root's services by type (the logger factory, the
// messenger, the update provider and the HTTP client factory, as the framework's IHttpClientFactory and as
// the HTTP stack's), and initializes by waiting for the cloud SDK's start-up check and then composing the game
// (PlayGame), whose start screen it shows. Each late frame lets the game write a changed player; a pause and
// the end of the application write the save at once.

#include "app/PlayGame.h"
#include "framework/app/IApplication.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/app/ServiceRegistry.h"

#include <memory>
#include <typeindex>

namespace Corvella::App {

class PlayApplication final : public IApplication,
                              public IEngineApplicationEvents,
                              public IServiceProvider,
                              public std::enable_shared_from_this<PlayApplication> {
public:
    PlayApplication(std::shared_ptr<Logging::ILoggerFactory> loggerFactory, std::shared_ptr<Logging::ILogger> logger,
                    std::shared_ptr<IMessenger> messenger, std::shared_ptr<IUpdateProvider> updateProvider,
                    std::shared_ptr<IHttpClientFactory> httpClientFactory, PlayGame::Context game = {});

    Task<> InitializeAsync(CancellationToken cancellationToken) override;
    void Dispose() override;

    IServiceProvider* ServiceProvider() override { return this; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return logger_; }
    std::shared_ptr<Logging::ILoggerFactory> LoggerFactory() const override { return loggerFactory_; }
    std::shared_ptr<IMessenger> Messenger() const override { return messenger_; }
    std::shared_ptr<IHttpClientFactory> HttpClientFactory() const override { return httpClientFactory_; }

    ServiceObject GetServiceObject(std::type_index type) override { return services_.GetServiceObject(type); }
    std::shared_ptr<void> GetService(std::type_index type) override { return services_.GetService(type); }

    void OnCreated() override;
    void OnStarted() override {}
    void OnDestroyed() override;
    void OnFocusChanged(bool) override {}
    void OnPauseChanged(bool paused) override;
    void OnFrame() override {}
    void OnLateFrame() override;

    // The game, once the initialization has composed it.
    const std::shared_ptr<PlayGame>& Game() const { return game_; }

private:
    static Task<> InitializeCoreAsync(std::shared_ptr<Logging::ILogger> logger, CancellationToken cancellationToken);
    static Task<> InitializeGameAsync(std::shared_ptr<PlayApplication> self, CancellationToken cancellationToken);

    std::shared_ptr<Logging::ILoggerFactory> loggerFactory_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<IHttpClientFactory> httpClientFactory_;
    ServiceRegistry services_;
    PlayGame::Context gameContext_;
    std::shared_ptr<PlayGame> game_;
    bool disposed_ = false;
};

} // namespace Corvella::App
