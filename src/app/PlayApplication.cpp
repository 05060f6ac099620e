#include "app/PlayApplication.h"

#include "backend/http/HttpClientFactory.h"
#include "framework/logging/FirebaseInitializer.h"

namespace Corvella::App {

PlayApplication::PlayApplication(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                 std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<IMessenger> messenger,
                                 std::shared_ptr<IUpdateProvider> updateProvider,
                                 std::shared_ptr<IHttpClientFactory> httpClientFactory)
    : loggerFactory_(std::move(loggerFactory)), logger_(std::move(logger)), messenger_(std::move(messenger)),
      httpClientFactory_(std::move(httpClientFactory)) {
    services_.Add<Logging::ILoggerFactory>(loggerFactory_);
    services_.Add<IMessenger>(messenger_);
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
    logger_->LogInformation("Application destroyed");
}

void PlayApplication::Dispose() {
    services_ = ServiceRegistry{};
}

Task<> PlayApplication::InitializeAsync(CancellationToken cancellationToken) {
    return InitializeCoreAsync(logger_, std::move(cancellationToken));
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
