/*
 * Joins message and code into the exception's text: "Timeout" with 4 reads "Timeout (4)".
 */
#include "ads/consent/ConsentException.h"

namespace Corvella::Ads {

ConsentException::ConsentException(const std::string& message, std::int32_t errorCode)
    : Exception(message + " (" + std::to_string(errorCode) + ")"), errorCode_(errorCode) {}

} // namespace Corvella::Ads
