#pragma once

// Keeps the player record's country as the backend sees it (from the request's origin). Each Update first
// re-applies a confirmed code it holds (in memory, for one hour): a player country changed elsewhere is put
// back. Without a code, or one hour or more after the last confirmation, it asks the backend ("CountryCode"
// client, GET <service address><"CountryCodeEndpoint", default "authenticator/cc/">) and writes a confirmed
// code that differs. One request at a time: an Update while one is in flight is ignored. A failure is logged
// as a Warning and leaves the country as it was; the next Update tries again. Dispose cancels a request in
// flight without a Warning. The address must be https (ServiceEndpoints), checked on every request.
//
// Logs (category "CountryCode", Information unless said):
//   "Cached country code is same as in player data {countryCode}"
//   "Updating country code from {oldCountryCode} to {countryCode} with cached value."
//   "Ignoring update call as current call is in progress."
//   "Country code is confirmed to be {countryCode}."
//   "Updated country code value from {oldCountryCode} to confirmed {countryCode}."
//   Warning "Unable to get country code." with the error
//
// Main thread: the request's continuations come back to the context Update was called on. Hold it in a
// shared_ptr (a request in flight keeps it alive).

#include "backend/http/HttpClientFactory.h"
#include "backend/support/IPlayerCountry.h"
#include "backend/support/IPlayerCountryCodeUpdater.h"
#include "backend/support/ServiceEndpoints.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Clock.h"
#include "framework/core/IDisposable.h"
#include "framework/core/Task.h"
#include "framework/logging/ILoggerFactory.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Corvella {
class IObjectSerializer;
} // namespace Corvella

namespace Corvella::Support {

class PlayerCountryCodeUpdater final : public IPlayerCountryCodeUpdater,
                                       public IDisposable,
                                       public std::enable_shared_from_this<PlayerCountryCodeUpdater> {
public:
    static constexpr const char* ClientName = "CountryCode";
    static constexpr const char* EndpointKey = "CountryCodeEndpoint";
    static constexpr const char* DefaultEndpoint = "authenticator/cc/";
    static constexpr std::chrono::hours CacheLifetime{1};

    // ArgumentNullException for a missing service; ArgumentException "serviceUrl" for an address that is not
    // absolute.
    PlayerCountryCodeUpdater(std::shared_ptr<IPlayerCountry> player,
                             std::shared_ptr<Http::IHttpClientFactory> clientFactory,
                             std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                             const IReadOnlyKeyValueStorage& configuration,
                             std::shared_ptr<const IObjectSerializer> objectSerializer, std::string serviceUrl,
                             std::shared_ptr<IClock> clock, ServiceEndpointPolicy endpointPolicy = {});

    void Update() override;
    void Dispose() override;

    const std::string& EndpointPath() const noexcept { return endpointPath_; }

private:
    static Task<> UpdateAsync(std::shared_ptr<PlayerCountryCodeUpdater> self);
    static Task<std::string> RequestCountryCodeAsync(std::shared_ptr<PlayerCountryCodeUpdater> self,
                                                     CancellationToken cancellationToken);
    // Step one of an update: the cached code back into the player record.
    void ApplyCachedCode();

    std::shared_ptr<IPlayerCountry> player_;
    std::shared_ptr<Http::IHttpClientFactory> clientFactory_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<const IObjectSerializer> objectSerializer_;
    std::string serviceUrl_;
    std::string endpointPath_;
    std::shared_ptr<IClock> clock_;
    ServiceEndpointPolicy endpointPolicy_;
    std::optional<MonotonicTime> confirmedAt_;
    std::optional<std::string> cachedCode_;
    std::shared_ptr<CancellationTokenSource> requestSource_;
};

} // namespace Corvella::Support
