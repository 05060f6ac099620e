#pragma once

// The store's features while the game has no campaigns of theirs: bundles and the pre-level boosters (the store
// offers are store/offers, the VIP benefits VipBenefitsFeature). Each keeps what the composition gave it and never
// runs a campaign (see DormantFeature). The game's piggy bank is the framework piggy bank (rewards/features).

#include "features/framework/product/DormantFeature.h"
#include "rewards/features/PiggyBankFeature.h"
#include "store/features/PersonalOfferFeature.h"
#include "store/features/StoreFeature.h"
#include "store/features/VipBenefitsFeature.h"

#include "player/record/IPlayerInventory.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class BundlesFeature final : public DormantProductFeature {
public:
    using DormantProductFeature::DormantProductFeature;
};

class PregameBoostersFeature final : public DormantProductFeature {
public:
    using DormantProductFeature::DormantProductFeature;
};

// The game's piggy bank: the framework feature as it is.
class TilloraPiggyBankFeature final : public PiggyBankFeature {
public:
    using PiggyBankFeature::PiggyBankFeature;
};

} // namespace Corvella::Tillora
