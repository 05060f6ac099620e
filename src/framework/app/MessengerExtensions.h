/*
 * Translates typed calls into the type-erased ones of IMessenger. Registering packs the
 * recipient's key, the message type and a handler that casts back into one MessageRegistration;
 * sending wraps the message's address in an envelope with the same type identity. The casts hold
 * because both sides take that identity from typeid of the same TMessage. Register, IsRegistered
 * and Unregister must therefore agree on message type, recipient and token to meet the same entry.
 */
#pragma once

// The typed forms of the messenger's operations. Recipients are identified by the address of their complete
// object, so a recipient may be passed as any of its base classes.

#include "framework/app/IMessenger.h"
#include "framework/common/Disposable.h"
#include "framework/core/Exceptions.h"

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Corvella {

namespace detail {

// For a polymorphic type, dynamic_cast to void* yields the start of the complete object. If a base
// lies 16 bytes into an object at 0x1000, a reference to that base (0x1010) still gives the key
// 0x1000. Other types have no run-time type to consult, so their address is used as passed.
template <typename T> void* RecipientKey(T& recipient) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<void*>(const_cast<std::remove_const_t<T>*>(&recipient));
    } else {
        return static_cast<void*>(const_cast<std::remove_const_t<T>*>(&recipient));
    }
}

template <typename T> std::string MessageText(const void* message) {
    const auto& typed = *static_cast<const T*>(message);
    // Types without a suitable ToString still get a text form, their short type name.
    if constexpr (requires {
                      { typed.ToString() } -> std::convertible_to<std::string>;
                  }) {
        return typed.ToString();
    } else {
        return ShortTypeName(typeid(T).name());
    }
}

// The envelope borrows the message, so it is valid only while the message lives. Type is the
// static type: a derived message passed as its base reaches the recipients registered for the
// base.
template <typename TMessage> MessageEnvelope MakeEnvelope(TMessage& message) {
    return MessageEnvelope{std::type_index(typeid(TMessage)), static_cast<void*>(&message), &MessageText<TMessage>};
}

template <typename TMessage, typename TRecipient>
MessageRegistration MakeRegistration(TRecipient& recipient, std::shared_ptr<void> owner,
                                     std::function<void(TRecipient&, TMessage&)> handler) {
    // Refused here, since an empty std::function would otherwise throw only when the first message
    // arrives.
    if (!handler) {
        throw ArgumentNullException("handler");
    }
    MessageRegistration registration{std::type_index(typeid(TMessage)),
                                     std::type_index(typeid(recipient)),
                                     RecipientKey(recipient),
                                     std::move(owner),
                                     {}};
    // The handler keeps the typed pointer and ignores the key it is passed: the key may be a
    // different address from that of the TRecipient part, so casting it back could point at the
    // wrong place.
    auto* typedRecipient = &recipient;
    registration.Handler = [typedRecipient, handler = std::move(handler)](void*, void* message) {
        handler(*typedRecipient, *static_cast<TMessage*>(message));
    };
    return registration;
}

} // namespace detail

struct MessengerExtensions {
    // With a null owner the messenger does not extend the recipient's life. The
    // std::type_identity_t keeps the handler out of type deduction, so a plain lambda converts.
    template <typename TMessage, typename TRecipient>
    static void Register(IMessenger& messenger, TRecipient& recipient,
                         std::type_identity_t<std::function<void(TRecipient&, TMessage&)>> handler,
                         const std::string& token = {}) {
        messenger.Register(detail::MakeRegistration<TMessage>(recipient, nullptr, std::move(handler)), token);
    }

    // A recipient that implements IRecipient<TMessage>.
    template <typename TMessage, typename TRecipient>
    requires std::derived_from<TRecipient, IRecipient<TMessage>>
    static void Register(IMessenger& messenger, TRecipient& recipient, const std::string& token = {}) {
        // The cast to the exact interface picks the right Receive when a recipient implements
        // IRecipient for several message types.
        Register<TMessage, TRecipient>(
            messenger, recipient, [](TRecipient& r, TMessage& m) { static_cast<IRecipient<TMessage>&>(r).Receive(m); },
            token);
    }

    // The messenger keeps the recipient alive until it is unregistered or the messenger is reset.
    template <typename TMessage, typename TRecipient>
    static void Register(IMessenger& messenger, const std::shared_ptr<TRecipient>& recipient,
                         std::type_identity_t<std::function<void(TRecipient&, TMessage&)>> handler,
                         const std::string& token = {}) {
        if (!recipient) {
            throw ArgumentNullException("recipient");
        }
        // The key comes from the object, not the shared_ptr, so Unregister with a plain reference
        // finds this entry too.
        messenger.Register(detail::MakeRegistration<TMessage>(*recipient, recipient, std::move(handler)), token);
    }

    template <typename TMessage, typename TRecipient>
    static bool IsRegistered(IMessenger& messenger, TRecipient& recipient, const std::string& token = {}) {
        return messenger.IsRegistered(std::type_index(typeid(TMessage)), detail::RecipientKey(recipient), token);
    }

    template <typename TMessage, typename TRecipient>
    static void Unregister(IMessenger& messenger, TRecipient& recipient, const std::string& token = {}) {
        messenger.Unregister(std::type_index(typeid(TMessage)), detail::RecipientKey(recipient), token);
    }

    template <typename TRecipient> static void UnregisterAll(IMessenger& messenger, TRecipient& recipient) {
        messenger.UnregisterAll(detail::RecipientKey(recipient));
    }

    // Sends the message as its static type and returns it.
    template <typename TMessage>
    static TMessage& Send(IMessenger& messenger, TMessage& message, const std::string& token = {}) {
        messenger.Send(detail::MakeEnvelope(message), token);
        return message;
    }
    // The constraint leaves lvalues to the overload above. A temporary is returned by value after
    // the synchronous send, so the caller sees what the handlers wrote into it.
    template <typename TMessage>
    requires(!std::is_lvalue_reference_v<TMessage>) static TMessage
        Send(IMessenger& messenger, TMessage&& message, const std::string& token = {}) {
        messenger.Send(detail::MakeEnvelope(message), token);
        return std::move(message);
    }
};

} // namespace Corvella
