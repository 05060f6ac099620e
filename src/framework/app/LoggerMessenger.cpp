/*
 * Decorates another messenger with logging. Registration errors are logged and still reach the
 * caller, while errors from a send are logged and end here. The remaining calls pass straight
 * through, so the inner messenger holds the registrations.
 */
#include "framework/app/LoggerMessenger.h"

#include "framework/common/Disposable.h"
#include "framework/core/Exceptions.h"

#include <exception>

namespace Corvella {

LoggerMessenger::LoggerMessenger(std::shared_ptr<Logging::ILogger> logger, Logging::LogLevel logLevel,
                                 std::shared_ptr<IMessenger> messenger)
    : logger_(std::move(logger)), logLevel_(logLevel), inner_(std::move(messenger)) {
    // The members are tested because the parameters have already been moved from.
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!inner_) {
        throw ArgumentNullException("messenger");
    }
}

bool LoggerMessenger::IsRegistered(std::type_index messageType, const void* recipient, const std::string& token) {
    return inner_->IsRegistered(messageType, recipient, token);
}

void LoggerMessenger::Register(MessageRegistration registration, const std::string& token) {
    // Both types are copied out before the move, since the catch block needs them after the
    // registration has been given away.
    const auto recipientType = registration.RecipientType;
    const auto messageType = registration.MessageType;
    try {
        inner_->Register(std::move(registration), token);
    } catch (const InvalidOperationException&) {
        logger_->LogError(std::current_exception(),
                          "The recipient {Recipient} has already subscribed to message {Message}.",
                          ShortTypeName(recipientType.name()), ShortTypeName(messageType.name()));
        throw;
    }
}

void LoggerMessenger::UnregisterAll(const void* recipient) {
    inner_->UnregisterAll(recipient);
}

void LoggerMessenger::Unregister(std::type_index messageType, const void* recipient, const std::string& token) {
    inner_->Unregister(messageType, recipient, token);
}

void LoggerMessenger::Send(const MessageEnvelope& message, const std::string& token) {
    try {
        // Logged before delivery, so a message that a handler sends in turn appears after the one
        // that caused it.
        logger_->Log(logLevel_, "{Message}", message);
        inner_->Send(message, token);
    } catch (...) {
        const auto error = std::current_exception();
        try {
            // Uses the type's name, not the message's text form, because building that text may be
            // what threw.
            logger_->LogError(error, "{Message} failed", ShortTypeName(message.Type.name()));
        } catch (...) {
            // The log itself failed; the sender still must not see it.
        }
    }
}

void LoggerMessenger::Reset() {
    inner_->Reset();
}

} // namespace Corvella
