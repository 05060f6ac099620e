#include "backend/support/PlayerCountryCodeUpdater.h"

#include "backend/http/HttpClientExtensions.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "backend/support/CountryCodeResponse.h"
#include "backend/support/RequiredArgument.h"
#include "framework/core/TaskUtilities.h"

namespace Corvella::Support {

namespace {

// Disposes the client on every way out of the request.
class ClientScope {
public:
    explicit ClientScope(std::shared_ptr<Http::HttpClient> client) : client_(std::move(client)) {}
    ~ClientScope() {
        if (client_) {
            client_->Dispose();
        }
    }
    ClientScope(const ClientScope&) = delete;
    ClientScope& operator=(const ClientScope&) = delete;
    Http::HttpClient& operator*() const { return *client_; }

private:
    std::shared_ptr<Http::HttpClient> client_;
};

} // namespace

PlayerCountryCodeUpdater::PlayerCountryCodeUpdater(std::shared_ptr<IPlayerCountry> player,
                                                   std::shared_ptr<Http::IHttpClientFactory> clientFactory,
                                                   std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                                   const IReadOnlyKeyValueStorage& configuration,
                                                   std::shared_ptr<const IObjectSerializer> objectSerializer,
                                                   std::string serviceUrl, std::shared_ptr<IClock> clock,
                                                   ServiceEndpointPolicy endpointPolicy)
    : player_(RequiredArgument(std::move(player), "player")),
      clientFactory_(RequiredArgument(std::move(clientFactory), "clientFactory")),
      logger_(RequiredArgument(std::move(loggerFactory), "loggerFactory")->CreateLogger(ClientName)),
      objectSerializer_(RequiredArgument(std::move(objectSerializer), "objectSerializer")),
      serviceUrl_(std::move(serviceUrl)),
      endpointPath_(KeyValueStorageExtensions::GetString(configuration, EndpointKey, DefaultEndpoint)),
      clock_(RequiredArgument(std::move(clock), "clock")), endpointPolicy_(endpointPolicy) {
    if (!Http::Uri(serviceUrl_).IsAbsoluteUri()) {
        throw ArgumentException("The service address must be absolute.", "serviceUrl");
    }
}

void PlayerCountryCodeUpdater::Update() {
    // Whatever the update lets through is dropped without a log line.
    Forget(UpdateAsync(shared_from_this()), [](std::exception_ptr) {});
}

void PlayerCountryCodeUpdater::Dispose() {
    if (auto source = std::move(requestSource_)) {
        source->Cancel();
        source->Dispose();
    }
}

void PlayerCountryCodeUpdater::ApplyCachedCode() {
    const auto current = player_->Country();
    if (current && *current == *cachedCode_) {
        logger_->LogInformation("Cached country code is same as in player data {countryCode}", *cachedCode_);
        return;
    }
    player_->SetCountry(*cachedCode_);
    logger_->LogInformation("Updating country code from {oldCountryCode} to {countryCode} with cached value.", current,
                            *cachedCode_);
}

Task<> PlayerCountryCodeUpdater::UpdateAsync(std::shared_ptr<PlayerCountryCodeUpdater> self) {
    if (self->cachedCode_) {
        self->ApplyCachedCode();
        if (self->confirmedAt_ && self->clock_->Monotonic() - *self->confirmedAt_ < CacheLifetime) {
            co_return;
        }
    }
    if (self->requestSource_) {
        self->logger_->LogInformation("Ignoring update call as current call is in progress.");
        co_return;
    }
    auto source = std::make_shared<CancellationTokenSource>();
    self->requestSource_ = source;
    std::exception_ptr failure;
    try {
        auto request = RequestCountryCodeAsync(self, source->Token());
        const std::string code = co_await request;
        self->confirmedAt_ = self->clock_->Monotonic();
        self->cachedCode_ = code;
        const auto current = self->player_->Country();
        if (current && *current == code) {
            self->logger_->LogInformation("Country code is confirmed to be {countryCode}.", code);
        } else {
            self->player_->SetCountry(code);
            self->logger_->LogInformation(
                "Updated country code value from {oldCountryCode} to confirmed {countryCode}.", current, code);
        }
    } catch (const OperationCanceledException&) {
        // Our own cancellation (Dispose) ends quietly; a time-out or a queue overflow is a failure like any other.
        if (!source->IsCancellationRequested()) {
            failure = std::current_exception();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        self->logger_->LogWarning(failure, "Unable to get country code.");
    }
    if (self->requestSource_ == source) {
        self->requestSource_.reset();
        source->Cancel();
        source->Dispose();
    }
}

Task<std::string> PlayerCountryCodeUpdater::RequestCountryCodeAsync(std::shared_ptr<PlayerCountryCodeUpdater> self,
                                                                    CancellationToken cancellationToken) {
    ClientScope client(self->clientFactory_->CreateClient(ClientName));
    (*client).SetBaseAddress(Http::Uri(self->serviceUrl_));
    const Http::Uri address = Http::Uri::Combine(*(*client).BaseAddress(), Http::Uri(self->endpointPath_));
    ServiceEndpoints::EnsureAllowed(address, self->endpointPolicy_);
    auto get =
        Http::HttpClientExtensions::GetStringAsync(*client, std::optional<Http::Uri>(address), cancellationToken);
    const std::string body = co_await get;
    const auto response = self->objectSerializer_->Deserialize<std::optional<CountryCodeResponse>>(body);
    if (!response || response->result < 1 || response->cc.empty()) {
        throw InvalidOperationException("Unable to get country code. Response " + body);
    }
    co_return response->cc;
}

} // namespace Corvella::Support
