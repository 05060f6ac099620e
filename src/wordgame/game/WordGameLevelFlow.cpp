/*
 * Answers the level screen's questions by forwarding them to the puzzle loader, the word-game
 * feature or static state in RunWordGameAction. The loader has to exist, while a missing feature
 * gives each query a fixed default and turns the updates into no-ops.
 */
#include "wordgame/game/WordGameLevelFlow.h"

#include "puzzle/game/WordGameFeature.h"
#include "wordgame/level/RunWordGameAction.h"
#include "wordgame/level/WordGamePuzzleLoader.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

WordGameLevelFlow::WordGameLevelFlow(std::shared_ptr<WordGamePuzzleLoader> loader,
                                     std::shared_ptr<WordGameFeature> feature)
    : loader_(std::move(loader)), feature_(std::move(feature)) {
    // Tests the member because the parameter has already been moved from.
    if (!loader_) {
        throw ArgumentNullException("loader");
    }
}

Task<std::shared_ptr<WordPuzzle::WordPuzzleGame>> WordGameLevelFlow::GetLevelData(LevelType levelType,
                                                                                  std::int32_t levelIndex) {
    return loader_->GetLevelData(levelType, levelIndex);
}

void WordGameLevelFlow::CountLevelStart() {
    if (feature_) {
        feature_->SetLevelStartCount(feature_->LevelStartCount() + 1);
    }
}

// imageUrl is written only on success, so the caller's value survives a false.
bool WordGameLevelFlow::TryGetCurrentBackground(std::string& imageUrl) const {
    std::shared_ptr<const WordGameBackgrounds> background;
    if (!feature_ || !feature_->TryGetCurrentBackground(background) || !background) {
        return false;
    }
    imageUrl = background->ImageUrl();
    return true;
}

void WordGameLevelFlow::ChooseLevelSettings() {
    if (feature_) {
        feature_->ChooseLevelSettings();
    }
}

// Without the feature coins are enabled, whereas IsUsingSaves defaults to false.
bool WordGameLevelFlow::LevelCoinsRewardEnabled() {
    return !feature_ || feature_->LevelCoinsRewardEnabled();
}

bool WordGameLevelFlow::IsUsingSaves() const {
    return feature_ && feature_->IsUsingSaves();
}

bool WordGameLevelFlow::WordGameStartedWithSession() {
    return RunWordGameAction::WordGameStartedWithSession();
}

// Reads the flag and clears it: after one true, further calls return false until it is set again.
bool WordGameLevelFlow::TakeSkipPreLevelAds() {
    if (!RunWordGameAction::SkipPreLevelAds()) {
        return false;
    }
    RunWordGameAction::SetSkipPreLevelAds(false);
    return true;
}

bool IsInAnySegmentOf(const Segments::ISegmentQuery& segments, std::string_view segmentIds) {
    return RunWordGameAction::IsInAnySegment(segments, segmentIds);
}

} // namespace Corvella::Tillora
