#pragma once

// Composes an e-mail in the device's mail application. The desktop stand-in only logs that an e-mail was
// composed (to whom, the subject's length and the ticket id), never its body: feedback texts are the player's
// own words and stay out of the logs.

#include "framework/logging/ILogger.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class IEmailSender {
public:
    virtual ~IEmailSender() = default;
    virtual void SendEmail(const std::string& address, const std::string& subject, const std::string& body,
                           const std::string& ticketId) = 0;
};

class StandInEmailSender final : public IEmailSender {
public:
    explicit StandInEmailSender(std::shared_ptr<Logging::ILogger> logger) : logger_(std::move(logger)) {}
    void SendEmail(const std::string& address, const std::string& subject, const std::string& body,
                   const std::string& ticketId) override;

private:
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::Tillora
