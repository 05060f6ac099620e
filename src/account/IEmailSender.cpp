/*
 * Logs the address, the ticket id and the byte sizes of subject and body; without a logger a call
 * does nothing.
 */
#include "account/IEmailSender.h"

namespace Corvella::Tillora {

void StandInEmailSender::SendEmail(const std::string& address, const std::string& subject, const std::string& body,
                                   const std::string& ticketId) {
    if (logger_) {
        logger_->LogInformation("E-mail composed to {0} (ticket {1}, subject of {2} bytes, body of {3} bytes)", address,
                                ticketId, subject.size(), body.size());
    }
}

} // namespace Corvella::Tillora
