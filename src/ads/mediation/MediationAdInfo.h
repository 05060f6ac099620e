#pragma once

// The framework's view of what the mediation SDK reports: a loaded ad (MediationAdInfo, with its three extras
// "AdReviewId", "DspName" and "WaterfallName"), an SDK error (MediationAdError, its category by the SDK's code
// and the exception a failure is reported with), and the adapter's exceptions.
//
// | SDK code             | category       | exception                                               |
// | 204                  | NoFill         |                                                         |
// | -1000, -1001, -1009  | NetworkError   |                                                         |
// | -23                  | AdProviderBusy | AdProviderBusyException                                 |
// | -24                  | AdNotReady     | AdNotReadyException                                     |
// | -4205                | Unknown        | AdNotReadyException when the network says "ad is not    |
// |                      |                | ready" or "ad not ready", else MediationException       |
// | -5213                | Unknown        | AdExpiredException                                      |
// | -5603                | SetupError     |                                                         |
// | any other            | Unknown        | MediationException ("AppLovin (<the record's text>)")   |

#include "ads/core/AdError.h"
#include "ads/core/AdException.h"
#include "ads/core/AdInfo.h"
#include "platform/ads/MediationSdk.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Ads {

class MediationAdInfo final : public AdInfo {
public:
    static constexpr const char* AdReviewIdKey = "AdReviewId";
    static constexpr const char* DspNameKey = "DspName";
    static constexpr const char* WaterfallNameKey = "WaterfallName";

    MediationAdInfo(const IAdUnitDefinition& adUnit, const Engine::SdkAdRecord& record,
                    std::optional<std::string> loadFunnel, std::shared_ptr<const IClock> clock = nullptr);

    // The first extra of an ad the adapter made, filled by the SDK's creative-review event.
    static void SetAdReviewId(AdInfo& ad, std::string reviewId) { ad.SetExtraDataValue(0, std::move(reviewId)); }
};

class MediationAdError final : public AdError {
public:
    explicit MediationAdError(Engine::SdkErrorRecord record);
    // An error without an SDK record (the framework's base exception).
    explicit MediationAdError(std::exception_ptr exception);

    const std::optional<Engine::SdkErrorRecord>& ErrorInfo() const noexcept { return record_; }

    // The SDK's message, then " ({network message})" when the mediated network gave one.
    static std::string GetMessage(const Engine::SdkErrorRecord& record);
    static AdErrorCategories GetCategory(std::int32_t code) noexcept;
    // The exception for an SDK record (the table above).
    static std::exception_ptr CreateException(const Engine::SdkErrorRecord& record);

protected:
    std::exception_ptr CreateException(const std::exception_ptr& inner) const override;

private:
    std::optional<Engine::SdkErrorRecord> record_;
};

class MediationException : public AdException {
public:
    explicit MediationException(Engine::SdkErrorRecord record);
    const Engine::SdkErrorRecord& ErrorInfo() const noexcept { return record_; }
    CORVELLA_EXCEPTION_KIND(MediationException)

private:
    Engine::SdkErrorRecord record_;
};

// "AppLovin (Initialization failed)".
class MediationInitializeException : public AdException {
public:
    MediationInitializeException();
    CORVELLA_EXCEPTION_KIND(MediationInitializeException)
};

} // namespace Corvella::Ads
