#pragma once

// The in-level events' features while the game runs none of their campaigns: the puzzle adventure with its collection,
// the rewarded-video and install gifts (the daily chase is events/dailychase, the level rush events/levelrush, the
// saga events/saga). Each keeps what the composition gave it and never runs a campaign (see DormantFeature); where
// the level plugins read a seam, it answers "nothing running".

#include "events/IBrillianceProgress.h"
// The in-level reward items, the end-level reward and the excellent word run: they are events/inlevel's.
#include "events/inlevel/EndLevelRewardFeature.h"
#include "events/inlevel/ExcellentWordFeature.h"
#include "events/inlevel/InGameRewardsFeature.h"
#include "features/framework/product/DormantFeature.h"

#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class PuzzleAdventureFeature final : public DormantProductFeature, public IPuzzleAdventure {
public:
    using DormantProductFeature::DormantProductFeature;
    bool IsAbleToShowPuzzleTasks() override { return false; }
};

class PuzzleAdventureCollectionFeature final : public DormantProductFeature {
public:
    PuzzleAdventureCollectionFeature(std::shared_ptr<FeatureContext> context,
                                     std::shared_ptr<PuzzleAdventureFeature> adventure)
        : DormantProductFeature(std::move(context)), adventure_(std::move(adventure)) {}
    const std::shared_ptr<PuzzleAdventureFeature>& Adventure() const noexcept { return adventure_; }

private:
    std::shared_ptr<PuzzleAdventureFeature> adventure_;
};

class InGameRVGiftFeature final : public DormantProductFeature {
public:
    InGameRVGiftFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<void> ads)
        : DormantProductFeature(std::move(context)), ads_(std::move(ads)) {}
    const std::shared_ptr<void>& Ads() const noexcept { return ads_; }

private:
    std::shared_ptr<void> ads_;
};

class InGameInstallGiftFeature final : public DormantFrameworkFeature {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
};

} // namespace Corvella::Tillora
