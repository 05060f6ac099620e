#pragma once

// The level screen's level flow over the puzzle loader, the word-game feature and the run-word-game action.
//
// This header names the loader and the feature only by declaration: their headers bring the level plugins'
// own board types, which share names with the level screen's views, and so never meet the screen's headers
// in one translation unit.

#include "features/segments/ISegmentQuery.h"
#include "wordgame/game/IWordGameLevelFlow.h"

#include <memory>
#include <string_view>

namespace Corvella::Tillora {

class WordGameFeature;
class WordGamePuzzleLoader;

class WordGameLevelFlow final : public IWordGameLevelFlow {
public:
    // The loader is required (an ArgumentNullException otherwise); the feature may be null.
    WordGameLevelFlow(std::shared_ptr<WordGamePuzzleLoader> loader, std::shared_ptr<WordGameFeature> feature);

    Task<std::shared_ptr<WordPuzzle::WordPuzzleGame>> GetLevelData(LevelType levelType,
                                                                   std::int32_t levelIndex) override;
    void CountLevelStart() override;
    bool TryGetCurrentBackground(std::string& imageUrl) const override;
    void ChooseLevelSettings() override;
    bool LevelCoinsRewardEnabled() override;
    bool IsUsingSaves() const override;
    bool WordGameStartedWithSession() override;
    bool TakeSkipPreLevelAds() override;

private:
    std::shared_ptr<WordGamePuzzleLoader> loader_;
    std::shared_ptr<WordGameFeature> feature_;
};

// The player is in any segment of a comma-separated list of segment ids: the run-word-game action's test, reached
// from here so that the level screen's sources need not include the action's header.
bool IsInAnySegmentOf(const Segments::ISegmentQuery& segments, std::string_view segmentIds);

} // namespace Corvella::Tillora
