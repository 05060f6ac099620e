#pragma once

// The in-level events' features while the game runs none of their campaigns: the saga (the daily chase is
// events/dailychase, the level rush events/levelrush). Each keeps what the composition gave it and never runs a
// campaign (see DormantFeature); where the level plugins read a seam, it answers "nothing running".

#include "events/IBrillianceProgress.h"
// The rewarded-video and install gifts: they are events/gifts'.
#include "events/gifts/InGameInstallGiftFeature.h"
#include "events/gifts/InGameRVGiftFeature.h"
// The puzzle adventure and its collection run: they are events/adventure's.
#include "events/adventure/PuzzleAdventureCollectionFeature.h"
#include "events/adventure/PuzzleAdventureFeature.h"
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

class SagaFeature final : public DormantFrameworkFeature, public ISagaFeature {
public:
    SagaFeature(std::shared_ptr<Features::IFeatureContext> context,
                std::shared_ptr<::Corvella::LevelBank::ILevelBank> levelBank, Features::FeatureOptions options)
        : DormantFrameworkFeature(std::move(context), std::move(options)), levelBank_(std::move(levelBank)) {}
    std::shared_ptr<::Corvella::LevelBank::ILevelBank> LevelBank() const override { return levelBank_; }
    std::int32_t CurrentLevel() const override { return 0; }

private:
    std::shared_ptr<::Corvella::LevelBank::ILevelBank> levelBank_;
};

} // namespace Corvella::Tillora
