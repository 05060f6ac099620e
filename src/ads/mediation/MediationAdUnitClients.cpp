/*
 * Builds loaders for full-screen ad units. The client keeps the platform, the options and the
 * format it was given and passes them on to the loaders it creates; it keeps no record of the
 * units or loaders themselves.
 */
#include "ads/mediation/MediationAdUnitClients.h"

#include "ads/core/IAdUnit.h"
#include "ads/mediation/MediationAdLoader.h"
#include "ads/mediation/MediationPlatform.h"

namespace Corvella::Ads {

MediationFullscreenClient::MediationFullscreenClient(std::shared_ptr<MediationPlatform> platform,
                                                     std::shared_ptr<const MediationAdUnitOptions> options,
                                                     MediationFormat format)
    : platform_(std::move(platform)), options_(std::move(options)), format_(format) {}

MediationFullscreenClient::~MediationFullscreenClient() = default;

std::int32_t MediationFullscreenClient::MaxAttempts(std::int32_t segment) noexcept {
    return segment == 0 ? QueueingAdLoader::UnlimitedAttempts : SegmentedMaxAttempts;
}

std::shared_ptr<AdLoader> MediationFullscreenClient::CreateLoader(const std::shared_ptr<IAdUnit>& adUnit,
                                                                  const std::shared_ptr<IAdUnitContext>& context) {
    // The segment is read here, once, so the attempt limit is fixed when the loader is created;
    // adUnit is dereferenced and must not be null.
    return std::make_shared<MediationFullscreenAdLoader>(adUnit, context, platform_, options_,
                                                         MaxAttempts(adUnit->Segment()), format_);
}

} // namespace Corvella::Ads
