#pragma once

#include "puzzle/game/WordGameConfig.h"
#include "puzzle/plugins/IWordGameFeature.h"

#include "framework/core/Clock.h"
#include "framework/json/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// A beetle booster campaign of the word game, built from one "bt" row: while it runs, beetles from the player's
// stock open words of a normal level, at most BeetlesInLevelCount of them, each leaving Reward on its word.
// The campaign keeps no state of its own.
class BeetleBoosterCampaign final : public IBeetleBoosterCampaign {
public:
    explicit BeetleBoosterCampaign(const BeetleBoosterDto& dto);

    std::int32_t Id() const { return id_; }
    // Empty when the row has none.
    const std::string& Name() const { return name_; }
    const std::vector<std::int32_t>& Segments() const { return segments_; }
    // The row's segment gate (see BeetleBoosterDto::sg).
    std::int32_t SegmentsGate() const { return segmentsGate_; }
    // Unix seconds; 0: no limit.
    std::int64_t StartTime() const { return startTime_; }
    std::int64_t EndTime() const { return endTime_; }
    // Start <= now < end, each side only when set; a start after the end is never in the window.
    bool IsInWindow(UtcTime now) const;

    std::int32_t BeetlesInLevelCount() const override { return beetlesInLevelCount_; }
    // The reward bundle in its transfer form; null when the row has none.
    const Json::JsonValue& Reward() const { return reward_; }
    // The reward as a read-only bundle: empty when the row has none or its form is not a bundle's.
    std::shared_ptr<const SkuBundle> RewardBundle() const override { return rewardBundle_; }

    // Reading the stored state of the campaign: there is nothing to read, so it always succeeds.
    bool TryDeserialize(UtcTime now, const Json::JsonValue& state);

private:
    std::int32_t id_;
    std::string name_;
    std::vector<std::int32_t> segments_;
    std::int32_t segmentsGate_;
    std::int64_t startTime_;
    std::int64_t endTime_;
    std::int32_t beetlesInLevelCount_;
    Json::JsonValue reward_;
    std::shared_ptr<const SkuBundle> rewardBundle_;
};

} // namespace Corvella::Tillora
