/*
 * Builds the interstitial options from the stored ad unit list, with a caller's list as the
 * fallback.
 */
#include "ads/mediation/MediationAdUnitOptions.h"

#include "ads/core/AdEnums.h"
#include "ads/mediation/MediationPlatform.h"
#include "ads/runtime/AdUtility.h"

namespace Corvella::Ads {

std::shared_ptr<MediationInterstitialOptions>
MediationInterstitialOptions::Deserialize(const IReadOnlyKeyValueStorage* storage, std::string_view defaultAdUnitsCsv) {
    auto options = std::make_shared<MediationInterstitialOptions>();
    options->MaxLoadAttempts = DefaultMaxLoadAttempts;
    // Only the units and the attempt limit are set here; ApsSlotId stays empty until the caller
    // fills it in.
    options->SetAdUnits(AdUtility::DeserializeAdUnits(storage, MediationPlatform::ProviderId, AdUnitNames::Interstitial,
                                                      AdUtility::GetPlatformName(), defaultAdUnitsCsv));
    return options;
}

} // namespace Corvella::Ads
