/*
 * Declares a plugin that keeps no word list of its own: the game holds the extra words and the
 * campaign the bonus words, and the overrides carry changes from one to the other.
 */
#pragma once

#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"

#include "framework/states/ServiceProvider.h"

#include <memory>

namespace Corvella::Tillora {

// "BonusWords": reports the level's extra words to the bonus-words event. Saves nothing.
class WordPuzzleBonusWordsPlugin final : public TilloraPuzzlePlugin {
public:
    static constexpr const char* PluginId = "BonusWords";

    // IBonusWordsFeature is a required service.
    explicit WordPuzzleBonusWordsPlugin(States::IServiceProvider& serviceProvider);

    void OnMove(WordPuzzleGame& game, const WordPuzzleMove& move, WordPuzzlePlayer& player) override;
    void OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) override;
    void OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;
    void OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;

private:
    // Shared by the quit and complete handlers, so both endings leave the campaign in the same
    // state.
    void ClearFoundBonusWords();

    std::shared_ptr<IBonusWordsFeature> bonusWordsFeature_;
};

} // namespace Corvella::Tillora
