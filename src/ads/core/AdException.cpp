#include "ads/core/AdException.h"

#include "ads/core/IAdUnitDefinition.h"

namespace Corvella::Ads {

std::string AdException::CombineMessage(const std::string& message, const std::string& networkError) {
    if (networkError.empty()) {
        return message;
    }
    if (message.empty()) {
        return networkError;
    }
    return message + " (" + networkError + ")";
}

AdException::AdException(const std::string& message, std::string networkError)
    : Exception(CombineMessage(message, networkError)), networkError_(std::move(networkError)) {}

AdExpiredException::AdExpiredException(const IAdUnitDefinition& adUnit)
    : AdException(adUnit.AdUnitName() + " expired") {}

} // namespace Corvella::Ads
