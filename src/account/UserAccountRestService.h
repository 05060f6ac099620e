#pragma once

// The client of the account service: DeleteAsync asks it, with one GET, to delete the player's account and
// returns the answer's body ("ok" when the service accepted), or none when the service refused the request
// with an error status (logged as a warning). A time-out (10 seconds) or a cancellation ends the task with
// that error. The address is the configured "general_account_url" followed by
//   game=tra&uid=<user id>&sig=<signature>&v=<version>&p=<platform>&l=<language>
// where the signature is the lower-case hexadecimal MD5 of the deployment's signature key followed by the
// user id; every value is percent-encoded, so that none of them can add parameters. Main thread only.

#include "account/IUserAccountApi.h"

#include "backend/config/IAppInfo.h"
#include "backend/http/HttpClientFactory.h"
#include "placements/ITaggable.h"
#include "player/record/IPlayer.h"

#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/logging/ILoggerFactory.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class UserAccountRestService final : public IUserAccountApi, public ITaggable {
public:
    static constexpr const char* TagName = "Account";
    static constexpr const char* GameCode = "tra";
    static constexpr std::chrono::seconds Timeout{10};

    // ArgumentNullException "player" / "appInfo" / "loggerFactory" / "httpClientFactory"; the configuration may
    // be null (then there is no account service address and nothing is sent).
    UserAccountRestService(std::shared_ptr<IPlayer> player, std::shared_ptr<const IAppInfo> appInfo,
                           std::shared_ptr<const IReadOnlyKeyValueStorage> gameConfig,
                           std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                           std::shared_ptr<Http::IHttpClientFactory> httpClientFactory, std::string signatureKey);

    Task<std::optional<std::string>> DeleteAsync(CancellationToken cancellationToken) override;

    // The deletion request's address; none without an account service address.
    std::optional<std::string> GetDeleteRequestUrl() const;

    const std::string& Tag() const override { return tag_; }

private:
    static Task<std::optional<std::string>> SendAsync(std::shared_ptr<Http::HttpClient> client,
                                                      std::shared_ptr<Logging::ILogger> logger, std::string url,
                                                      CancellationToken cancellationToken);

    std::shared_ptr<IPlayer> player_;
    std::shared_ptr<const IAppInfo> appInfo_;
    std::shared_ptr<const IReadOnlyKeyValueStorage> gameConfig_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Http::IHttpClientFactory> httpClientFactory_;
    std::string signatureKey_;
    std::string tag_ = TagName;
};

} // namespace Corvella::Tillora
