/*
 * Turns one configured stage record into the typed values of a level rush stage.
 */
#include "events/levelrush/LevelRushStage.h"

#include "player/skus/SkuBundleExtensions.h"

namespace Corvella::Tillora {

// lt is in minutes and et in seconds: an lt of 2 becomes 120 seconds. reward_ reads bundle_, so
// bundle_ must stay declared before it.
LevelRushStage::LevelRushStage(const LevelRushStageDto& record)
    : id_(record.id), levelsPerStage_(record.lc), timeForLevel_(std::chrono::minutes(record.lt)),
      extraTimeCost_(record.etc), extraTime_(record.et), rewardAmount_(record.ra),
      bundle_(SkuBundleExtensions::ToBundle(record.r, true)), reward_(bundle_->FirstOrDefault().Sku, record.ra) {}

} // namespace Corvella::Tillora
