#pragma once

// The process-wide messenger and the shortcuts every feature uses on the default channel:
//
//   Messenger::Register<LowMemoryMessage>(*this, [](Cache& cache, LowMemoryMessage&) { cache.Trim(); });
//   Messenger::Send(LowMemoryMessage(funnel));
//   Messenger::Unregister<LowMemoryMessage>(*this);
//
// Default starts as the plain store (StrongReferenceMessenger::Default); the application root replaces it
// with its logging messenger while it is created.

#include "framework/app/IMessenger.h"
#include "framework/app/LoggerMessenger.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Corvella {

class Messenger {
public:
    Messenger() = delete;

    static std::shared_ptr<IMessenger> Default();
    // ArgumentNullException "Default" for null.
    static void SetDefault(std::shared_ptr<IMessenger> messenger);

    // A LoggerMessenger at Debug (or the given level) over the plain store.
    static std::shared_ptr<LoggerMessenger> Create(std::shared_ptr<Logging::ILogger> logger,
                                                   Logging::LogLevel logLevel = Logging::LogLevel::Debug);
    // A LoggerMessenger over `messenger`, or over its inner messenger when it is a LoggerMessenger itself
    // (wrappers are never stacked).
    static std::shared_ptr<LoggerMessenger> Create(std::shared_ptr<Logging::ILogger> logger, Logging::LogLevel logLevel,
                                                   std::shared_ptr<IMessenger> messenger);

    template <typename TMessage, typename TRecipient> static bool IsRegistered(TRecipient& recipient) {
        return MessengerExtensions::IsRegistered<TMessage>(*Default(), recipient);
    }
    template <typename TMessage> static TMessage& Send(TMessage& message) {
        return MessengerExtensions::Send(*Default(), message);
    }
    template <typename TMessage>
    requires(!std::is_lvalue_reference_v<TMessage>) static TMessage Send(TMessage&& message) {
        return MessengerExtensions::Send(*Default(), std::move(message));
    }
    template <typename TMessage, typename TRecipient>
    requires std::derived_from<TRecipient, IRecipient<TMessage>>
    static void Register(TRecipient& recipient) { MessengerExtensions::Register<TMessage>(*Default(), recipient); }
    template <typename TMessage, typename TRecipient>
    static void Register(TRecipient& recipient,
                         std::type_identity_t<std::function<void(TRecipient&, TMessage&)>> handler) {
        MessengerExtensions::Register<TMessage, TRecipient>(*Default(), recipient, std::move(handler));
    }
    template <typename TMessage, typename TRecipient> static void Unregister(TRecipient& recipient) {
        MessengerExtensions::Unregister<TMessage>(*Default(), recipient);
    }
};

} // namespace Corvella
