#pragma once

#include "features/config/schema/InLevelConfigs.h"

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuItem.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

// One stage of a level rush: how many won levels it covers, the time of a level, the price and length of extra
// time and what a won level pays.
class LevelRushStage {
public:
    explicit LevelRushStage(const LevelRushStageDto& record);

    std::int32_t ID() const noexcept { return id_; }
    std::int32_t LevelsPerStage() const noexcept { return levelsPerStage_; }
    std::chrono::seconds TimeForLevel() const noexcept { return timeForLevel_; }
    std::int32_t ExtraTimeCost() const noexcept { return extraTimeCost_; }
    std::chrono::seconds ExtraTime() const noexcept { return extraTime_; }
    std::int32_t RewardAmount() const noexcept { return rewardAmount_; }
    // The record's bundle, read-only.
    const std::shared_ptr<const SkuBundle>& RewardBundle() const noexcept { return bundle_; }
    // The first SKU of the bundle with RewardAmount (SKU none for an empty bundle).
    SkuItem Reward() const noexcept { return reward_; }

private:
    std::int32_t id_;
    std::int32_t levelsPerStage_;
    std::chrono::seconds timeForLevel_;
    std::int32_t extraTimeCost_;
    std::chrono::seconds extraTime_;
    std::int32_t rewardAmount_;
    std::shared_ptr<const SkuBundle> bundle_;
    SkuItem reward_;
};

} // namespace Corvella::Tillora
