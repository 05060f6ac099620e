/*
 * Answers the questions that decide which tutorial applies, drawing on the running game, the
 * player profile and the hooks supplied by the owner. Each query tests its source first and falls
 * back to false or 0, so it can be asked while a source is absent. Only ShowSagaTutorial and
 * ExitStory act on anything.
 */
#include "wordgame/tutorials/WordGameTutorialState.h"

#include "player/profile/Player.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameWordExtensions.h"
#include "puzzle/plugins/GameMode.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/LetterWheel.h"

namespace Corvella::Tillora {

WordGameTutorialState::WordGameTutorialState(WordGame* game, std::shared_ptr<Player> player, Hooks hooks)
    : game_(game), player_(std::move(player)), hooks_(std::move(hooks)) {}

bool WordGameTutorialState::IsWordMode() const {
    const WordGame* game = game_.Get();
    return game && game->Services().GameManager && game->Services().GameManager->CurrentGameMode() == GameMode::Word;
}

std::int32_t WordGameTutorialState::LevelNumber() const {
    const WordGame* game = game_.Get();
    return game ? game->LevelNumber() : 0;
}

bool WordGameTutorialState::IsSagaLevel() const {
    const WordGame* game = game_.Get();
    return game && game->Services().GameManager && game->Services().GameManager->IsSagaActive();
}

bool WordGameTutorialState::IsMainLevel() const {
    const WordGame* game = game_.Get();
    // A missing game gives false, but a missing game manager does not: IsSagaLevel is then false,
    // so a game outside the daily chase counts as a main level.
    return game && !game->IsDailyChaseActive() && !IsSagaLevel();
}

bool WordGameTutorialState::HasIslandWord() const {
    const WordGame* game = game_.Get();
    if (!game || !game->GetWordPuzzleGame()) {
        return false;
    }
    for (const WordPuzzle::WordPuzzleGameWord& word : game->GetWordPuzzleGame()->Words()) {
        if (WordPuzzle::WordPuzzleGameWordExtensions::IsIsland(word)) {
            return true;
        }
    }
    return false;
}

std::int32_t WordGameTutorialState::LevelStartCount() const {
    // A hook may be left unset, so it is tested before the call here and in the other methods that
    // use one.
    return hooks_.LevelStartCount ? hooks_.LevelStartCount() : 0;
}

bool WordGameTutorialState::IsTileFeatureEnabled() const {
    return hooks_.IsTileFeatureEnabled && hooks_.IsTileFeatureEnabled();
}

void WordGameTutorialState::ShowSagaTutorial() {
    if (WordGame* game = game_.Get(); game && game->GetLetterWheel()) {
        game->GetLetterWheel()->ShowSagaTutorial();
    }
}

Event<>& WordGameTutorialState::SagaTutorialClosed() {
    WordGame* game = game_.Get();
    Presentation::LetterWheel* wheel = game ? game->GetLetterWheel() : nullptr;
    return wheel ? wheel->SagaTutorialClosed() : noWheelClosed_;
}

bool WordGameTutorialState::ShouldSkipStory() const {
    return player_ && player_->ShouldSkipStory();
}

bool WordGameTutorialState::DidUserSkipFirstLocation() const {
    return player_ && player_->DidUserSkipFirstLocation();
}

bool WordGameTutorialState::StartsFirstTimeFlowFromLevel() const {
    return player_ && player_->ShoultStartFtueFromLevel();
}

std::int32_t WordGameTutorialState::LastLevelWon() const {
    // Without a player this gives 0, so callers cannot tell a missing profile from a stored 0.
    return player_ ? player_->LastLevelWon() : 0;
}

void WordGameTutorialState::ExitStory() {
    if (hooks_.ExitStory) {
        hooks_.ExitStory();
    }
}

} // namespace Corvella::Tillora
