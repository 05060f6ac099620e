/*
 * Builds a signed deletion address from the player, the application info and the configuration,
 * then fetches it with a single GET. DeleteAsync does the set-up directly and leaves the waiting
 * to the static coroutine SendAsync. An empty result therefore has two causes, a missing address
 * or an HttpRequestException, and only the log tells them apart.
 */
#include "account/UserAccountRestService.h"

#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpRequestException.h"
#include "features/config/ConfigExtensions.h"

#include "framework/common/HashUtility.h"
#include "framework/common/UriExtensions.h"
#include "framework/core/Exceptions.h"

#include <utility>

namespace Corvella::Tillora {

UserAccountRestService::UserAccountRestService(std::shared_ptr<IPlayer> player, std::shared_ptr<const IAppInfo> appInfo,
                                               std::shared_ptr<const IReadOnlyKeyValueStorage> gameConfig,
                                               std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                               std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
                                               std::string signatureKey)
    : player_(std::move(player)), appInfo_(std::move(appInfo)), gameConfig_(std::move(gameConfig)),
      httpClientFactory_(std::move(httpClientFactory)), signatureKey_(std::move(signatureKey)) {
    if (!player_) {
        throw ArgumentNullException("player");
    }
    if (!appInfo_) {
        throw ArgumentNullException("appInfo");
    }
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    if (!httpClientFactory_) {
        throw ArgumentNullException("httpClientFactory");
    }
    // The factory is needed only for this call and is not kept.
    logger_ = loggerFactory->CreateLogger(TagName);
}

std::optional<std::string> UserAccountRestService::GetDeleteRequestUrl() const {
    // The configuration may be null here, as the constructor does not check it; the null pointer
    // is passed on and the helper's empty result means no address.
    const std::optional<std::string> base = ConfigExtensions::GetGeneralAccountUrl(gameConfig_.get());
    if (!base) {
        return std::nullopt;
    }
    // The same id is used in two forms: escaped in uid, raw in the signature. For the id "a b" the
    // address carries a%20b, while the hash covers the key followed by "a b". No separator is put
    // before "game=", so the configured address must already end with its "?" or "&".
    const std::string& userId = player_->UserId();
    // The user id and the language come from saves and sign-in: encoded, they can add no parameters.
    return *base + "game=" + GameCode + "&uid=" + UriExtensions::EscapeDataString(userId) +
           "&sig=" + HashUtility::GetMd5Hash(signatureKey_ + userId) +
           "&v=" + UriExtensions::EscapeDataString(appInfo_->VersionStr()) +
           "&p=" + UriExtensions::EscapeDataString(appInfo_->PlatformName()) +
           "&l=" + UriExtensions::EscapeDataString(player_->Language());
}

// Not a coroutine itself: the address is built from the player's values at the time of the call,
// and an exception during set-up leaves this method directly instead of through the task.
Task<std::optional<std::string>> UserAccountRestService::DeleteAsync(CancellationToken cancellationToken) {
    std::optional<std::string> url = GetDeleteRequestUrl();
    if (!url) {
        logger_->LogWarning("[{0}] no account service address: the deletion request was not sent",
                            std::string(TagName));
        return Task<std::optional<std::string>>::FromResult(std::nullopt);
    }
    std::shared_ptr<Http::HttpClient> client = httpClientFactory_->CreateClient(TagName);
    client->SetTimeout(Timeout);
    // Client, logger and address are handed over by value, so the coroutine owns what it uses and
    // a running request does not depend on this service staying alive.
    return SendAsync(std::move(client), logger_, std::move(*url), std::move(cancellationToken));
}

Task<std::optional<std::string>> UserAccountRestService::SendAsync(std::shared_ptr<Http::HttpClient> client,
                                                                   std::shared_ptr<Logging::ILogger> logger,
                                                                   std::string url,
                                                                   CancellationToken cancellationToken) {
    // Stays empty unless the request succeeds, so the caught error below ends in a normal return
    // without a body. Other exception types are not caught and end the task.
    std::optional<std::string> body;
    try {
        body = co_await Http::HttpClientExtensions::GetStringAsync(*client, url, cancellationToken);
    } catch (const Http::HttpRequestException& error) {
        logger->LogWarning("{Error}", error.Message());
    }
    co_return body;
}

} // namespace Corvella::Tillora
