/*
 * Translates the mediation SDK's ad and error records into the ads core's own types. A loaded ad's
 * record is copied field by field into the base AdInfo, while a failed load or presentation
 * becomes an error with a message, a category and, on request, an exception. The category and the
 * exception are chosen by separate code tables, so a new code may need an entry in both.
 */
#include "ads/mediation/MediationAdInfo.h"

#include "ads/core/IAdUnitDefinition.h"
#include "ads/mediation/MediationExtensions.h"
#include "ads/mediation/MediationPlatform.h"

namespace Corvella::Ads {

MediationAdInfo::MediationAdInfo(const IAdUnitDefinition& adUnit, const Engine::SdkAdRecord& record,
                                 std::optional<std::string> loadFunnel, std::shared_ptr<const IClock> clock)
    : AdInfo(&adUnit, MediationExtensions::GetAdId(record), std::move(loadFunnel),
             ExtraDataList{{AdReviewIdKey, {}}, {DspNameKey, record.DspName}, {WaterfallNameKey, record.WaterfallName}},
             std::move(clock)) {
    SetAdFormat(record.Format);
    SetAdSource(record.NetworkName);
    SetAdSourceInstanceId(record.NetworkPlacement);
    SetCreativeId(record.CreativeIdentifier);
    SetRevenue(record.Revenue);
    SetRevenuePrecision(record.RevenuePrecision);
    SetLatency(record.Latency);
}

// The base is built before record_, so the message and code are read while the record is still
// intact; the move comes last.
MediationAdError::MediationAdError(Engine::SdkErrorRecord record)
    : AdError(record.Code, GetMessage(record), GetCategory(record.Code)), record_(std::move(record)) {}

// Leaves record_ empty, which later sends CreateException to the base class.
MediationAdError::MediationAdError(std::exception_ptr exception) : AdError(std::move(exception)) {}

std::string MediationAdError::GetMessage(const Engine::SdkErrorRecord& record) {
    if (record.MediatedNetworkErrorMessage.empty()) {
        return record.Message;
    }
    // A message "No ad" with network text "timeout" becomes "No ad (timeout)".
    return record.Message + " (" + record.MediatedNetworkErrorMessage + ")";
}

// Codes without a case, including -5213 and -4205, are Unknown here even though CreateException
// may give them a type of their own.
AdErrorCategories MediationAdError::GetCategory(std::int32_t code) noexcept {
    switch (code) {
    case 204:
        return AdErrorCategories::NoFill;
    case -1000:
    case -1001:
    case -1009:
        return AdErrorCategories::NetworkError;
    case -23:
        return AdErrorCategories::AdProviderBusy;
    case -24:
        return AdErrorCategories::AdNotReady;
    case -5603:
        return AdErrorCategories::SetupError;
    default:
        return AdErrorCategories::Unknown;
    }
}

std::exception_ptr MediationAdError::CreateException(const Engine::SdkErrorRecord& record) {
    const std::string& network = record.MediatedNetworkErrorMessage;
    // The search is case-sensitive and counts only together with code -4205; that code with other
    // network text ends as a MediationException.
    const bool notReady =
        network.find("ad is not ready") != std::string::npos || network.find("ad not ready") != std::string::npos;
    if ((record.Code == -4205 && notReady) || record.Code == -24) {
        return std::make_exception_ptr(AdNotReadyException(record.Message, network));
    }
    if (record.Code == -23) {
        return std::make_exception_ptr(AdProviderBusyException(record.Message, network));
    }
    if (record.Code == -5213) {
        return std::make_exception_ptr(AdExpiredException(record.Message, network));
    }
    return std::make_exception_ptr(MediationException(record));
}

// With a record the exception is built from it alone, and inner is used only by the base class.
std::exception_ptr MediationAdError::CreateException(const std::exception_ptr& inner) const {
    if (!record_) {
        return AdError::CreateException(inner);
    }
    return CreateException(*record_);
}

// ToString runs for the base before the record is moved into the member.
MediationException::MediationException(Engine::SdkErrorRecord record)
    : AdException(std::string(MediationPlatform::ProviderId), record.ToString()), record_(std::move(record)) {}

MediationInitializeException::MediationInitializeException()
    : AdException(std::string(MediationPlatform::ProviderId), std::string("Initialization failed")) {}

} // namespace Corvella::Ads
