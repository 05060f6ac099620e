#pragma once

// A messenger that writes every sent message to the log (at its level, "{Message}" with the message's text
// form, built only when that level is enabled), keeps a failing send from reaching the sender ("{Message}
// failed" at Error) and logs a second registration of a recipient for the same message before passing the
// error on. Everything else is forwarded to the inner messenger unchanged.

#include "framework/app/IMessenger.h"
#include "framework/logging/ILogger.h"

#include <memory>

namespace Corvella {

class LoggerMessenger final : public IMessenger {
public:
    // ArgumentNullException "logger" or "messenger".
    LoggerMessenger(std::shared_ptr<Logging::ILogger> logger, Logging::LogLevel logLevel,
                    std::shared_ptr<IMessenger> messenger);

    const std::shared_ptr<IMessenger>& Inner() const noexcept { return inner_; }
    Logging::LogLevel LogLevel() const noexcept { return logLevel_; }

    bool IsRegistered(std::type_index messageType, const void* recipient, const std::string& token) override;
    void Register(MessageRegistration registration, const std::string& token) override;
    void UnregisterAll(const void* recipient) override;
    void Unregister(std::type_index messageType, const void* recipient, const std::string& token) override;
    void Send(const MessageEnvelope& message, const std::string& token) override;
    void Reset() override;

private:
    std::shared_ptr<Logging::ILogger> logger_;
    Logging::LogLevel logLevel_;
    std::shared_ptr<IMessenger> inner_;
};

} // namespace Corvella
