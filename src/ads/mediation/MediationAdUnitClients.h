#pragma once

// The clients the builder registers for the two full-screen formats: no placement is ever capped; each unit's
// loader goes through the platform's request queue, with unlimited attempts for the default unit and three for
// every segmented one (the options' MaxLoadAttempts is the banners').

#include "ads/core/IAdUnitClient.h"
#include "ads/mediation/MediationAdUnitOptions.h"
#include "ads/mediation/MediationFormat.h"

#include <cstdint>
#include <memory>

namespace Corvella::Ads {

class MediationPlatform;

class MediationFullscreenClient final : public IAdUnitClient {
public:
    static constexpr std::int32_t SegmentedMaxAttempts = 3;

    MediationFullscreenClient(std::shared_ptr<MediationPlatform> platform,
                              std::shared_ptr<const MediationAdUnitOptions> options, MediationFormat format);
    ~MediationFullscreenClient() override;

    bool IsPlacementCapped(std::string_view) const override { return false; }
    std::shared_ptr<AdLoader> CreateLoader(const std::shared_ptr<IAdUnit>& adUnit,
                                           const std::shared_ptr<IAdUnitContext>& context) override;

    static std::int32_t MaxAttempts(std::int32_t segment) noexcept;

private:
    std::shared_ptr<MediationPlatform> platform_;
    std::shared_ptr<const MediationAdUnitOptions> options_;
    MediationFormat format_;
};

} // namespace Corvella::Ads
