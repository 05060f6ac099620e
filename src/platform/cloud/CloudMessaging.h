#pragma once

// Push messaging of the cloud SDK stand-in: the device's push token and the push messages that reach the
// device, both injected by tests (or the headless app). A token or message delivered while nobody listens
// is kept and handed to the first listener when it subscribes, as the SDK does for its start-up token.
// Handlers run on the delivering thread. Thread-safe.

#include "framework/core/Event.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Cloud {

struct PushMessage {
    std::string MessageId;
    std::string From;
    // Whether the player opened the app through the message's notification (false: received in the
    // foreground).
    bool NotificationOpened = false;
    // The message's data; none when it carries no data map.
    std::optional<std::map<std::string, std::string>> Data;
};

class CloudMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    [[nodiscard]] EventSubscription SubscribeTokenReceived(TokenHandler handler);
    [[nodiscard]] EventSubscription SubscribeMessageReceived(MessageHandler handler);

    void DeliverToken(const std::string& token);
    void DeliverMessage(const PushMessage& message);

    std::size_t TokenListenerCount() const { return tokenReceived_.HandlerCount(); }
    std::size_t MessageListenerCount() const { return messageReceived_.HandlerCount(); }

private:
    mutable std::mutex mutex_;
    Event<const std::string&> tokenReceived_;
    Event<const PushMessage&> messageReceived_;
    std::optional<std::string> pendingToken_;
    std::vector<PushMessage> pendingMessages_;
};

} // namespace Corvella::Cloud
