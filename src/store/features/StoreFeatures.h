#pragma once

// The store's features while the game has no campaigns of theirs: the VIP benefits (the store offers are
// store/offers; the bundles, the pre-game boosters' switch and the game's piggy bank, TilloraPiggyBankFeature, have
// their own files). The VIP feature keeps what the composition gave it and never runs a campaign (see DormantFeature).

#include "features/framework/product/DormantFeature.h"
#include "rewards/features/PiggyBankFeature.h"
#include "store/IVipBenefits.h"
#include "store/features/BundlesFeature.h"
#include "store/features/PersonalOfferFeature.h"
#include "store/features/PregameBoostersFeature.h"
#include "store/features/StoreFeature.h"
#include "store/features/TilloraPiggyBankFeature.h"
#include "store/segments/SegmentFeatureSources.h"

#include "player/record/IPlayerInventory.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// No VIP campaign ever runs: no subscription, no no-ads benefit. A new campaign is only counted.
class VipBenefitsFeature final : public DormantFrameworkFeature,
                                 public IVipBenefits,
                                 public IVipBenefitsFeature,
                                 public Store::ISegmentVipSource {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
    bool TryGetActiveVipSubscription() const override { return false; }
    bool TryGetActiveCampaign(VipBenefitsCampaign&) const override { return false; }
    bool HasActiveVipSubscription() const override { return false; }
    // Whether the active campaign takes the ads away.
    bool HasActiveCampaignWithNoAds() const noexcept { return false; }
    void StartNewCampaign() noexcept { ++campaignStarts_; }
    std::int32_t CampaignStarts() const noexcept { return campaignStarts_; }

private:
    std::int32_t campaignStarts_ = 0;
};

} // namespace Corvella::Tillora
