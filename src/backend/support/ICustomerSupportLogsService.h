#pragma once

#include "backend/support/CustomerSupportRequestData.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <string>

namespace Corvella::Support {

// Uploads a support report with the tails of the log files.
class ICustomerSupportLogsService {
public:
    virtual ~ICustomerSupportLogsService() = default;
    // Completes once the report was posted, or its sending failed and was logged; fails when putting the
    // report together fails.
    virtual Task<> SendReportAsync(CustomerSupportCategory category, std::string ticketId,
                                   CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::Support
