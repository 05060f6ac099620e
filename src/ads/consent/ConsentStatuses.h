#pragma once

// The answers of the platform's privacy consent SDK. ToString gives the names the start-up logs.

#include <cstdint>

namespace Corvella::Ads {

enum class ConsentStatus : std::int32_t { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus : std::int32_t { Unknown = 0, NotRequired = 1, Required = 2 };
enum class TrackingAuthorizationStatus : std::int32_t { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
enum class ConsentFormStatus : std::int32_t { Unknown = 0, Available = 1, Unavailable = 2 };

const char* ToString(ConsentStatus value) noexcept;
const char* ToString(PrivacyOptionsRequirementStatus value) noexcept;
const char* ToString(TrackingAuthorizationStatus value) noexcept;
const char* ToString(ConsentFormStatus value) noexcept;

} // namespace Corvella::Ads
