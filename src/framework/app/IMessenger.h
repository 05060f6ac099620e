#pragma once

// The publish/subscribe messenger every subsystem talks through. A registration ties a recipient to one
// message type on one channel; a send calls, synchronously on the caller's thread, the handler of every
// recipient registered for exactly that message type and channel. The default channel is the empty token.
//
// The interface works on type-erased values so that wrappers (LoggerMessenger) can stand between callers
// and the store; MessengerExtensions gives the typed forms:
//
//   MessengerExtensions::Register<LevelStartedMessage>(messenger, *this,
//       [](HudView& view, LevelStartedMessage& message) { view.Show(message.Level()); });
//   MessengerExtensions::Send(messenger, LevelStartedMessage(level, funnel));
//   MessengerExtensions::Unregister<LevelStartedMessage>(messenger, *this);

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Corvella {

// The receive interface of one message type. A recipient registered without a handler for a type receives
// that type's messages here.
template <typename TMessage> class IRecipient {
public:
    virtual ~IRecipient() = default;
    virtual void Receive(TMessage& message) = 0;
};

// A message on its way through a messenger.
struct MessageEnvelope {
    std::type_index Type;
    void* Message;
    // The message's text form.
    std::string (*Text)(const void* message);

    std::string ToString() const { return Text(Message); }
};

// One registration as the store keeps it.
struct MessageRegistration {
    std::type_index MessageType;
    std::type_index RecipientType;
    // The recipient's identity (the address of the complete object).
    void* Recipient = nullptr;
    // Keeps the recipient alive while it is registered; null when the caller guarantees its lifetime (it must
    // then unregister before the recipient goes).
    std::shared_ptr<void> Owner;
    std::function<void(void* recipient, void* message)> Handler;
};

class IMessenger {
public:
    virtual ~IMessenger() = default;

    virtual bool IsRegistered(std::type_index messageType, const void* recipient, const std::string& token) = 0;
    // InvalidOperationException when the recipient already has a handler for that message type and channel.
    virtual void Register(MessageRegistration registration, const std::string& token) = 0;
    virtual void UnregisterAll(const void* recipient) = 0;
    virtual void Unregister(std::type_index messageType, const void* recipient, const std::string& token) = 0;
    virtual void Send(const MessageEnvelope& message, const std::string& token) = 0;
    // Drops every registration.
    virtual void Reset() = 0;
};

} // namespace Corvella
