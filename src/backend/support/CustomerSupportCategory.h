#pragma once

#include <cstdint>
#include <string>

namespace Corvella::Support {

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

// "Feedback" for Feedback; the number as text for a value without a name.
std::string CustomerSupportCategoryName(CustomerSupportCategory category);

} // namespace Corvella::Support
