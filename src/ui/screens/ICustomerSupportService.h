#pragma once

// The customer-support service as the loading screen's help button uses it: whether the button is shown,
// after what delay and with what text, and the support request that sends the logs of the current run.

#include "framework/app/IServiceProvider.h"
#include "framework/core/Task.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Corvella::Screens {

// The kind of a support request; its name is sent as the ticket type.
enum class CustomerSupportCategory : std::int32_t {
    PaymentIssue = 0,
    Bug = 1,
    PrivacyRequest = 2,
    GeneralIssue = 3,
    Loading = 4,
    AnrInLastSession = 5,
    Feedback = 6,
};

class ICustomerSupportService {
public:
    virtual ~ICustomerSupportService() = default;
    virtual bool IsPreloaderButtonEnabled() const = 0;
    virtual std::chrono::milliseconds PreloaderButtonDelay() const = 0;
    virtual std::string PreloaderButtonText() const = 0;
    // Makes a ticket and, when `services` holds the support-log service, waits for it to send the report.
    virtual Task<> ContactSupport(IServiceProvider& services, CustomerSupportCategory category) = 0;
};

} // namespace Corvella::Screens
