/*
 * Keeps a level's stored progress in step with play: game events trigger writes through the save
 * feature, and completing the level deletes the entry. The level type from the game's config
 * plugin selects the entry for both, so the game needs that plugin too.
 */
#include "puzzle/plugins/WordPuzzleGameSavePlugin.h"

#include "puzzle/plugins/WordPuzzleGameQueries.h"

#include "puzzle/engine/SaturatingArithmetic.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

using Corvella::WordPuzzle::SaturatingArithmetic;
using Corvella::WordPuzzle::WordPuzzleMoveResultStatus;

// A saved generation of 0 becomes 1 on the first restore, which is what makes IsGameRestored true.
WordPuzzleGameSavePlugin::WordPuzzleGameSavePlugin(std::shared_ptr<IWordGameSaves> wordGameFeature,
                                                   std::optional<State> state)
    : TilloraPuzzlePlugin(PluginId), wordGameFeature_(std::move(wordGameFeature)),
      state_(state ? State{SaturatingArithmetic::Add(state->c, 1)} : State{}) {
    if (!wordGameFeature_) {
        throw ArgumentNullException("wordGameFeature");
    }
}

void WordPuzzleGameSavePlugin::Save(WordPuzzleGame& game) const {
    wordGameFeature_->SaveState(WordPuzzleGameConfigExtensions::GetLevelType(game), game);
}

void WordPuzzleGameSavePlugin::OnGameStarted(WordPuzzleGame& game) {
    // Items can be on the board before any move has caused a write.
    if (WordPuzzleGameExtensions::HasAnyCellWithItem(game)) {
        Save(game);
    }
}

void WordPuzzleGameSavePlugin::OnMove(WordPuzzleGame& game, const WordPuzzleMove& move, WordPuzzlePlayer&) {
    const auto& result = move.Result();
    // An extra word can leave the grid unchanged, so it needs its own test; other moves that
    // change nothing cause no write.
    if (result.IsGridChanged() || result.Status() == WordPuzzleMoveResultStatus::ExtraWordFound) {
        Save(game);
    }
}

void WordPuzzleGameSavePlugin::OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid*, const FunnelPtr&) {
    Save(game);
}

void WordPuzzleGameSavePlugin::OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid*, const FunnelPtr&) {
    wordGameFeature_->DeleteSave(WordPuzzleGameConfigExtensions::GetLevelType(game));
}

namespace {

const WordPuzzleGameSavePlugin* FindSavePlugin(const WordPuzzleGame& game) {
    // The cast turns a plugin of another type under this id into null, so callers need one test.
    return dynamic_cast<const WordPuzzleGameSavePlugin*>(game.Plugins().Find(WordPuzzleGameSavePlugin::PluginId));
}

} // namespace

bool WordPuzzleGameSaveExtensions::IsSavingEnabled(const WordPuzzleGame& game) {
    return FindSavePlugin(game) != nullptr;
}

std::int32_t WordPuzzleGameSaveExtensions::GetSaveGeneration(const WordPuzzleGame& game) {
    const auto* plugin = FindSavePlugin(game);
    return plugin != nullptr ? plugin->SaveGeneration() : -1;
}

bool WordPuzzleGameSaveExtensions::IsGameRestored(const WordPuzzleGame& game) {
    // Both -1 (no plugin) and 0 (never restored) answer false.
    return GetSaveGeneration(game) > 0;
}

void WordPuzzleGameSaveExtensions::SaveNow(WordPuzzleGame& game) {
    if (const auto* plugin = FindSavePlugin(game)) {
        plugin->Save(game);
    }
}

} // namespace Corvella::Tillora
