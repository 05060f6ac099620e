/*
 * Runs the inbox poll as a coroutine loop that reads records through the cloud client, wraps each
 * in an InboxMessage and passes it to the publisher. The loop is a static function that takes its
 * arguments by value, so it doesn't depend on the service staying alive. The config flag is tested
 * when polling starts and when a message is marked viewed, not between polls.
 */
#include "backend/cloud/InboxMessagesService.h"

#include "framework/core/TaskUtilities.h"

namespace Corvella::Cloud {

InboxMessagesService::InboxMessagesService(std::shared_ptr<IFirebaseApi> firebaseApi,
                                           std::shared_ptr<ICloudConfig> gameConfig,
                                           std::shared_ptr<ICloudMessagePublisher> messages,
                                           std::shared_ptr<Logging::ILoggerFactory> loggerFactory)
    : firebaseApi_(std::move(firebaseApi)), gameConfig_(std::move(gameConfig)), messages_(std::move(messages)) {
    if (!firebaseApi_) {
        throw ArgumentNullException("firebaseApi");
    }
    if (!gameConfig_) {
        throw ArgumentNullException("gameConfig");
    }
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    logger_ = loggerFactory->CreateLogger(Tag);
}

void InboxMessagesService::Initialize(CancellationToken cancellationToken) {
    if (gameConfig_->InboxMessagesServiceEnabled()) {
        Forget(GetInboxMessagesAsync(std::move(cancellationToken)));
    }
}

Task<> InboxMessagesService::GetInboxMessagesAsync(CancellationToken cancellationToken) {
    // weak_from_this is empty unless a shared_ptr owns the service, and the loop would then end
    // before its first read.
    return PollAsync(weak_from_this(), logger_, std::move(cancellationToken));
}

Task<> InboxMessagesService::PollAsync(std::weak_ptr<InboxMessagesService> service,
                                       std::shared_ptr<Logging::ILogger> logger, CancellationToken cancellationToken) {
    try {
        for (;;) {
            // The strong reference to the service goes away with the if below, before anything is
            // awaited. These copies keep the client and the publisher alive for the rest of the
            // pass.
            std::shared_ptr<IFirebaseApi> firebase;
            std::shared_ptr<ICloudMessagePublisher> messages;
            if (const auto self = service.lock()) {
                firebase = self->firebaseApi_;
                messages = self->messages_;
            } else {
                co_return;
            }
            auto read = firebase->GetUserInboxMessagesAsync(cancellationToken);
            const auto records = co_await read;
            for (const auto& record : records) {
                const auto message = std::make_shared<const InboxMessage>(record);
                if (messages) {
                    messages->PublishInboxMessage(message);
                }
            }
            // The delay starts once the pass is done, so a read that takes 2 seconds puts the next
            // one about 22 seconds after it began.
            auto wait = Task<>::Delay(PollInterval, cancellationToken);
            co_await wait;
        }
    } catch (...) {
        // An exception thrown by the publisher lands here too.
        logger->LogError(std::current_exception(), "[InboxMessages] couldn't retrieved at this time");
    }
}

void InboxMessagesService::SetInboxMessageAsViewed(const std::string& id) {
    if (!gameConfig_->InboxMessagesServiceEnabled()) {
        return;
    }
    // The handler holds its own copy of the logger, so a late failure can be logged after the
    // service is gone.
    Forget(firebaseApi_->RemoveInboxMessageAsync(id, CancellationToken::None()),
           [logger = logger_](std::exception_ptr error) {
               logger->LogWarning(error, "[InboxMessages] The viewed message could not be removed");
           });
}

} // namespace Corvella::Cloud
