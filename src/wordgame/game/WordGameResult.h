#pragma once

// The outcome of a completed main level or a new saga level: what the placements "LevelCompleted" and
// "LevelFailed" carry to the level-completed and celebration popups.

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

struct WordGameResult {
    std::int32_t levelConfigId = 0;
    bool wasLevelCompleted = false;
    std::int32_t currentGamePoints = 0;
    bool isLastLevel = false;
    bool failed = false;
    // The last word revealed in the game, in upper case; none when no word was revealed.
    std::optional<std::string> lastFoundWord;
    // Its definition, when one is known.
    std::optional<std::string> lastFoundWordDefinition;
    float boostMultiplier = 1;
    // The coin balance before this level's coin reward.
    std::int32_t orininalCoinsAmount = 0;
    std::int32_t levelCoinsAmount = 0;
    std::int32_t multipliedLevelCoinReward = 0;
    std::int32_t shovelsReward = 0;
    bool boostMeAvailable = false;
    // Extra rewards (VIP benefit, end-level reward); null while there are none.
    std::shared_ptr<SkuBundle> additionalRewardBundle;
    std::optional<SkuItem> levelRushBundle;
};

} // namespace Corvella::Tillora
