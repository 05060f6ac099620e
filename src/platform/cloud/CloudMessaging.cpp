/*
 * Passes tokens and messages to handlers, or stores them while there is none. The Deliver methods
 * choose by the handler count, and the Subscribe methods empty the store; mutex_ guards that
 * choice. Just the latest token is kept, but the whole backlog of messages in arrival order.
 */
#include "platform/cloud/CloudMessaging.h"

namespace Corvella::Cloud {

EventSubscription CloudMessaging::SubscribeTokenReceived(TokenHandler handler) {
    std::optional<std::string> pending;
    EventSubscription subscription;
    {
        std::lock_guard lock(mutex_);
        subscription = tokenReceived_.Subscribe(handler);
        // Taken under the same lock as the subscription, so no token can be stored after the
        // handler was added and stay behind.
        pending.swap(pendingToken_);
    }
    if (pending) {
        handler(*pending);
    }
    return subscription;
}

EventSubscription CloudMessaging::SubscribeMessageReceived(MessageHandler handler) {
    std::vector<PushMessage> pending;
    EventSubscription subscription;
    {
        std::lock_guard lock(mutex_);
        subscription = messageReceived_.Subscribe(handler);
        pending.swap(pendingMessages_);
    }
    // Replayed unlocked on the subscribing thread, because mutex_ is not recursive and a handler
    // may call back into this object.
    for (const auto& message : pending) {
        handler(message);
    }
    return subscription;
}

void CloudMessaging::DeliverToken(const std::string& token) {
    {
        std::lock_guard lock(mutex_);
        if (tokenReceived_.HandlerCount() == 0) {
            pendingToken_ = token;
            return;
        }
    }
    tokenReceived_.Raise(token);
}

void CloudMessaging::DeliverMessage(const PushMessage& message) {
    {
        std::lock_guard lock(mutex_);
        if (messageReceived_.HandlerCount() == 0) {
            pendingMessages_.push_back(message);
            return;
        }
    }
    messageReceived_.Raise(message);
}

} // namespace Corvella::Cloud
