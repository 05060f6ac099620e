/*
 * Translates between the SDK's ad records and positions and the framework's own types. The ad id
 * built from a record decides whether a report belongs to an ad already known or needs a new
 * object.
 */
#include "ads/mediation/MediationExtensions.h"

#include "ads/core/AdInfo.h"
#include "ads/core/IAdUnitDefinition.h"
#include "ads/mediation/MediationAdInfo.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Ads {

std::string MediationExtensions::GetAdId(const Engine::SdkAdRecord& record) {
    // Placement "p1", creative "c7" and latency 350 give "p1c7350"; the latency helps tell apart
    // two loads of the same creative.
    return record.NetworkPlacement + record.CreativeIdentifier + std::to_string(record.Latency.count());
}

std::shared_ptr<AdInfo> MediationExtensions::GetOrCreateAdInfo(const IAdUnitDefinition& adUnit,
                                                               const Engine::SdkAdRecord& record,
                                                               const std::shared_ptr<AdInfo>& cachedAd,
                                                               std::shared_ptr<const IClock> clock) {
    if (record.AdUnitIdentifier != adUnit.AdUnitId()) {
        ThrowInvalidAdUnit(adUnit.AdUnitId(), record.AdUnitIdentifier);
    }
    if (cachedAd && cachedAd->AdId() == GetAdId(record)) {
        // The known object is updated in place, so everyone who holds it sees the new revenue.
        cachedAd->SetRevenue(record.Revenue);
        cachedAd->SetRevenuePrecision(record.RevenuePrecision);
        return cachedAd;
    }
    return std::make_shared<MediationAdInfo>(adUnit, record, std::nullopt, std::move(clock));
}

void MediationExtensions::ThrowInvalidAdUnit(const std::string& expectedAdUnitId, const std::string& actualAdUnitId) {
    throw InvalidOperationException("Invalid ad unit identifier " + actualAdUnitId + " (" + expectedAdUnitId +
                                    " expected).");
}

bool MediationExtensions::TryGetLayout(const IAdUnitDefinition&, Engine::Rect& rect) {
    // There is no layout to report: the rectangle is zeroed and the answer is false for every
    // unit.
    rect = Engine::Rect{};
    return false;
}

std::int32_t MediationExtensions::ToMaxPosition(AdViewPosition position) noexcept {
    const auto value = static_cast<std::int32_t>(position);
    // Positions 1 to 9 become 0 to 8; anything else, such as 0 or 10, becomes 3, the same as
    // position 4.
    if (value >= 1 && value <= 9) {
        return value - 1;
    }
    return 3;
}

void MediationExtensions::LogException(Logging::ILogger& logger, const std::exception_ptr& exception) {
    logger.LogError(exception, "Unexpected exception");
}

} // namespace Corvella::Ads
