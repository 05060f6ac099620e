/*
 * Ties a unit to a load funnel and a retry count and prints them for logs; the constructor
 * guarantees a unit, so ToString uses it unchecked.
 */
#include "ads/core/AdLoadRequest.h"

#include "ads/core/IAdUnitInfo.h"
#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Ads {

AdLoadRequest::AdLoadRequest(std::shared_ptr<IAdUnitInfo> adUnit, std::optional<std::string> loadFunnel)
    : adUnit_(std::move(adUnit)) {
    if (!adUnit_) {
        throw ArgumentNullException("adUnit");
    }
    loadFunnel_ = loadFunnel ? std::move(*loadFunnel) : HashUtility::GenerateHash32();
}

std::string AdLoadRequest::ToString() const {
    std::string text = adUnit_->AdUnitName() + " " + adUnit_->Tag();
    const std::int32_t attempt = RetryAttempt();
    // The stored attempt counts from 0 and the text from 1: 0 adds nothing, 2 adds " (3)".
    // Widening first keeps the largest 32-bit attempt from overflowing.
    if (attempt != 0) {
        text += " (" + std::to_string(static_cast<std::int64_t>(attempt) + 1) + ")";
    }
    return text;
}

} // namespace Corvella::Ads
