#pragma once

// The adapter's shared helpers over the SDK's records.

#include "ads/core/AdEnums.h"
#include "framework/logging/ILogger.h"
#include "platform/ads/MediationSdk.h"
#include "platform/engine/Rect.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace Corvella::Ads {

class AdInfo;
class IAdUnitDefinition;

struct MediationExtensions {
    // Network placement + creative identifier + latency in whole milliseconds: two records of one shown ad give
    // the same id.
    static std::string GetAdId(const Engine::SdkAdRecord& record);
    // The cached ad when it is the record's (its revenue and precision updated from the record), else a new ad
    // of the unit without load funnel. InvalidOperationException (ThrowInvalidAdUnit) for a record of another
    // unit.
    static std::shared_ptr<AdInfo> GetOrCreateAdInfo(const IAdUnitDefinition& adUnit, const Engine::SdkAdRecord& record,
                                                     const std::shared_ptr<AdInfo>& cachedAd,
                                                     std::shared_ptr<const IClock> clock = nullptr);
    // InvalidOperationException "Invalid ad unit identifier {actual} ({expected} expected).".
    [[noreturn]] static void ThrowInvalidAdUnit(const std::string& expectedAdUnitId, const std::string& actualAdUnitId);
    // The adapter reports no screen layout: false with an empty rectangle.
    static bool TryGetLayout(const IAdUnitDefinition& adUnit, Engine::Rect& rect);
    // The SDK's position index: TopLeft .. BottomRight give 0 .. 8; Default and anything else the centre, 3.
    static std::int32_t ToMaxPosition(AdViewPosition position) noexcept;
    // "Unexpected exception" at Error with the exception.
    static void LogException(Logging::ILogger& logger, const std::exception_ptr& exception);
};

} // namespace Corvella::Ads
