#pragma once

#include "puzzle/plugins/IWordGameSaves.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Corvella::Tillora {

// "Save": writes the level's in-progress save whenever the board changes and deletes it when the level ends.
class WordPuzzleGameSavePlugin final : public TilloraPuzzlePlugin {
public:
    static constexpr const char* PluginId = "Save";

    struct State {
        // Save generation: 0 in a level never restored, else the number of restores.
        std::int32_t c = 0;

        bool operator==(const State&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(State, c)
    };

    // A new plugin (no state) starts at generation 0; a restored one continues at the saved generation + 1 (the
    // largest 32-bit value stays).
    // A missing feature fails with an ArgumentNullException.
    WordPuzzleGameSavePlugin(std::shared_ptr<IWordGameSaves> wordGameFeature, std::optional<State> state);

    std::int32_t SaveGeneration() const { return state_.c; }
    // Never null: the state itself.
    const State& GetState() const { return state_; }

    // Saves the game under its level type.
    void Save(WordPuzzleGame& game) const;

    void OnGameStarted(WordPuzzleGame& game) override;
    void OnMove(WordPuzzleGame& game, const WordPuzzleMove& move, WordPuzzlePlayer& player) override;
    void OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;
    void OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;

private:
    std::shared_ptr<IWordGameSaves> wordGameFeature_;
    State state_;
};

struct WordPuzzleGameSaveExtensions {
    // The game has a "Save" plugin.
    static bool IsSavingEnabled(const WordPuzzleGame& game);
    // Its generation, or -1 without one.
    static std::int32_t GetSaveGeneration(const WordPuzzleGame& game);
    // Generation above 0.
    static bool IsGameRestored(const WordPuzzleGame& game);
    // Writes the game's save now (moves granted outside a move: its turn limit changed); nothing without a
    // "Save" plugin.
    static void SaveNow(WordPuzzleGame& game);
};

} // namespace Corvella::Tillora
