#pragma once

// The store's features, each in its own file: the store feature, the personal offers, the bundles, the pre-game
// boosters' switch, the game's piggy bank (TilloraPiggyBankFeature) and the VIP benefits (the store offers are
// store/offers).

#include "store/features/BundlesFeature.h"
#include "store/features/PersonalOfferFeature.h"
#include "store/features/PregameBoostersFeature.h"
#include "store/features/StoreFeature.h"
#include "store/features/TilloraPiggyBankFeature.h"
#include "store/features/VipBenefitsFeature.h"
