#pragma once

// What the level screen asks of the level flow below it: the puzzle of a level (restored or new, from the
// puzzle loader), the word-game feature's part in a level start and end, and the run-word-game action's
// flags. WordGameLevelFlow serves it over the real loader, feature and action; tests use a fake.

#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/plugins/LevelType.h"

#include "framework/core/Task.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class IWordGameLevelFlow {
public:
    virtual ~IWordGameLevelFlow() = default;

    // The game to play: the saved game of the type when it still fits, else a new one. Loading failures fault
    // the task.
    virtual Task<std::shared_ptr<WordPuzzle::WordPuzzleGame>> GetLevelData(LevelType levelType,
                                                                           std::int32_t levelIndex) = 0;

    // The word-game feature: one more level start (counted in memory).
    virtual void CountLevelStart() = 0;
    // The image of the background for the next level; false when the feature yields none.
    virtual bool TryGetCurrentBackground(std::string& imageUrl) const = 0;
    // Picks the settings row of the level being started.
    virtual void ChooseLevelSettings() = 0;
    // False only when the feature exists and its level coin reward is switched off.
    virtual bool LevelCoinsRewardEnabled() = 0;
    // Games are saved (the save plugin is part of new levels).
    virtual bool IsUsingSaves() const = 0;

    // The run-word-game action started the level in this run of the application (reading clears it).
    virtual bool WordGameStartedWithSession() = 0;
    // The next pre-level advert is to be skipped; reading clears it.
    virtual bool TakeSkipPreLevelAds() = 0;
};

} // namespace Corvella::Tillora
