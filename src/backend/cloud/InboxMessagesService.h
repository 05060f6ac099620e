#pragma once

// The player's inbox: while "inbox_messages_service_enabled" is on at start-up, polls
// users/<uid>/inbox/messages every 20 seconds and hands each message to the game as an InboxMessage (in
// database order; a message comes again at every poll until it is marked viewed); SetInboxMessageAsViewed
// deletes it (without waiting) while the flag is on. Any error ends the polling for good, logged as
// "[InboxMessages] couldn't retrieved at this time". The teams feature reads the messages whose cta is
// "Teams". Main thread. A shared object; the polling loop holds it weakly and ends when it is gone.

#include "backend/cloud/ICloudConfig.h"
#include "backend/cloud/ICloudMessagePublisher.h"
#include "backend/cloud/IFirebaseApi.h"

#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"

#include <chrono>
#include <memory>
#include <string>

namespace Corvella::Cloud {

class InboxMessagesService : public std::enable_shared_from_this<InboxMessagesService> {
public:
    static constexpr const char* TeamsInboxMessagesKey = "Teams";
    static constexpr const char* Tag = "InboxMessages";
    static constexpr std::chrono::seconds PollInterval{20};

    // ArgumentNullException "firebaseApi", "gameConfig" or "loggerFactory"; the publisher may be absent.
    InboxMessagesService(std::shared_ptr<IFirebaseApi> firebaseApi, std::shared_ptr<ICloudConfig> gameConfig,
                         std::shared_ptr<ICloudMessagePublisher> messages,
                         std::shared_ptr<Logging::ILoggerFactory> loggerFactory);

    // Starts the polling (not awaited) when the flag is on.
    void Initialize(CancellationToken cancellationToken = {});
    // The polling loop; completes when it ends (error or cancellation), never faulted.
    Task<> GetInboxMessagesAsync(CancellationToken cancellationToken);
    void SetInboxMessageAsViewed(const std::string& id);

private:
    static Task<> PollAsync(std::weak_ptr<InboxMessagesService> service, std::shared_ptr<Logging::ILogger> logger,
                            CancellationToken cancellationToken);

    std::shared_ptr<IFirebaseApi> firebaseApi_;
    std::shared_ptr<ICloudConfig> gameConfig_;
    std::shared_ptr<ICloudMessagePublisher> messages_;
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::Cloud
