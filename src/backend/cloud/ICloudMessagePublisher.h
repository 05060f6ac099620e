#pragma once

// Where the cloud client's notices go. The application sends each on its messenger as the product message
// of the same meaning (SignInCompletedMessage, FirebaseTokenReceivedMessage, InboxMessagesReceivedMessage),
// whose types live above this layer. Called on the main thread, one notice at a time.

#include "backend/cloud/InboxMessage.h"
#include "backend/cloud/PlayerSignInMode.h"

#include <memory>
#include <string>

namespace Corvella::Cloud {

class ICloudMessagePublisher {
public:
    virtual ~ICloudMessagePublisher() = default;
    // After every sign-in attempt, with the mode of the attempt.
    virtual void PublishSignInCompleted(PlayerSignInMode signInMode) = 0;
    // The device's push token, as the push service reported it.
    virtual void PublishPushTokenReceived(const std::string& token) = 0;
    // One inbox message of a poll, in database order.
    virtual void PublishInboxMessage(const std::shared_ptr<const InboxMessage>& message) = 0;
};

} // namespace Corvella::Cloud
