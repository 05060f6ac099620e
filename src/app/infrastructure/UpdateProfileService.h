#pragma once

// Sends the player's name and avatar to the tournament service, so that other players see them on the
// tournament and leaderboard screens. Changes arrive as UsernameChangedMessage / AvatarChangedMessage on the
// messenger; each frame, while something waits, the device is online and at least RetryInterval of real time
// has passed since the last request began, one POST "tournaments/update-profile?v=<version>&p=<platform>" goes
// out over the authorized client "UserProfile" (5-second time-out) with a fresh "xquid" header and the body
// {"avatar" : 3,"name" : "Ann"} (each member only when waiting). One request runs at a time.
//
// A success clears the values that request sent; a value that changed while it ran stays waiting for the
// next attempt. Any other answer or a failure keeps the values and is logged:
//   Error "Unable to send an update name and avatar request. Status code: {StatusCode}"
//   Error "Unable to send an update name and avatar request: {Error}"
//
// Create() registers the two messages on the messenger and subscribes to per-frame updates; Dispose() ends
// the updates and disposes the client (the registrations stay until the service is destroyed).

#include "backend/http/HttpClientFactory.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IUpdatable.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/common/Disposable.h"
#include "framework/core/Clock.h"
#include "framework/logging/ILogger.h"
#include "player/tools/ProductMessages.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Corvella::Tillora {

struct UpdateProfileServiceOptions {
    // The tournament service's base address (absolute).
    std::string ServiceUrl;
    // The application version text and the platform's name of the request's query.
    std::string Version;
    std::string PlatformName;
    // Whether the device can reach the internet; online when none.
    std::function<bool()> IsInternetReachable;
};

class UpdateProfileService final : public Disposable,
                                   public IUpdatable,
                                   public IRecipient<UsernameChangedMessage>,
                                   public IRecipient<AvatarChangedMessage>,
                                   public std::enable_shared_from_this<UpdateProfileService> {
public:
    static constexpr const char* ClientName = "UserProfile";
    static constexpr const char* RelativePath = "tournaments/update-profile";
    static constexpr std::chrono::seconds Timeout{5};
    static constexpr std::chrono::seconds RetryInterval{10};
    static constexpr std::int32_t NoAvatar = std::numeric_limits<std::int32_t>::min();

    // ArgumentNullException for a missing logger, factory, update provider, messenger or clock.
    static std::shared_ptr<UpdateProfileService>
    Create(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<Http::IHttpClientFactory> httpClientFactory,
           std::shared_ptr<IUpdateProvider> updateProvider, std::shared_ptr<IMessenger> messenger,
           std::shared_ptr<IClock> clock, UpdateProfileServiceOptions options);

    UpdateProfileService(const UpdateProfileService&) = delete;
    UpdateProfileService& operator=(const UpdateProfileService&) = delete;
    ~UpdateProfileService() override;

    void Dispose() override { Disposable::Dispose(); }

    void Receive(UsernameChangedMessage& message) override;
    void Receive(AvatarChangedMessage& message) override;
    void Update() override;

    // The body of a request with these waiting values (NoAvatar and an empty name for none).
    static std::string Body(std::int32_t avatarIndex, const std::string& username);

    bool IsBusy() const;
    const UpdateProfileServiceOptions& Options() const noexcept { return options_; }

protected:
    void Dispose(bool disposing) override;

private:
    struct Sent {
        std::int32_t AvatarIndex = NoAvatar;
        std::string Username;
    };

    UpdateProfileService(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<IMessenger> messenger,
                         std::shared_ptr<IClock> clock, UpdateProfileServiceOptions options);
    static Task<> SendAsync(std::shared_ptr<UpdateProfileService> self, Sent sent);
    void Finish(const Sent& sent, bool succeeded);

    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<IClock> clock_;
    UpdateProfileServiceOptions options_;
    std::shared_ptr<Http::HttpClient> httpClient_;
    std::shared_ptr<IDisposable> updateSubscription_;

    mutable std::mutex mutex_;
    std::string username_;
    std::int32_t avatarIndex_ = NoAvatar;
    std::optional<MonotonicTime> lastUpdateTime_;
    bool busy_ = false;
};

} // namespace Corvella::Tillora
